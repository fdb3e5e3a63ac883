#include <vector>

#include "game/track/collectables.h"
#include "game/track/pull.h"
#include "game/track/pull_object.h"
#include "tests/game/race/boss_fixture.h"

namespace game::testing {
namespace {

// ---- the boss cycle --------------------------------------------------------------------------

TEST_F(BossFixture, CycleAppearThrowFleeBagAndDefeatWithTheRaceClockStopped) {
  StartRunAgeless();
  const float runStart = director->raceTime;
  ASSERT_TRUE(RunUntil([&] { return bosses->selectedBoss != nullptr; }, 5));
  // Due after 1 s of running time, every draw passing: it comes on the first frame past it.
  EXPECT_NEAR(director->raceTime - runStart, 1.0f, 0.05f);
  EXPECT_EQ(bosses->bossAppearances, 1);
  EXPECT_EQ(boss->difficulty, 1);
  EXPECT_NEAR(Ahead(), boss->initialDistanceToPlayer, 0.5f);
  EXPECT_EQ(boss->movementController->currentLane, &LanePosition::Middle);
  EXPECT_EQ(Multiplier(), 0.5f);
  EXPECT_FALSE(track->shouldInstantiateItems);
  const float frozen = director->raceTime;

  // The player catches up; the music changes just beyond the minimum distance.
  const float minimum = boss->perception->minimunDistanceToPlayer;
  ASSERT_TRUE(RunUntil([&] { return Music() == "BossMusic"; }, 60));
  EXPECT_LE(Ahead(), minimum + BomberBossBehaviour::kEntranceRange + 0.1f);
  EXPECT_EQ(Multiplier(), 0.5f);
  ASSERT_TRUE(RunUntil([&] { return Multiplier() == 1.0f; }, 10));
  EXPECT_LE(Ahead(), minimum + 0.1f);

  // Throws at the curve's rate for the curve's attack time.
  const float between = boss->timeBetweenBombLaunchesOverDifficultyLevel.Evaluate(1);
  const float attack = boss->bossDurationOverDifficultyLevel.Evaluate(1);
  const float attackStart = engine::Time::time;
  std::vector<float> throws;
  int seen = 0;
  each = [&] {
    if (bosses->runCounts.barrelsThrown > seen) throws.push_back(engine::Time::time - attackStart);
    seen = bosses->runCounts.barrelsThrown;
  };
  ASSERT_TRUE(RunUntil([&] { return Multiplier() == 2.0f; }, attack + 1));
  EXPECT_NEAR(engine::Time::time - attackStart, attack, 0.05f);
  ASSERT_EQ(throws.size(), static_cast<size_t>(attack / between));
  // Each throw re-arms its timer: a period may run over by up to one frame.
  for (size_t i = 0; i < throws.size(); ++i) {
    const float gap = throws[i] - (i == 0 ? 0.0f : throws[i - 1]);
    EXPECT_GE(gap, between - 0.001f) << i;
    EXPECT_LE(gap, between + 0.02f) << i;
  }
  EXPECT_EQ(Music(), SoundManager::mainMusicName);
  EXPECT_EQ(director->raceTime, frozen);

  // Fleeing: the bag of coins comes 1.5 s into the flight.
  ASSERT_TRUE(boss->rewardInstance);
  RunFor(1.4f);
  EXPECT_FALSE(boss->rewardInstance->activeSelf());
  RunFor(0.2f);
  ASSERT_TRUE(boss->rewardInstance->activeSelf());
  EXPECT_EQ(boss->rewardInstance->GetComponent<Coin>()->value,
            static_cast<int>(boss->rewardOverDifficultyLevel.Evaluate(1)));

  // Beaten once far enough ahead; the clock and the items come back.
  float lastAhead = 0;
  each = [&] {
    if (bosses->selectedBoss) lastAhead = Ahead();
  };
  ASSERT_TRUE(RunUntil([&] { return bosses->selectedBoss == nullptr; }, 30));
  EXPECT_NEAR(lastAhead, boss->perception->maximunDistanceToPlayer, 1.0f);
  EXPECT_EQ(boss->transform()->position(), BossManager::kParked);
  EXPECT_EQ(bosses->runCounts.defeated, 1);
  EXPECT_EQ(bosses->GameLevel(), 2);
  EXPECT_TRUE(track->shouldInstantiateItems);
  EXPECT_NEAR(director->raceTime, frozen, 0.02f);  // the frame of the defeat may count
  RunFor(0.5f);
  EXPECT_GT(director->raceTime, frozen + 0.4f);
  director->OnGameFinished.Raise();
  EXPECT_EQ(bosses->LevelReachedLastGame(), "Level2");
}

TEST_F(BossFixture, NoBossWithoutOddsNorBeforeItsTime) {
  bosses->bossAppearanceProbability = 0;
  StartRunAgeless();
  RunFor(10);
  EXPECT_EQ(bosses->selectedBoss, nullptr);
  bosses->bossAppearanceProbability = 100;
  bosses->minimunTimeUntilFirstTimeBossAppears = 30;
  RunFor(10);  // 20 s of running time in all
  EXPECT_EQ(bosses->selectedBoss, nullptr);
  EXPECT_FALSE(bosses->BossIsOnScene());
}

// Barrels are copies of the boss's pool: each held one is a copy, passed ones go back and are
// handed out again, so a whole fight needs fewer copies than it throws.
TEST_F(BossFixture, BarrelsComeFromTheBossPoolAndGoBackOncePassed) {
  StartRunAgeless();
  UntilAttack();
  auto* launcher = boss->GetComponent<BombLauncher>();
  ASSERT_NE(launcher->bombsPull, nullptr);
  const auto& copies = launcher->bombsPull->pull;
  bool heldOutsideThePool = false;
  each = [&] {
    if (!launcher->bomb) return;
    bool found = false;
    for (const auto& copy : copies) found = found || copy->gameObject() == launcher->bomb.get();
    heldOutsideThePool = heldOutsideThePool || !found;
  };
  ASSERT_TRUE(RunUntil([&] { return Multiplier() == 2.0f; }, 60));
  EXPECT_FALSE(heldOutsideThePool);
  const int thrown = bosses->runCounts.barrelsThrown;
  ASSERT_GE(thrown, 4);
  EXPECT_LT(copies.size(), static_cast<size_t>(thrown));
  // The fight is over: the held one is put away and the thrown ones fall behind the car.
  RunFor(4);
  for (const auto& copy : copies) EXPECT_FALSE(copy->gameObject()->activeSelf());
}

// ---- revive and run end ----------------------------------------------------------------------

TEST_F(BossFixture, ReviveMidFightBringsTheBossBackWithTheSameNumber) {
  StartRunAgeless();
  UntilAttack();
  BombLauncher* launcher = boss->bombLauncher;
  ASSERT_TRUE(RunUntil([&] { return bosses->runCounts.barrelsThrown >= 1 && launcher->bomb; }, 10));

  director->OnPlayerUsedSaveMe.Raise();
  EXPECT_EQ(bosses->selectedBoss, nullptr);
  EXPECT_EQ(bosses->bossAppearances, 0);
  EXPECT_EQ(boss->transform()->position(), BossManager::kParked);
  EXPECT_FALSE(track->shouldInstantiateItems);
  EXPECT_EQ(Music(), SoundManager::mainMusicName);
  ASSERT_NE(launcher->bombsPull, nullptr);
  for (const auto& copy : launcher->bombsPull->pull) EXPECT_FALSE(copy->gameObject()->activeSelf());

  RunFor(2.9f);
  EXPECT_EQ(bosses->selectedBoss, nullptr);
  ASSERT_TRUE(RunUntil([&] { return bosses->selectedBoss != nullptr; }, 0.2f));
  EXPECT_EQ(boss->difficulty, 1);
  EXPECT_EQ(bosses->bossAppearances, 1);
  EXPECT_EQ(Multiplier(), 0.5f);
  EXPECT_NEAR(Ahead(), boss->initialDistanceToPlayer, 0.5f);
  EXPECT_FALSE(track->shouldInstantiateItems);

  // The barrel held at the revive was taken off the road: the new attack holds a live one.
  ASSERT_TRUE(RunUntil([&] { return Multiplier() == 1.0f; }, 60));
  ASSERT_TRUE(launcher->bomb);
  EXPECT_TRUE(launcher->bomb->activeSelf());
  EXPECT_EQ(launcher->bomb->transform()->parent(), launcher->launchPosition->transform());
}

TEST_F(BossFixture, ReviveOrRunEndWhileABossIsBroughtIn) {
  StartRunAgeless();
  each = [&] { track->makeTunnel = true; };  // the boss waits for open road
  track->makeTunnel = true;
  ASSERT_TRUE(RunUntil([&] { return bosses->showingBoss; }, 5));
  RunFor(1);
  ASSERT_EQ(bosses->selectedBoss, nullptr);

  // A revive now has no boss to take off: the one being brought in comes after 3 s.
  director->OnPlayerUsedSaveMe.Raise();
  EXPECT_EQ(bosses->bossAppearances, 0);
  ASSERT_TRUE(RunUntil([&] { return bosses->selectedBoss != nullptr; }, 3.1f));
  EXPECT_EQ(boss->difficulty, 1);

  // At the end of the run during the fight the level is the boss's; everything is reset.
  director->OnGameFinished.Raise();
  EXPECT_EQ(bosses->LevelReachedLastGame(), "Boss1");
  EXPECT_FALSE(bosses->BossIsOnScene());

  // A bring-in under way when the run ends is over: no boss once the tunnel is done.
  director->OnPlay.Raise();
  bosses->minimunTimeUntilFirstTimeBossAppears = 0;
  bosses->minimunTimeBetweenBossAppearances = 0;
  ASSERT_TRUE(RunUntil([&] { return bosses->showingBoss; }, 1));
  director->OnGameFinished.Raise();
  EXPECT_FALSE(bosses->showingBoss);
  each = nullptr;
  track->makeTunnel = false;
  bosses->bossAppearanceProbability = 0;
  RunFor(0.5f);
  EXPECT_EQ(bosses->selectedBoss, nullptr);
  EXPECT_TRUE(track->shouldInstantiateItems);
}

// Counts its calls; does nothing else.
class CountingBoss : public BossBehaviour {
 public:
  int deaths = 0, revives = 0;
  void OnStart() override {}
  void activateBoss() override {}
  void updateAction() override {}
  void OnPlayerDead() override { ++deaths; }
  void OnPlayerUsedSaveMe() override { ++revives; }
  void abortBehaviour() override {}
};

TEST_F(BossFixture, ABossBroughtInAgainListensOnceAndNotAtAllWhenDisabled) {
  StartRunAgeless();
  auto* counting = engine::GameObject::Create("Counting")->AddComponent<CountingBoss>();
  counting->Activate(1);
  counting->Activate(2);
  director->OnPlayerUsedSaveMe.Raise();
  car->OnPlayerDead.Raise();
  EXPECT_EQ(counting->revives, 1);
  EXPECT_EQ(counting->deaths, 1);
  counting->gameObject()->SetActive(false);
  director->OnPlayerUsedSaveMe.Raise();
  car->OnPlayerDead.Raise();
  EXPECT_EQ(counting->revives, 1);
  EXPECT_EQ(counting->deaths, 1);
}

}  // namespace
}  // namespace game::testing
