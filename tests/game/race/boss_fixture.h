// The race fixture with the play scene's timers and boss schedule (the pickup boss only), a scripted
// random source and the sound manager, tutorial done. The car is ageless: barrels hit it
// without ending the run.
#pragma once

#include <functional>

#include "game/content/bosses/boss_vehicles.h"
#include "game/core/timer_manager.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/race/bomb_launcher.h"
#include "game/race/boss_behaviour.h"
#include "game/race/boss_manager.h"
#include "game/race/enemy_perception.h"
#include "game/race/movement_controller.h"
#include "tests/game/race/police_fixture.h"

namespace game::testing {

class BossFixture : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    GameData::SaveTutorial(false);
    director->tutorial = false;
    auto source = std::make_unique<ScriptedRandom>();
    script = source.get();
    engine::Random::SetSource(std::move(source));
    SoundManager::Create();
    engine::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    bosses = BuildBosses();
    bosses->bossPrefabs = {"Bosses/Pickup"};
    bosses->minimunTimeUntilFirstTimeBossAppears = 1;
    bosses->minimunTimeBetweenBossAppearances = 5;
    bosses->bossAppearanceProbability = 100;
    Frames(1);
    ASSERT_EQ(bosses->bossInstances.size(), 1u);
    boss = dynamic_cast<BomberBossBehaviour*>(bosses->bossInstances[0]);
    ASSERT_NE(boss, nullptr);
  }
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    RaceFixture::TearDown();
  }
  void StartRunAgeless() {
    StartRun();
    attr->ageless = true;
  }
  // Steps frames until `done` holds, at most `seconds` of engine time; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    engine::GameObject* ground = engine::GameObject::Find("Ground");
    const float end = engine::Time::time + seconds;
    while (engine::Time::time < end) {
      if (done()) return true;
      ground->transform()->SetPosition({0, -0.5f, PlayerZ() + 500});
      Frames(1);
      if (each) each();
    }
    return done();
  }
  void RunFor(float seconds) { RunUntil([] { return false; }, seconds); }
  float PlayerZ() const { return car->transform()->position().z; }
  float Ahead() const { return boss->transform()->position().z - PlayerZ(); }
  float Multiplier() const { return boss->movementController->speedMultiplier; }
  std::string Music() const { return SoundManager::Instance()->currentMusicName; }
  // Brings the boss in and waits for its attack.
  void UntilAttack() {
    ASSERT_TRUE(RunUntil([&] { return bosses->selectedBoss != nullptr; }, 5));
    ASSERT_TRUE(RunUntil([&] { return Multiplier() == 1.0f; }, 60));
  }

  ScriptedRandom* script = nullptr;
  BossManager* bosses = nullptr;
  BomberBossBehaviour* boss = nullptr;
  std::function<void()> each;  // runs after every stepped frame
};

}  // namespace game::testing
