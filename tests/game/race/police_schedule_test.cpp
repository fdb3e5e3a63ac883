#include <algorithm>
#include <vector>

#include "game/race/boss_behaviour.h"
#include "game/race/boss_manager.h"
#include "tests/game/race/police_fixture.h"

namespace game::testing {
namespace {

// A boss that only stands on the road.
class IdleBoss : public BossBehaviour {
 public:
  void OnStart() override {}
  void activateBoss() override {}
  void updateAction() override {}
  void OnPlayerDead() override {}
  void OnPlayerUsedSaveMe() override {}
  void abortBehaviour() override {}
};

class PoliceScheduleTest : public PoliceFixture {
 protected:
  // Every police car start of the run so far: engine time, race time, which car.
  struct Start {
    float engineTime, raceTime;
    bool xl;
  };
  std::vector<ControllerEnemyRandom*> Cars() const {
    std::vector<ControllerEnemyRandom*> cars = pool->randomEnemies;
    cars.push_back(pool->specialEnemy);
    return cars;
  }
  // Steps frames until race time reaches `until`, recording starts and the allowed count.
  void RunUntil(float until) {
    std::vector<ControllerEnemyRandom*> cars = Cars();
    was.resize(cars.size(), false);
    engine::GameObject* ground = engine::GameObject::Find("Ground");
    while (director->raceTime < until) {
      // The fixture's road is 2000 units long: keep it under a long run.
      ground->transform()->SetPosition({0, -0.5f, PlayerZ() + 500});
      Frames(1);
      for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i]->running && !was[i]) starts.push_back({engine::Time::time, director->raceTime, cars[i]->isEnemyRandomXL});
        was[i] = cars[i]->running;
      }
      if (counts.empty() || counts.back().second != director->numEnemies)
        counts.push_back({director->raceTime, director->numEnemies});
    }
  }
  std::vector<Start> starts;
  std::vector<bool> was;
  std::vector<std::pair<float, int>> counts;  // race time at which numEnemies took a value
};

TEST_F(PoliceScheduleTest, FirstCarPhasesAlternationAndTheXLCar) {
  // Every odds draw passes, every window takes its lower end, every car the right lane.
  ScriptedRandom* script = Script();
  script->ints = [](int a, int b) { return b == 100 ? 0 : a; };
  StartRun();
  attr->ageless = true;  // wrecks tumbling into the player's lane must not end this run
  RunUntil(250);

  ASSERT_FALSE(starts.empty());
  EXPECT_GT(starts.front().raceTime, 2.1f);
  EXPECT_LT(starts.front().raceTime, 2.2f);
  EXPECT_FALSE(starts.front().xl);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i].engineTime - starts[i - 1].engineTime, 2.0f);

  // One car, two from 70 s, three from 120 s, then three for 45 s and two for 22.5 s in turn.
  const std::vector<std::pair<int, float>> expected = {{1, 0}, {2, 70}, {3, 120}, {2, 165}, {3, 187.5f}, {2, 232.5f}};
  ASSERT_GE(counts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(counts[i].second, expected[i].first);
    if (i > 0) {
      EXPECT_GT(counts[i].first, expected[i].second);
      EXPECT_LT(counts[i].first, expected[i].second + 2.2f);  // at the latest after one 2 s gap
    }
  }

  // The XL car is due 45 s of engine time after the set-up (odds always pass past 45 s).
  auto xl = std::find_if(starts.begin(), starts.end(), [](const Start& s) { return s.xl; });
  ASSERT_NE(xl, starts.end());
  EXPECT_GT(xl->raceTime, 2.0f + 45.0f);
  EXPECT_LT(xl->raceTime, 2.0f + 45.0f + 2.2f);
}

TEST_F(PoliceScheduleTest, NoCarStartsWhileABossIsOnTheRoadOrWithoutOdds) {
  StartRun();
  director->newEnemyOdds = 0;  // no draw in [0, 100) is below 0
  RunUntil(10);
  EXPECT_TRUE(director->enemyRandInitialized);
  EXPECT_TRUE(starts.empty());

  auto* bosses = engine::GameObject::Create("BossManager")->AddComponent<BossManager>();
  Frames(1);  // its set-up clears the selection
  director->newEnemyOdds = 85;
  bosses->selectedBoss = engine::GameObject::Create("Boss")->AddComponent<IdleBoss>();
  for (int i = 0; i < 600; ++i) Frames(1);  // the race clock stands still meanwhile
  bosses->selectedBoss = nullptr;
  for (ControllerEnemyRandom* c : Cars()) EXPECT_FALSE(c->running);
  RunUntil(director->raceTime + 3);
  EXPECT_FALSE(starts.empty());
}

TEST_F(PoliceScheduleTest, APoolOfNoRandomCarsSetsNothingUp) {
  pool->maxRandomEnemies = 0;
  StartRun();
  EXPECT_EQ(director->numEnemies, 0);
  RunUntil(8);
  EXPECT_FALSE(director->enemyRandInitialized);
  EXPECT_FALSE(pool->specialEnemy->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
