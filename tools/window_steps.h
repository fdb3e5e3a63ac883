// Fixed 1/60 s frames in a window, for the screenshot tools: step, step until something is
// on screen, and write a screenshot of the next frame.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "game/content/boot.h"
#include "game/track/setting_material.h"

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

// A fresh data folder under `out`, a 1280x720 window and the game with its autopilot, seed 7:
// the same first run every time. False when no window opens.
inline bool OpenGameWindow(const std::string& out) {
  std::filesystem::create_directories(out);
  const std::string data = out + "/data";
  std::filesystem::remove_all(data);
  engine::Platform::SetDataFolder(data);
  engine::PreferenceStore::OpenMain(engine::Platform::DataFolder() + "prefs.db");
  engine::Random::InitState(7);
  game::SettingMaterial::givenSeed = 7;
  engine::WindowDef def;
  def.width = 1280;
  def.height = 720;
  def.vsync = false;
  if (!engine::Window::Open(def)) return false;
  game::InstallEngine(false, false);
  game::BootOptions boot;
  boot.autopilot = true;
  game::BootGame(boot);
  return true;
}

inline void Shot(const std::string& dir, const char* name) {
  std::string path = dir + "/" + name;
  engine::Renderer::RequestScreenshot(path);
  Step();
  std::printf("%s\n", path.c_str());
}

}  // namespace window_steps
