// Fixed 1/60 s frames in a window, for the screenshot tools: step, step until something is
// on screen, and write a screenshot of the next frame.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace window_steps {

inline constexpr float kFrame = 1.0f / 60.0f;

inline void Step(int n = 1) {
  for (int i = 0; i < n; ++i) {
    engine::World::Get().RunFrame(kFrame);
    engine::Window::SwapBuffers();
  }
}

// Runs frames until `ready` holds (at most `limit` frames); false when it never did.
template <typename Fn>
bool StepUntil(Fn ready, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (ready()) return true;
    Step();
  }
  return ready();
}

inline void Shot(const std::string& dir, const char* name) {
  std::string path = dir + "/" + name;
  engine::Renderer::RequestScreenshot(path);
  Step();
  std::printf("%s\n", path.c_str());
}

}  // namespace window_steps
