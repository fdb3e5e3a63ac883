/*
 * Checks how a random police car places itself, catches the player up, picks lanes and shows its
 * crash effect. The cars come from the director's enemyRandom list, and the automatic schedule is
 * switched off so that a car runs only when a test starts it. Scripted random draws fix the lane
 * and the other choices. The chase tests step whole frames and watch the car's state flags, while
 * the lane test sets up a still scene by hand and asks for a single decision.
 */
#include <vector>

#include "tests/game/race/police_fixture.h"

namespace game::testing {
namespace {

using Position = Controller::Position;
using Dir = Controller::DirectionInput;

class PoliceRandomTest : public PoliceFixture {
 protected:
  // Starts a run with the schedule off and the random cars set up, parked.
  void StartQuietRun() {
    StartRun();
    // Odds of 0 let no draw of 0 or more pass, so the director starts no car by itself. The set-up
    // is then called by hand and flagged as done, which gives the tests cars at once instead of
    // after the schedule's delay.
    director->newEnemyOdds = 0;
    director->InitEnemyRandom();
    director->enemyRandInitialized = true;
    Frames(1);
  }
};

TEST_F(PoliceRandomTest, PlacedAheadCatchesUpThenPacesOrFallsBehind) {
  struct Case {
    const char* what;
    // 60 keeps the race clock inside the window once the car has caught up; 0 means the window is
    // already over.
    float stayTime;  // race seconds during which a caught-up car falls back
    bool leftBehind;
  };
  for (const Case& c : {Case{"falls back early in the run", 60, true}, Case{"keeps pace later on", 0, false}}) {
    SCOPED_TRACE(c.what);
    // The framework has already called SetUp once, so each case tears that world down and builds a
    // new one. Pointers from the previous case are dead, and TearDown also drops the random
    // source, so the script must be installed again after SetUp and before the cars draw from it.
    TearDown();
    SetUp();
    ScriptedRandom* script = Script();
    script->ints = [](int a, int b) { return b == 3 ? 0 : a; };  // the right lane, caught up at the player's z
    StartQuietRun();
    director->enemyStayTime = c.stayTime;
    ControllerEnemyRandom* police = director->enemyRandom[0];
    const float z0 = PlayerZ();
    ASSERT_TRUE(police->Run());
    EXPECT_FALSE(police->Run());  // already running
    EXPECT_NEAR(police->transform()->position().x, 1.8f, 1e-4f);
    EXPECT_NEAR(police->transform()->position().z, z0 + 55, 1e-3f);

    // Reaching: slower than the player, never below half the base speed.
    int guard = 0;
    // The cap is 2400 frames, 40 s at 60 fps. A car that never catches up fails the assertion
    // after the loop instead of hanging the test.
    while (police->reachingPlayer && guard++ < 60 * 40) {
      Frames(1);
      // The first 30 frames, half a second, go unchecked. The frame in which reachingPlayer drops
      // is still checked, because the loop condition is read only afterwards.
      if (guard > 30) {
        EXPECT_LT(police->speedMove, attr->speed);
        EXPECT_GE(police->speedMove, attr->GetSpeedWithoutEffects() / 2 - 1e-3f);
      }
    }
    ASSERT_FALSE(police->reachingPlayer);
    EXPECT_NEAR(police->transform()->position().z, PlayerZ(), 0.5f);

    // Three seconds on: beside the player, or slowly falling back.
    Frames(180);
    const float gap = police->transform()->position().z - PlayerZ();
    if (c.leftBehind)
      EXPECT_LT(gap, -0.5f);
    else
      EXPECT_NEAR(gap, 0.0f, 1.0f);
    EXPECT_TRUE(police->running);

    // Falling back ends behind the chase camera: knocked out, no tumble left, free to start again.
    guard = 0;
    while (police->running && guard++ < 60 * 60) Frames(1);
    // The car that keeps pace uses up all 3600 frames of the loop and must still be running after
    // that further minute.
    EXPECT_EQ(police->running, !c.leftBehind);
    if (c.leftBehind) {
      EXPECT_LT(police->transform()->position().z, chase->transform()->position().z - 5);
      EXPECT_FALSE(police->PhysicsEnabled());
      EXPECT_TRUE(police->isAvailable());
      EXPECT_FALSE(police->stopByPlayer);
    }
  }
}

TEST_F(PoliceRandomTest, LaneChoice) {
  // Hides game::Obstacle inside this test, which is why the placed objects below are written with
  // the full name.
  struct Obstacle {
    float x, gap;  // lane centre; units from the police car's front to the box's start
  };
  struct Case {
    const char* what;
    Position lane;
    bool midCheckLeft, blocked;
    std::vector<Obstacle> obstacles;
    bool playerCloseBehind;
    int policeAhead;  // another police car in the lane 2 units ahead: -1 none, 0 wrecked, 1 running
    Dir now, next;
  };
  const float L = -1.8f, M = 0, R = 1.8f;
  // The rows close in on the gap needed to cross two lanes: between 3.3 and 3.4 normally, and
  // between 4.9 and 5.1 when reachingPlayerBlocked is set. They hold for the speedMove of 6 set
  // below.
  const Case cases[] = {
      {"empty road: stays", Position::Middle, false, false, {}, false, -1, Dir::Null, Dir::Null},
      {"own lane blocked: left first", Position::Middle, false, false, {{M, 2}}, false, -1, Dir::Left, Dir::Null},
      {"own lane blocked: right first after a flip", Position::Middle, true, false, {{M, 2}}, false, -1, Dir::Right, Dir::Null},
      {"left blocked: right", Position::Middle, false, false, {{M, 2}, {L, 3}}, false, -1, Dir::Right, Dir::Null},
      {"neighbours blocked: stays", Position::Middle, false, false, {{M, 2}, {L, 3}, {R, 3}}, false, -1, Dir::Null, Dir::Null},
      {"right lane, middle free", Position::Right, false, false, {{R, 2}}, false, -1, Dir::Left, Dir::Null},
      {"middle obstacle 2 ahead: stays", Position::Right, false, false, {{R, 1}, {M, 2}}, false, -1, Dir::Null, Dir::Null},
      {"gap 3.3: stays", Position::Right, false, false, {{R, 1}, {M, 3.3f}}, false, -1, Dir::Null, Dir::Null},
      {"gap 3.4: crosses two lanes", Position::Right, false, false, {{R, 1}, {M, 3.4f}}, false, -1, Dir::Left, Dir::Left},
      {"gap 3.4, far lane blocked: stays", Position::Right, false, false, {{R, 1}, {M, 3.4f}, {L, 4}}, false, -1, Dir::Null, Dir::Null},
      {"left lane mirrors: crosses two lanes", Position::Left, false, false, {{L, 1}, {M, 4}}, false, -1, Dir::Right, Dir::Right},
      {"blocked, gap 4.9: stays", Position::Right, false, true, {{R, 1}, {M, 4.9f}}, false, -1, Dir::Null, Dir::Null},
      {"blocked, gap 5.1: crosses two lanes", Position::Right, false, true, {{R, 1}, {M, 5.1f}}, false, -1, Dir::Left, Dir::Left},
      {"faster car close behind: gives way", Position::Middle, false, true, {}, true, -1, Dir::Left, Dir::Null},
      {"running police ahead is no obstacle", Position::Middle, false, false, {}, false, 1, Dir::Null, Dir::Null},
      {"wrecked police ahead is", Position::Middle, false, false, {}, false, 0, Dir::Left, Dir::Null},
  };
  StartQuietRun();
  ControllerEnemyRandom* police = director->enemyRandom[0];
  ControllerEnemyRandom* other = director->enemyRandom[1];
  auto laneX = [](Position p) { return p == Position::Left ? -1.8f : p == Position::Right ? 1.8f : 0.0f; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    police->transform()->SetPosition({laneX(c.lane), 0, 300});
    police->positionStand = c.lane;
    police->running = true;
    police->reachingPlayer = true;
    police->reachingPlayerBlocked = c.blocked;
    police->midCheckLeft = c.midCheckLeft;
    // Cleared so that the second step of a two-lane crossing cannot leak into the next row.
    police->directInputNext = Dir::Null;
    police->speedMove = 6;
    const float front = police->GetBoxMax().z;
    std::vector<game::Obstacle*> placed;
    // The box is 1 unit deep, so the extra 0.5 turns the gap into a centre: a gap of 2 puts the
    // centre at front + 2.5 and the near face at front + 2.
    for (const Obstacle& o : c.obstacles) placed.push_back(PlaceObstacle({o.x, 0.5f, front + o.gap + 0.5f}));
    car->transform()->SetPosition({0, 0.1f, c.playerCloseBehind ? police->GetBoxMin().z - 3 : 0});
    car->positionStand = Position::Middle;
    other->running = c.policeAhead == 1;
    other->transform()->SetPosition(c.policeAhead >= 0 ? glm::vec3(laneX(c.lane), 0, front + 2 + 1.05f) : glm::vec3(0, 100, -100));
    // No frame runs between the rows, so the moved boxes must be pushed to the physics before the
    // car looks around.
    engine::Physics::SyncTransforms();

    police->IAInput();
    EXPECT_EQ(police->directInput, c.now);
    EXPECT_EQ(police->directInputNext, c.next);
    // Every middle-lane decision flips the side tried first, whether it moved or not.
    const bool decided = !c.obstacles.empty() || c.playerCloseBehind || c.policeAhead == 0;
    if (c.lane == Position::Middle) {
      EXPECT_EQ(police->midCheckLeft, decided ? !c.midCheckLeft : c.midCheckLeft);
    }
    if (c.playerCloseBehind) {
      EXPECT_FALSE(police->reachingPlayerBlocked);
    }
    for (game::Obstacle* o : placed) {
      o->Disable();
      o->gameObject()->SetActive(false);
    }
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Police speed steps are per 60 Hz frame in meaning: at 30 fps the chase keeps its timing.
TEST_F(PoliceRandomTest, TimingIsTheSameAt60And30Fps) {
  struct Timing {
    float catchUp, dropBack;
  };
  // Returns both durations in engine seconds for one frame time. The set-up frames use the default
  // step, so only the measured chase runs at dt.
  auto measure = [this](float dt) {
    TearDown();
    SetUp();
    ScriptedRandom* script = Script();
    script->ints = [](int a, int b) { return b == 3 ? 0 : a; };
    pool->followerEnemy->gameObject()->SetActive(true);
    pool->followerEnemy->transform()->SetPosition({0, 0, -8});
    StartQuietRun();
    ControllerEnemyRandom* police = director->enemyRandom[0];
    EXPECT_TRUE(police->Run());
    Timing t{};
    const float start = engine::Time::time;
    float stopingSince = -1;
    // In both timings 0 means not measured yet, so the loop goes on until the catch-up has ended
    // and the follower's drop back is recorded.
    for (int i = 0; i < 60 * 40 && (police->reachingPlayer || t.dropBack == 0); ++i) {
      Frames(1, dt);
      if (!police->reachingPlayer && t.catchUp == 0) t.catchUp = engine::Time::time - start;
      if (pool->followerEnemy->stoping && stopingSince < 0) stopingSince = engine::Time::time;
      if (stopingSince >= 0 && !pool->followerEnemy->running && t.dropBack == 0)
        t.dropBack = engine::Time::time - stopingSince;
    }
    return t;
  };
  const Timing at60 = measure(1.0f / 60), at30 = measure(1.0f / 30);
  // Without these lower bounds, two runs that measured nothing would agree at 0 and pass.
  EXPECT_GT(at60.catchUp, 5.0f);
  EXPECT_GT(at60.dropBack, 0.1f);
  EXPECT_NEAR(at30.catchUp, at60.catchUp, 0.2f);
  EXPECT_NEAR(at30.dropBack, at60.dropBack, 0.1f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PoliceRandomTest, ASecondCrashKeepsTheEffectForAFullLengthAfterIt) {
  StartQuietRun();
  ControllerEnemyRandom* police = director->enemyRandom[0];
  EnemyParticlesController* fx = police->enemyParticles;
  ASSERT_NE(fx, nullptr);
  ASSERT_TRUE(fx->crash);
  const float length = fx->crashDuration;
  ASSERT_GT(length, 0.3f);
  const glm::vec3 right = police->transform()->position() + glm::vec3(1, 0, 0);
  fx->EnableCrash(right, false);
  EXPECT_GT(fx->crash->transform()->localPosition().x, 0);  // on the obstacle's side
  // The second crash comes at 0.6 of the length. The next check is at 1.2 lengths from the first
  // crash but 0.6 from the second, so the effect shows only if the countdown restarted. The last
  // is 1.1 lengths after the second, when it must be off.
  Frames(static_cast<int>(length * 0.6f * 60));
  fx->EnableCrash(right - glm::vec3(2, 0, 0), false);
  EXPECT_LT(fx->crash->transform()->localPosition().x, 0);
  Frames(static_cast<int>(length * 0.6f * 60));
  EXPECT_TRUE(fx->crash->activeSelf());
  Frames(static_cast<int>(length * 0.5f * 60));
  EXPECT_FALSE(fx->crash->activeSelf());
}

}  // namespace
}  // namespace game::testing
