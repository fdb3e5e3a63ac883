/*
 * Checks the arithmetic of score, coins and speed by writing inputs straight into the director,
 * car and attributes, then running single updates or whole frames. The score lives in
 * attr->distance, which UpdateDistanceScore and ScoreAdd both raise, so it is reset before each is
 * measured. Direct updates need engine::Time::deltaTime set first, because their gains scale with
 * it.
 */
#include <cmath>

#include "game/progression/missions.h"
#include "tests/game/race/race_fixture.h"
#include "game/screens/gui_controller.h"

namespace game::testing {
namespace {

class ScoreTest : public RaceFixture {
 protected:
  void TearDown() override {
    // The multiplier is static and outlives the fixture, so a leftover value would scale the next
    // test's scores.
    Missions::scoreMultiply = 1;
    RaceFixture::TearDown();
  }
};

struct FactorCase {
  int missionMultiplier;
  bool fullOn;
  int raceMultiply;
  bool boosterOn;
  int boosterValue;
  float frameFactor;  // (mission + full) x booster
  float bonusFactor;  // mission x booster + full
};

TEST_F(ScoreTest, FrameAndBonusFactorsDiffer) {
  // The full part is raceMultiply while fullOn is set, otherwise 0; a booster that is off counts
  // as 1. The last row gives (2 + 2) x 10 = 40 per frame, but 2 x 10 + 2 = 22 for a bonus.
  const FactorCase cases[] = {
      {1, false, 1, false, 0, 1, 1},   {2, true, 1, true, 2, 6, 5},  {1, true, 3, false, 0, 4, 4},
      {3, false, 1, true, 5, 15, 15},  {2, true, 2, true, 10, 40, 22},
  };
  StartRun();
  for (const FactorCase& c : cases) {
    Missions::scoreMultiply = c.missionMultiplier;
    car->isFullMultiply = c.fullOn;
    director->raceMultiplyValue = c.raceMultiply;
    car->isMultiply = c.boosterOn;
    attr->multiplyValue = c.boosterValue;

    attr->distance = 0;
    attr->speed = 10;
    engine::Time::deltaTime = 0.5f;
    director->UpdateDistanceScore();
    EXPECT_NEAR(attr->distance, c.frameFactor * 10 * 0.5f, 1e-3) << c.missionMultiplier << c.fullOn << c.boosterOn;

    attr->distance = 0;
    attr->ScoreAdd(500, "ENEMY\n+");
    EXPECT_NEAR(attr->distance, c.bonusFactor * 500, 1e-3);
  }
}

TEST_F(ScoreTest, GainReachingTheCeilingIsDroppedWhole) {
  StartRun();
  // Floats this close to a billion are 64 apart, so the expected value repeats the same float
  // steps to match exactly.
  attr->distance = 1e9f - 1000.0f;
  GUIController::Instance()->lastText.clear();
  attr->ScoreAdd(500, "ENEMY\n+");
  EXPECT_EQ(attr->distance, 1e9f - 1000.0f + 500.0f);
  EXPECT_EQ(GUIController::Instance()->lastText, "ENEMY\n+500");

  attr->distance = 1e9f - 100.0f;
  GUIController::Instance()->lastText.clear();
  attr->ScoreAdd(500, "ENEMY\n+");
  EXPECT_EQ(attr->distance, 1e9f - 100.0f);
  EXPECT_TRUE(GUIController::Instance()->lastText.empty());

  // One frame at this speed is worth at least a million points, so the frame gain must respect the
  // ceiling too.
  attr->speed = 1e6f;
  engine::Time::deltaTime = 1.0f;
  director->UpdateDistanceScore();
  EXPECT_LT(attr->distance, 1e9f);
}

TEST_F(ScoreTest, TutorialScoresNothing) {
  StartRun();
  director->tutorial = true;
  attr->distance = 0;
  attr->ScoreAdd(100, "RAMP\n+");
  EXPECT_EQ(attr->distance, 0);
  float before = attr->distance;
  Frames(30);
  EXPECT_EQ(attr->distance, before);
}

TEST_F(ScoreTest, CoinsCountDoubleTimesTheCoinFactor) {
  StartRun();
  director->coinMultiplyValue = 2;
  attr->coin = 0;
  attr->AddCoins(1);
  EXPECT_EQ(attr->coin, 4);
}

TEST_F(ScoreTest, SpeedRampStepsEveryTwentyUnitsOnlyAtFullSideHealthAndCaps) {
  StartRun();
  attr->sideHit = attr->sideHitMax;
  attr->speed = 5;
  // The counter gains speed x time, 5 a call: the fourth call reaches 20, adds 0.1 to the speed
  // and clears the counter.
  director->distanceCheck = 0;
  engine::Time::deltaTime = 1.0f;
  director->UpdateSpeedRamp();  // 5 units: no step
  EXPECT_FLOAT_EQ(attr->speed, 5.0f);
  for (int i = 0; i < 3; ++i) director->UpdateSpeedRamp();  // 20 units reached
  EXPECT_NEAR(attr->speed, 5.1f, 1e-5);
  EXPECT_EQ(director->distanceCheck, 0);

  attr->sideHit = 1;  // slowed by a side hit: no step
  director->distanceCheck = 25;
  director->UpdateSpeedRamp();
  EXPECT_NEAR(attr->speed, 5.1f, 1e-5);

  attr->sideHit = attr->sideHitMax;
  attr->speed = 24;  // above the cap after a nitro: pulled back at the next check
  director->distanceCheck = 25;
  director->UpdateSpeedRamp();
  EXPECT_FLOAT_EQ(attr->speed, director->speedMax);
}

TEST_F(ScoreTest, RunScoreGrowsWithSpeedAndTime) {
  StartRun();
  Frames(600);
  EXPECT_GT(attr->distance, 40.0f);
  EXPECT_LT(attr->distance, 70.0f);  // about 10 s at speed 5
}

}  // namespace
}  // namespace game::testing
