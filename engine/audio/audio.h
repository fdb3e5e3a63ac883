// The sound subsystem: device choice and the frame hooks. Install once at start-up:
//   engine::Audio::Install(!headless);
// With allowDevice false, or when no output opens, the null device keeps every source's
// clock so playing, pausing and clip ends behave the same (logged as info, never an error).
// Frame hooks: FrameBegin advances playback clocks by Time::deltaTime; FrameEnd sends the
// frame's sources, volumes and positions to the device (after LateUpdate moved cameras).
#pragma once

#include <string>

namespace engine {

struct Audio {
  static constexpr int kDefaultVoices = 32;  // clips that can sound at once

  // Opens the device (or the null device) and registers the frame system. Calling it again
  // replaces the device; playing sources carry on with the new one.
  static void Install(bool allowDevice, int voices = kDefaultVoices);
  // Closes the device (the app calls this at exit). Sources keep their state.
  static void Shutdown();

  static bool IsInstalled();
  static bool HasDevice();  // a real output is open
  static std::string DeviceName();
  static int VoiceCount();
  static int VoicesInUse();
};

}  // namespace engine
