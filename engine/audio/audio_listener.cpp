/*
 * Registers enabled listeners with the mixer and holds the global volume and pause it reads.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/detail/audio_mixer.h"

namespace engine {

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

AudioListener::~AudioListener() {
  // Covers destruction without OnDisable, which would leave the mixer a dangling pointer.
  if (registered_) detail::AudioMixer::Get().RemoveListener(this);
}

void AudioListener::OnEnable() {
  detail::AudioMixer::Get().AddListener(this);
  registered_ = true;
}

void AudioListener::OnDisable() {
  detail::AudioMixer::Get().RemoveListener(this);
  registered_ = false;
}

}  // namespace engine
