// A mono PCM sound held in memory. Clips are shared (std::shared_ptr) between the sound
// library and every source that plays them; the device copy is made on first play and freed
// with the clip. Depends on nothing but the standard library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Samples are mono floats in -1..1 (values outside are clamped when sent to a device).
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // ---- construction helpers
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate);
  static std::shared_ptr<AudioClip> FromInt16(std::string name, const int16_t* samples, size_t count, int sampleRate);
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds, int sampleRate = 22050);

  // ---- queries
  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // Hz
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  float length() const { return length_; }  // seconds
  const std::vector<float>& samples() const { return samples_; }
  float Peak() const;                  // largest |sample|
  std::vector<int16_t> ToInt16() const;  // clamped, rounded

  // Device bookkeeping (engine/audio only): the device buffer made for this clip, and the
  // device it belongs to (a re-installed device invalidates older buffers).
  uint32_t deviceBuffer(uint64_t deviceId) const { return deviceId == bufferDevice_ ? buffer_ : 0; }
  void SetDeviceBuffer(uint64_t deviceId, uint32_t buffer) const {
    bufferDevice_ = deviceId;
    buffer_ = buffer;
  }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  float length_;
  mutable uint32_t buffer_ = 0;
  mutable uint64_t bufferDevice_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
