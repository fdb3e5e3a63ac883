// The animation subsystem's frame hook. Install once at start-up:
//   engine::Anim::Install();
// Every live Animation and Animator advances by Time::deltaTime at BeforeLateUpdate: after
// Update and the frame's routines (so speeds, triggers and Play calls made there count this
// frame) and before LateUpdate (so cameras and followers see this frame's pose).
#pragma once

namespace engine {

struct Anim {
  static void Install();
  static void Uninstall();
};

}  // namespace engine
