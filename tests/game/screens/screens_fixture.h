// The screens over a minimal play scene: the race attributes and director, a loaded (empty)
// track generator and every panel the scene builder makes, on a 1280 x 720 screen.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui.h"
#include "game/content/screens_scene.h"
#include "game/core/game_data.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"

namespace game::testing {

class ScreensFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::Main().DeleteAll();
    GameData::SaveTutorial(false);  // a pending tutorial would press Play at the first frame
    Build();
  }
  // A fresh scene over what is stored now.
  void Build() {
    engine::World::Get().Reset();
    engine::Platform::SetScreen(1280, 720, 96.0f);
    engine::InstallInputSystem();
    engine::Input::Reset();
    engine::UI::Install();
    Vellox::Bridge::ResetForTests();
    engine::Log::SetStderrMuted(true);
    attr = engine::GameObject::Create("GameSingleton")->AddComponent<GameAttribute>();
    director = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    track = engine::GameObject::Create("PatternSystem")->AddComponent<PatternSystem>();
    track->loadingComplete = true;
    gui = BuildScreens();
    callbacks = GUICallbacks::Instance();
    Frames(1);
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Log::SetStderrMuted(false);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60.0f);
  }
  // Shows an object and every object above it.
  static void Show(const engine::Ref<engine::GameObject>& o) {
    for (engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) t->gameObject()->SetActive(true);
  }
  // How often a screen name was reported to the analytics hook.
  static int ScreenReports(const std::string& name) {
    int n = 0;
    for (const auto& r : Vellox::Bridge::AnalyticsLog())
      if (r.kind == Vellox::AnalyticsRecord::Kind::Screen && r.category == name) ++n;
    return n;
  }
  bool RunStarted() const { return engine::Routines::IsRunning(director, "Play") || director->gameplay; }

  GameAttribute* attr = nullptr;
  GameController* director = nullptr;
  PatternSystem* track = nullptr;
  GUIController* gui = nullptr;
  GUICallbacks* callbacks = nullptr;
};

}  // namespace game::testing
