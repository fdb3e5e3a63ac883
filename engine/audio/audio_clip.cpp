/*
 * Holds immutable mono samples, converts them to and from 16-bit, and returns the clip's device
 * buffer to the mixer on destruction.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/detail/audio_mixer.h"

namespace engine {

// A rate below 1 becomes 1, which keeps the length division valid; no samples gives length 0.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate)) {
  length_ = static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
}

AudioClip::~AudioClip() {
  // Zero means no buffer was made. The stored device id lets the mixer ignore a buffer of a
  // replaced device.
  if (buffer_) detail::AudioMixer::ReleaseBuffer(bufferDevice_, buffer_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, const int16_t* samples, size_t count,
                                                int sampleRate) {
  std::vector<float> f(count);
  // -32768 lands just below -1; ToInt16 clamps it, so it comes back as -32767.
  for (size_t i = 0; i < count; ++i) f[i] = samples[i] / 32767.0f;
  return Create(std::move(name), std::move(f), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds, int sampleRate) {
  // Negative seconds give an empty clip, and a fractional sample is dropped.
  const size_t n = static_cast<size_t>(std::max(0.0f, seconds) * std::max(1, sampleRate));
  return Create(std::move(name), std::vector<float>(n, 0.0f), sampleRate);
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<int16_t> AudioClip::ToInt16() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace engine
