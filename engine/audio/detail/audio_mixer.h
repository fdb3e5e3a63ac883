// The mixer: every enabled source and listener, the playback clocks, the voice pool and the
// device. Internal to engine/audio.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/detail/audio_device.h"

namespace engine {
class AudioSource;
class AudioListener;
}  // namespace engine

namespace engine::detail {

class AudioMixer {
 public:
  static AudioMixer& Get();  // never destroyed, so clips freed at exit can still call in

  void Install(bool allowDevice, int voices);
  void Shutdown();
  bool installed() const { return device_ != nullptr; }
  AudioDevice* device() const { return device_.get(); }
  int VoicesInUse() const;

  void AddSource(AudioSource* s);
  void RemoveSource(AudioSource* s);  // frees its voice
  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);

  // Frame hooks.
  void Advance(float dtSeconds);
  void Sync();

  float AudibleVolume(const AudioSource& s) const;
  static void ReleaseBuffer(uint64_t deviceId, uint32_t buffer);

 private:
  struct Voice {
    AudioSource* owner = nullptr;
  };
  struct Ears {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  Ears ListenerPose() const;
  float Gain(const AudioSource& s, const Ears& ears) const;  // without the listener's pause
  VoiceParams Params(const AudioSource& s, const Ears& ears) const;
  void FreeVoice(int voice);
  int FindVoiceFor(AudioSource* s, const Ears& ears);

  std::unique_ptr<AudioDevice> device_;
  uint64_t deviceId_ = 0;  // bumped per device, so clips know whose buffer they hold
  std::vector<Voice> voices_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  uint64_t nextStartOrder_ = 1;
  friend class engine::AudioSource;
};

}  // namespace engine::detail
