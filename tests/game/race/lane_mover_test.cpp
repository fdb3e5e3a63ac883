#include "game/race/random_movement_behaviour.h"
#include "tests/game/race/boss_fixture.h"

namespace game::testing {
namespace {

class LaneMoverTest : public BossFixture {
 protected:
  MovementController* Mover(const LanePosition* lane) {
    engine::GameObject* o = engine::GameObject::Create("Mover");
    auto* mover = o->AddComponent<MovementController>();
    o->transform()->SetPosition({lane->centralLanePosition, 0, PlayerZ() + 20});
    mover->currentLane = lane;
    mover->running = true;
    return mover;
  }
  // Steps until the lane change is over; its frames, or -1 when it never ends.
  int Settle(MovementController* mover) {
    for (int frames = 1; frames < 120; ++frames) {
      Frames(1);
      if (!mover->changingLane) return frames;
    }
    return -1;
  }
};

TEST_F(LaneMoverTest, MovesOneLaneTowardItsTargetAndSnapsToTheCentre) {
  StartRunAgeless();
  struct Case {
    const LanePosition* from;
    const LanePosition* target;
    const LanePosition* reached;
  };
  const Case cases[] = {
      {&LanePosition::Left, &LanePosition::Right, &LanePosition::Middle},  // two lanes away: one step
      {&LanePosition::Middle, &LanePosition::Right, &LanePosition::Right},
      {&LanePosition::Right, &LanePosition::Left, &LanePosition::Middle},
      {&LanePosition::Middle, &LanePosition::Left, &LanePosition::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from->centralLanePosition);
    SCOPED_TRACE(c.target->centralLanePosition);
    MovementController* mover = Mover(c.from);
    mover->MoveTo(c.target);
    EXPECT_EQ(mover->currentLane, c.reached);  // set at once
    EXPECT_TRUE(mover->changingLane);
    // A second order while sliding is ignored.
    mover->MoveTo(c.from);
    EXPECT_EQ(mover->currentLane, c.reached);
    const int frames = Settle(mover);
    // 1.8 units at 9 units per second (12 frames), less the threshold, plus the frame of
    // the order.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 13);
    EXPECT_EQ(mover->transform()->position().x, c.reached->centralLanePosition);
    EXPECT_TRUE(mover->centerRotation);
    EXPECT_EQ(mover->sideMovement, glm::vec3(0.0f));
    mover->gameObject()->SetActive(false);
  }
}

TEST_F(LaneMoverTest, NoMoveWhenInactiveOrAlreadyThere) {
  StartRunAgeless();
  MovementController* mover = Mover(&LanePosition::Middle);
  mover->MoveTo(&LanePosition::Middle);
  mover->MoveTo(Controller::Position::Middle);
  mover->MoveTo(static_cast<const MovementDirection*>(nullptr));
  EXPECT_FALSE(mover->changingLane);
  mover->gameObject()->SetActive(false);
  mover->MoveTo(&MovementDirection::Left);
  EXPECT_EQ(mover->currentLane, &LanePosition::Middle);
  EXPECT_FALSE(mover->changingLane);
  // The car's lane enum steers too.
  mover->gameObject()->SetActive(true);  // enabling puts it back on the middle lane
  mover->running = true;
  mover->MoveTo(Controller::Position::Right);
  EXPECT_EQ(mover->currentLane, &LanePosition::Right);
}

TEST_F(LaneMoverTest, PerceptionRaisesEveryStepWhileEachConditionHolds) {
  engine::GameObject* o = engine::GameObject::Create("Seen");
  auto* eyes = o->AddComponent<EnemyPerception>();
  eyes->minimunDistanceToPlayer = 20;
  eyes->maximunDistanceToPlayer = 60;
  eyes->StartBehaviour();
  eyes->player = car;
  eyes->setCustomRange(30, 35);
  int near = 0, far = 0, inRange = 0;
  eyes->OnEnemyReachedMinimunDistanceToPlayer.Add([&] { ++near; });
  eyes->OnEnemyReachedMaximunDistanceToPlayer.Add([&] { ++far; });
  eyes->OnEnemyIsInCustomRange.Add([&] { ++inRange; });
  struct Case {
    float ahead;
    bool near, far, inRange;
  };
  const Case cases[] = {{25, false, false, false}, {20, true, false, false}, {-5, true, false, false},
                        {32, false, false, true},  {35, false, false, true}, {60, false, true, false},
                        {90, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    near = far = inRange = 0;
    o->transform()->SetPosition({0, 0, PlayerZ() + c.ahead});
    Frames(5, 0.02f);  // one physics step a frame
    EXPECT_EQ(near >= 4, c.near);
    EXPECT_EQ(far >= 4, c.far);
    EXPECT_EQ(inRange >= 4, c.inRange);
    EXPECT_EQ(near + far + inRange == 0, !c.near && !c.far && !c.inRange);
  }
  eyes->removeCustomRange();
  eyes->StopBehaviour();
  near = inRange = 0;
  o->transform()->SetPosition({0, 0, PlayerZ() + 10});
  Frames(5, 0.02f);
  EXPECT_EQ(near, 0);
}

TEST_F(LaneMoverTest, RandomLaneChangesOnThePlayersLaneOnlyWithTheirProbability) {
  StartRunAgeless();
  engine::GameObject* o = engine::GameObject::Create("Steered");
  auto* mover = o->AddComponent<MovementController>();
  auto* steer = o->AddComponent<RandomMovementBehaviour>();
  steer->minimunTimeBetweenLaneChanges = 0.5f;
  steer->maximunTimeBetweenLaneChanges = 1.0f;
  steer->changeLaneProbabilityOnPlayersLane = 0;
  Frames(1);
  steer->InitBehaviour();
  // The car drives on the middle lane; so does the mover: never a change, always a timer.
  RunFor(3);
  EXPECT_EQ(mover->currentLane, &LanePosition::Middle);
  EXPECT_GT(TimerManager::Instance()->CountTimersFrom(steer), 0);
  // Off the player's lane it always changes, toward a lane drawn other than its own: the
  // left lane drawn from the right one is one lane away first.
  mover->currentLane = &LanePosition::Right;
  script->ints = [](int, int b) { return b - 1; };
  RunFor(0.6f);
  EXPECT_EQ(mover->currentLane, &LanePosition::Middle);
  steer->StopBehaviour();
  EXPECT_EQ(TimerManager::Instance()->CountTimersFrom(steer), 0);
}

}  // namespace
}  // namespace game::testing
