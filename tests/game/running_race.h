// A stand-in race for tests of code that acts only while the player is running: the director,
// the attributes and a loaded track generator on one inactive object (only their fields
// matter), switched between running, paused, dead and out of a run.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/pattern_system.h"

namespace game::testing {

enum class RaceState { Running, Paused, Dead, InMenus };

class RunningRace {
 public:
  RunningRace() {
    engine::GameObject* holder = engine::GameObject::Create("Race");
    holder->SetActive(false);
    director = holder->AddComponent<GameController>();
    attributes = holder->AddComponent<GameAttribute>();
    track = holder->AddComponent<PatternSystem>();
    track->loadingComplete = true;
    GameController::instace = director;
    GameAttribute::gameAttribute = attributes;
    PatternSystem::instance = track;
    Set(RaceState::Running);
  }
  ~RunningRace() {
    GameController::instace = nullptr;
    GameAttribute::gameAttribute = nullptr;
    PatternSystem::instance = nullptr;
  }
  void Set(RaceState state) {
    attributes->isPlaying = state != RaceState::InMenus;
    attributes->pause = state == RaceState::Paused;
    attributes->life = state == RaceState::Dead ? 0.0f : 3.0f;
  }

  GameController* director = nullptr;
  GameAttribute* attributes = nullptr;
  PatternSystem* track = nullptr;
};

}  // namespace game::testing
