// The device of headless runs and machines without sound: it accepts every call and plays
// nothing. Playback time is kept by the mixer, so sources behave as with a real device.
#include "engine/audio/detail/audio_device.h"

namespace engine::detail {
namespace {

class NullDevice final : public AudioDevice {
 public:
  explicit NullDevice(int voices) : voices_(voices) {}
  std::string Name() const override { return "null"; }
  bool IsNull() const override { return true; }
  int VoiceCount() const override { return voices_; }
  uint32_t UploadClip(const AudioClip&) override { return 0; }
  void FreeClip(uint32_t) override {}
  void StartVoice(int, uint32_t, float, const VoiceParams&) override {}
  void UpdateVoice(int, const VoiceParams&) override {}
  void StopVoice(int) override {}

 private:
  int voices_;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateNullDevice(int voices) { return std::make_unique<NullDevice>(voices); }

}  // namespace engine::detail
