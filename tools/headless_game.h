// The game headless with its autopilot, in a fresh temporary data folder and on simulated
// time (1/60 s frames), for the tools that measure or survey a run.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "game/content/boot.h"
#include "game/track/setting_material.h"

class HeadlessGame {
 public:
  // `beforeBoot` runs once the store is open, before the game reads it.
  explicit HeadlessGame(uint64_t seed, const std::function<void()>& beforeBoot = nullptr) {
    using namespace engine;
    Platform::SetDataFolder(Platform::TemporaryFolder() + "data");
    PreferenceStore::OpenMain(Platform::DataFolder() + "prefs.db");
    if (beforeBoot) beforeBoot();
    Random::InitState(seed);
    game::SettingMaterial::givenSeed = seed;
    Time::SetRealtimeSource([this] { return simSeconds_; });
    game::InstallEngine(true, false);
    game::BootOptions boot;
    boot.headless = true;
    boot.autopilot = true;
    game::BootGame(boot);
  }
  ~HeadlessGame() {
    using namespace engine;
    World::Get().SendApplicationQuit();
    game::ShutdownGame();
    World::Get().Reset();
    Renderer::Uninstall();
    Audio::Shutdown();
    Platform::RemoveTemporaryFolder();
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void Frame() {
    engine::World::Get().RunFrame(1.0f / 60.0f);
    simSeconds_ += engine::Time::unscaledDeltaTime;
  }
  double simSeconds() const { return simSeconds_; }

 private:
  double simSeconds_ = 0.0;
};
