/*
 * Wraps engine audio sources as entries that are looked up by name or type with a linear scan.
 * Without a source, the playback calls do nothing and the getters answer not playing, pitch 1 and
 * volume 0. Init re-reads the full volume that Stop restores, so call it while the sources are at
 * that volume.
 */
#include "game/core/audio_library.h"

#include "engine/audio/audio_source.h"

namespace game::Audio {

Audio::Audio(Type type, engine::AudioSource* source) : type(type), source(source) {
  if (source) {
    name = source->gameObject()->name();
    maxVolume = source->volume();
  }
}

void Audio::Init() {
  if (source) maxVolume = source->volume();
}

void Audio::Play() {
  if (source && !source->isPlaying()) source->Play();
}

void Audio::ForcePlay() {
  if (source) source->Play();
}

void Audio::Pause() {
  if (source && source->isPlaying()) source->Pause();
}

void Audio::Resume() {
  if (source) source->UnPause();
}

void Audio::Stop() {
  if (!source) return;
  source->Stop();
  // Undoes any SetVolume: with maxVolume 0.8 and a volume lowered to 0.2, the next Play starts at
  // 0.8 again.
  source->SetVolume(maxVolume);
}

bool Audio::IsPlaying() const { return source && source->isPlaying(); }
float Audio::Pitch() const { return source ? source->pitch() : 1.0f; }
void Audio::SetPitch(float pitch) {
  if (source) source->SetPitch(pitch);
}
float Audio::Volume() const { return source ? source->volume() : 0.0f; }
void Audio::SetVolume(float volume) {
  if (source) source->SetVolume(volume);
}

void AudioLibrary::Init() {
  for (Audio& a : audioLibrary) a.Init();
}

Audio* AudioLibrary::GetAudioWithName(const std::string& audioName) {
  for (Audio& a : audioLibrary)
    if (a.name == audioName) return &a;
  return nullptr;
}

std::vector<Audio*> AudioLibrary::GetAllAudioOfType(Audio::Type type) {
  // The pointers lead into the audioLibrary vector, so adding or removing entries can leave them
  // dangling.
  std::vector<Audio*> out;
  for (Audio& a : audioLibrary)
    if (a.type == type) out.push_back(&a);
  return out;
}

void AudioLibrary::PauseAllOfType(Audio::Type type) {
  for (Audio* a : GetAllAudioOfType(type)) a->Pause();
}

void AudioLibrary::ResumeAllOfType(Audio::Type type) {
  for (Audio* a : GetAllAudioOfType(type)) a->Resume();
}

}  // namespace game::Audio
