// The sound back ends behind the mixer: OpenAL Soft (openal_device.cpp) and the null device
// (null_device.cpp). A back end only plays what the mixer tells it; the mixer keeps the
// clock, so both back ends report the same playback state. A port to another sound API
// implements this interface and nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class AudioClip;
}

namespace engine::detail {

// What one voice should sound like now.
struct VoiceParams {
  float gain = 1.0f;        // linear, distance and listener volume already applied
  float pitch = 1.0f;       // playback rate, 0.01 .. 3
  glm::vec3 position{0.0f};  // relative to the listener: +x right, +y up, -z ahead (OpenAL axes)
  bool loop = false;
  bool paused = false;      // held (own pause or listener pause)
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string Name() const = 0;
  virtual bool IsNull() const = 0;
  // How many clips can sound at once (the voice pool).
  virtual int VoiceCount() const = 0;
  // Copies the clip to the device; 0 when the device keeps no copies.
  virtual uint32_t UploadClip(const AudioClip& clip) = 0;
  virtual void FreeClip(uint32_t buffer) = 0;
  // Starts `buffer` on the voice from `offsetSeconds` (restarting whatever it played).
  virtual void StartVoice(int voice, uint32_t buffer, float offsetSeconds, const VoiceParams& params) = 0;
  virtual void UpdateVoice(int voice, const VoiceParams& params) = 0;
  virtual void StopVoice(int voice) = 0;
};

// Opens the default output; null (with the reason in `whyNot`) when there is none.
std::unique_ptr<AudioDevice> OpenOpenALDevice(int voices, std::string* whyNot);
std::unique_ptr<AudioDevice> CreateNullDevice(int voices);

}  // namespace engine::detail
