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
#include "game/core/game_data.h"
#include "game/track/setting_material.h"
#include "game/core/game_loader.h"

namespace window_steps {

inline constexpr float kFrame = 1.0f / 60.0f;

// The game window's first run is an ordinary run unless a tool keeps the first-run tutorial
// pending (set before OpenGameWindow).
inline bool keepTutorialPending = false;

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

// A fresh data folder under `out`, a 1280x720 window (or the size asked) and the game with its
// autopilot (unless told not), seed 7: the same first run every time. `beforeBoot` may store
// data the game starts from. False when no window opens.
inline bool OpenGameWindow(const std::string& out, int width = 1280, int height = 720, bool autopilot = true,
                           void (*beforeBoot)() = nullptr) {
  std::filesystem::create_directories(out);
  const std::string data = out + "/data";
  std::filesystem::remove_all(data);
  engine::Platform::SetDataFolder(data);
  engine::PreferenceStore::OpenMain(engine::Platform::DataFolder() + "prefs.db");
  if (!keepTutorialPending) game::GameData::SaveTutorial(false);
  engine::Random::InitState(7);
  game::SettingMaterial::givenSeed = 7;
  engine::WindowDef def;
  def.width = width;
  def.height = height;
  def.vsync = false;
  if (!engine::Window::Open(def)) return false;
  // Asked once on a fresh folder; a shot starts from an answered question.
  engine::PreferenceStore::Main().SetString("user_consent", "OK");
  if (beforeBoot) beforeBoot();
  game::InstallEngine(false, false);
  game::BootOptions boot;
  boot.autopilot = autopilot;
  game::BootGame(boot);
  // Through the loader's splash into the play scene.
  return StepUntil([] { return engine::Scenes::ActiveName() == game::GameLoader::kPlayScene; }, 60 * 10);
}

inline void Shot(const std::string& dir, const char* name) {
  std::string path = dir + "/" + name;
  engine::Renderer::RequestScreenshot(path);
  Step();
  std::printf("%s\n", path.c_str());
}

}  // namespace window_steps
