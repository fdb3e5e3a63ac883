/*
 * Resolves sound names to library entries and drives their playback, volume and pitch. Create
 * builds the objects, Awake publishes the shared instance, and Start prepares the library and
 * begins the main music. Fades are routines kept per entry, and a running one is stopped before
 * another play, stop or fade, so two never write the same volume. Pausing the game borrows the
 * main music without touching currentMusicName, which is how resuming knows what to bring back.
 * The coin component looks up its entries through the same shared instance, so that must be set
 * before its Start.
 */
#include "game/core/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "game/core/game_data.h"

namespace game {

using engine::Log;
using engine::Str;
using Entry = Audio::Audio;

SoundManager* SoundManager::instance = nullptr;
CoinSoundManager* CoinSoundManager::instance = nullptr;

namespace {

// A non-null result also proves that instance is set, so callers test only the entry before using
// instance.
Entry* Find(const std::string& name) { return SoundManager::instance ? SoundManager::instance->audioLibrary[name] : nullptr; }

// An unknown category, including an empty or differently capitalised one such as "music", still
// gives a usable type and costs only a warning.
Entry::Type TypeOfCategory(const std::string& category, const std::string& sound) {
  if (category == "Music") return Entry::Type::Music;
  if (category == "Menu") return Entry::Type::Menu;
  if (category != "Gameplay")
    Log::Warning(Str("sound: \"", sound, "\" has the category \"", category, "\"; played as a gameplay sound"));
  return Entry::Type::Gameplay;
}

}  // namespace

// ---- building --------------------------------------------------------------------------------

SoundManager* SoundManager::Create(engine::Transform* parent) {
  // Loads only into an empty library, so building the manager again reuses the sounds already
  // loaded.
  if (engine::SoundLibrary::Names().empty())
    engine::SoundLibrary::LoadAll(engine::Platform::AssetsFolder() + "sounds");
  engine::GameObject* root = engine::GameObject::Create("SoundManager", parent);
  // The sources exist before the manager wakes, as they would in a built scene.
  Audio::AudioLibrary library;
  for (const std::string& name : engine::SoundLibrary::Names()) {
    engine::GameObject* child = engine::GameObject::Create(name, root->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    engine::SoundLibrary::Apply(name, source);
    library.audioLibrary.emplace_back(TypeOfCategory(engine::SoundLibrary::Find(name)->category, name), source);
  }
  auto* manager = root->AddComponent<SoundManager>();
  // Must be in place before Start, which initialises the library and looks up the main music in
  // it.
  manager->audioLibrary = std::move(library);
  root->AddComponent<CoinSoundManager>()->soundManager = manager;
  return manager;
}

// ---- lifecycle -------------------------------------------------------------------------------

void SoundManager::Awake() { instance = this; }

void SoundManager::Start() {
  audioLibrary.Init();
  // Only the listener is silenced when the setting is off. The music starts regardless, so a later
  // UnMute has something to let through.
  if (!GameData::LoadSound()) audioListenerPause(true);
  if (Entry* music = audioLibrary[mainMusicName]) music->Play();
  currentMusicName = mainMusicName;
}

void SoundManager::OnDestroy() {
  // The test keeps an old manager's late destruction from clearing an instance that a newer one
  // has already claimed.
  if (instance == this) instance = nullptr;
}

// ---- playing by name -----------------------------------------------------------------------

void SoundManager::Play(const std::string& audioName) {
  Entry* a = Find(audioName);
  if (!a) return;
  // A sound asked for again while it fades out keeps playing at full volume.
  instance->CancelFade(a);
  if (a->type == Entry::Type::Music) {
    a->ForcePlay();
  } else {
    a->Play();
  }
}

void SoundManager::ForcePlay(const std::string& audioName) {
  Entry* a = Find(audioName);
  if (!a) return;
  instance->CancelFade(a);
  a->ForcePlay();
}

void SoundManager::Pause(const std::string& audioName) {
  if (Entry* a = Find(audioName)) a->Pause();
}

void SoundManager::Stop(const std::string& audioName) {
  Entry* a = Find(audioName);
  if (!a) return;
  // Checking count first keeps the subscript from inserting an empty handle for a sound that never
  // faded.
  if (instance->fades_.count(a)) instance->StopRoutine(instance->fades_[a]);
  a->Stop();
}

void SoundManager::FadeIn(const std::string& audioName, float fadeTime) {
  if (Entry* a = Find(audioName)) instance->StartFade(a, fadeTime, true);
}

void SoundManager::FadeOut(const std::string& audioName, float fadeTime) {
  if (Entry* a = Find(audioName)) instance->StartFade(a, fadeTime, false);
}

// ---- fades -----------------------------------------------------------------------------------

void SoundManager::CancelFade(Entry* entry) {
  auto it = fades_.find(entry);
  // Finished fades leave their handles in the map, so being present is not enough. Returning here
  // also preserves a volume set on purpose, such as the pause volume; only an interrupted fade is
  // put back to full.
  if (it == fades_.end() || !it->second.IsRunning()) return;
  StopRoutine(it->second);
  entry->SetVolume(entry->MaxVolume());
}

// Stops any running fade of this entry, then decides whether there is anything to do, and finally
// either sets the end state at once or starts a routine. The replaced flag tells the routine to
// carry on from the present volume instead of jumping to an end.
void SoundManager::StartFade(Entry* entry, float fadeTime, bool fadeIn) {
  bool replaced = false;
  auto it = fades_.find(entry);
  if (it != fades_.end() && it->second.IsRunning()) {
    StopRoutine(it->second);
    replaced = true;
  }
  const bool playing = entry->IsPlaying();
  // Without a fade to take over, a playing sound is left alone by a fade in, and a silent one
  // by a fade out.
  if (fadeIn && playing && !replaced) return;
  if (!fadeIn && !playing) return;
  // Also keeps zero out of the routines, which divide by fadeTime.
  if (fadeTime <= 0.0f) {
    if (!fadeIn) {
      entry->Stop();
      return;
    }
    if (!playing) entry->ForcePlay();
    entry->SetVolume(entry->MaxVolume());
    return;
  }
  // A fade in continues from the present volume only if the sound is still playing; a silent one
  // has to be started from zero.
  fades_[entry] = StartRoutine(fadeIn ? FadeInRoutine(entry, fadeTime, replaced && playing)
                                      : FadeOutRoutine(entry, fadeTime, replaced));
}

engine::Routine SoundManager::FadeInRoutine(Entry* entry, float fadeTime, bool fromCurrent) {
  if (!fromCurrent) {
    entry->SetVolume(0.0f);
    entry->ForcePlay();
  }
  while (entry->Volume() < entry->MaxVolume()) {
    // The step is a share of the full volume, so a fade taken over midway ends sooner. With a
    // maximum of 0.5, a fadeTime of 2 and frames of 0.02 s, each frame adds 0.005: about 100
    // frames from silence, about 50 from 0.25. A frame with deltaTime 0 makes no progress.
    entry->SetVolume(entry->Volume() + entry->MaxVolume() * engine::Time::deltaTime / fadeTime);
    co_await engine::FrameWait();
  }
}

engine::Routine SoundManager::FadeOutRoutine(Entry* entry, float fadeTime, bool fromCurrent) {
  if (!fromCurrent) entry->SetVolume(entry->MaxVolume());
  while (entry->Volume() > 0.0f) {
    entry->SetVolume(entry->Volume() - entry->MaxVolume() * engine::Time::deltaTime / fadeTime);
    co_await engine::FrameWait();
  }
  // Stopping at silence makes IsPlaying false, so a later fade in starts the sound afresh.
  entry->Stop();
}

// ---- music -----------------------------------------------------------------------------------

void SoundManager::ChangeMusicTo(const std::string& newMusicName, float fadeTime) {
  if (!instance || newMusicName == instance->currentMusicName) return;
  // Uses the old name, so it has to come before currentMusicName is overwritten.
  FadeOut(instance->currentMusicName, fadeTime);
  FadeIn(newMusicName, fadeTime);
  instance->currentMusicName = newMusicName;
}

// Leaves currentMusicName alone, which the pause and resume pair relies on.
void SoundManager::switchMusic(const std::string& from, const std::string& to, float fadeTime) {
  FadeOut(from, fadeTime);
  FadeIn(to, fadeTime);
}

void SoundManager::PlayPauseMusic() {
  if (!instance) return;
  // When the main music is already the current one there is nothing to cross-fade, and only its
  // pitch and volume change.
  if (instance->currentMusicName != mainMusicName) switchMusic(instance->currentMusicName, mainMusicName, kPauseFadeSeconds);
  if (Entry* main = Find(mainMusicName)) {
    main->SetPitch(kPauseMusicPitch);
    main->SetVolume(kPauseMusicVolume);
  }
}

void SoundManager::StopPauseMusic() {
  if (!instance) return;
  if (Entry* main = Find(mainMusicName)) {
    main->SetPitch(1.0f);
    main->SetVolume(kMusicVolume);
  }
  // currentMusicName still names the music from before the pause, so this reverses the switch made
  // by PlayPauseMusic.
  if (instance->currentMusicName != mainMusicName) switchMusic(mainMusicName, instance->currentMusicName, kPauseFadeSeconds);
}

// Starts and stops nothing: it undoes the pause pitch and volume and records the main music as
// current, so a later ChangeMusicTo fades out from there.
void SoundManager::BackToHome() {
  if (!instance) return;
  if (Entry* main = Find(mainMusicName)) {
    main->SetPitch(1.0f);
    main->SetVolume(kMusicVolume);
  }
  instance->currentMusicName = mainMusicName;
}

// ---- groups and the listener -----------------------------------------------------------------

void SoundManager::PauseGameplaySounds() {
  if (instance) instance->audioLibrary.PauseAllOfType(Entry::Type::Gameplay);
}

void SoundManager::ResumeGameplaySounds() {
  if (instance) instance->audioLibrary.ResumeAllOfType(Entry::Type::Gameplay);
}

void SoundManager::Mute() { audioListenerPause(true); }
void SoundManager::UnMute() { audioListenerPause(false); }

// Writes the listener's static state, so muting works even without an instance and leaves each
// sound's own volume unchanged.
void SoundManager::audioListenerPause(bool pause) {
  engine::AudioListener::volume = pause ? 0.0f : 1.0f;
  engine::AudioListener::pause = pause;
}

void SoundManager::ResumeAllSounds() {
  if (GameData::LoadSound()) UnMute();
}

Entry* SoundManager::GetAudioWithName(const std::string& name) { return Find(name); }

// ---- coin sound ------------------------------------------------------------------------------

void CoinSoundManager::Awake() { instance = this; }

void CoinSoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Either pointer stays null when its name is not found or no manager is set, and the matching play
// method then does nothing.
void CoinSoundManager::Start() {
  coinGet = SoundManager::GetAudioWithName("GetCoin");
  coinGetPitch = SoundManager::GetAudioWithName("GetCoinPitch");
  if (coinGetPitch) coinGetPitch->SetPitch(iniPitchC);
}

void CoinSoundManager::PlayGetCoin() {
  if (coinGet) coinGet->ForcePlay();
}

void CoinSoundManager::PlayGetCoinApplyingPitch() {
  if (!coinGetPitch) return;
  // The pitch rises before the sound plays, so with the default values the first coin after a
  // reset is heard at 1.05 and the tenth reaches the cap of 1.5.
  coinGetPitch->SetPitch(std::min(coinGetPitch->Pitch() + deltaPitchC, maxPitchC));
  coinGetPitch->ForcePlay();
  lastCoinTime = engine::Time::time;
}

void CoinSoundManager::FixedUpdate() {
  // Each pitched coin restarts the wait. After one at 10.0 s the pitch holds through 13.0 s and
  // drops back at the first fixed step beyond it.
  if (coinGetPitch && engine::Time::time - lastCoinTime > kPitchResetSeconds) coinGetPitch->SetPitch(iniPitchC);
}

}  // namespace game
