// The game's sound library: named entries (namespace Audio in the maker's code), each an
// engine audio source set up with its clip, volume and looping. SoundManager owns one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace game::Audio {

class Audio {
 public:
  enum class Type { Gameplay = 0, Menu = 1, Music = 2 };

  Audio() = default;
  // Takes the entry's full volume from the source as it is now.
  Audio(Type type, engine::AudioSource* source);

  std::string name;  // compared by exact equality
  Type type = Type::Gameplay;
  engine::Ref<engine::AudioSource> source;
  float maxVolume = 1.0f;  // full volume, from the source at set-up

  void Init();       // maxVolume = the source's volume now
  void Play();       // starts only when not playing already
  void ForcePlay();  // from the beginning, playing or not
  void Pause();      // when playing
  void Resume();
  void Stop();       // and back to maxVolume

  const std::string& Name() const { return name; }
  Type GetType() const { return type; }
  float MaxVolume() const { return maxVolume; }
  bool IsPlaying() const;
  float Pitch() const;
  void SetPitch(float pitch);
  float Volume() const;
  void SetVolume(float volume);
};

class AudioLibrary {
 public:
  std::vector<Audio> audioLibrary;

  void Init();
  // The first entry with that name, or null.
  Audio* operator[](const std::string& audioName) { return GetAudioWithName(audioName); }
  Audio* GetAudioWithName(const std::string& audioName);
  std::vector<Audio*> GetAllAudioOfType(Audio::Type type);
  void PauseAllOfType(Audio::Type type);
  void ResumeAllOfType(Audio::Type type);
};

}  // namespace game::Audio
