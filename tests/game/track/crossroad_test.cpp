/*
 * Checks how cars on a crossroad stop, brake, wait, restart and sound the horn. The director holds
 * the list of stop pairs, ChooseStop draws one for the building, and a car is then designated for
 * its direction; IsPositionToStop answers from that state and from where the car's front is. The
 * tests set this state by hand and place a car by its front. The order matters: the pairs come
 * first, then the draw, then the designation, because a draw clears the designated cars and the
 * done flags.
 */
#include <cmath>
#include <string>

#include "game/content/track_content.h"
#include "game/track/building.h"
#include "game/track/cross_moving_obstacle.h"
#include "tests/game/track/items_fixture.h"

namespace game::testing {
namespace {

// A crossroad building of the shipped street, standing where a right-side slot puts it.
class CrossroadTest : public ItemsFixture {
 protected:
  Building* PlaceCrossroad(float z) {
    const engine::Template* tpl = engine::Templates::Find(TrackBuildingTemplateName("cross_downtown"));
    EXPECT_NE(tpl, nullptr);
    engine::GameObject* o = engine::Instantiate(tpl, {3, 0, z});
    Frames(1);
    auto* b = o->GetComponent<Building>();
    b->Enable();
    Frames(1);
    return b;
  }
  // Returns the first match. If there is none, the test is marked as failed and null comes back,
  // since a fatal assertion cannot be used in a function that returns a value.
  CrossMovingObstacle* CarMoving(Building* b, bool right) {
    for (Item* it : b->GetItems())
      if (auto* c = dynamic_cast<CrossMovingObstacle*>(it); c && (right ? c->MovesRight() : c->MovesLeft())) return c;
    ADD_FAILURE() << "no crossing car moving " << (right ? "right" : "left");
    return nullptr;
  }
  // Shifts the car by the difference between the wanted and the present front, so its length and
  // direction do not matter: a front at 1.0 wanted at -0.93 moves the car by -1.93.
  static void PutFrontAt(CrossMovingObstacle* c, float frontX) {
    glm::vec3 p = c->transform()->position();
    p.x += frontX - c->GetCrossItemFront().x;
    c->transform()->SetPosition(p);
  }
};

TEST_F(CrossroadTest, IsPositionToStopTable) {
  // Designated has a pair in force and this car chosen for it. Free marks both directions as done.
  // NoPairs designates the car but leaves the list empty. StopsOff switches stopping off for the
  // whole street.
  enum Mode { Designated, Free, NoPairs, StopsOff };
  // dist is the way left to the border: a front at -2.0 with the border at -0.9 gives 1.1. It is
  // 1000 once the designated car is past its border. frontAfter differs from front only where the
  // car is snapped.
  struct Case {
    const char* what;
    bool right;
    Mode mode;
    float front;
    bool stop;
    float dist, frontAfter;
  } cases[] = {
      // pair in force: the car moving right stops at -0.9, the one moving left at 0.9
      {"right, on its border: snapped", true, Designated, -0.93f, true, 0, -0.9f},
      {"right, before its border", true, Designated, -2.0f, false, 1.1f, -2.0f},
      {"right, past its border", true, Designated, 0.2f, false, 1000, 0.2f},
      {"left, on its border: snapped", false, Designated, 0.94f, true, 0, 0.9f},
      {"left, before its border", false, Designated, 2.5f, false, 1.6f, 2.5f},
      {"right, free, on a border: not snapped", true, Free, 0.93f, true, 0, 0.93f},
      {"right, free, off the road before it", true, Free, -4.0f, true, 0, -4.0f},
      {"right, free, next border ahead", true, Free, 0.2f, false, 0.7f, 0.2f},
      {"right, free, nose past the road, body on it", true, Free, 3.3f, false, 0.45f, 3.3f},
      {"left, free, next border ahead", false, Free, -1.2f, false, 1.5f, -1.2f},
      {"left, free, nose past the road, body on it", false, Free, -3.0f, false, 0.75f, -3.0f},
      {"no pairs at all: free for the designated car too", true, NoPairs, 0.2f, false, 0.7f, 0.2f},
      {"no stopping for cars", true, StopsOff, -0.9f, false, -7, -0.9f},
  };
  Building* b = PlaceCrossroad(200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows share one building, so the switch, the pairs and the draw are set anew for each of
    // them; otherwise a designation or done flag would carry over from the row before.
    director->nearCrossStop = c.mode != StopsOff;
    director->crossStops = {{{1, 2}}};
    if (c.mode == NoPairs) director->crossStops.clear();
    b->ChooseStop();
    CrossMovingObstacle* car = CarMoving(b, c.right);
    if (c.mode == Designated || c.mode == NoPairs) {
      c.right ? b->SetRightItemToStop(car) : b->SetLeftItemToStop(car);
    } else if (c.mode == Free) {
      b->SetStopRightDone(true);
      b->SetStopLeftDone(true);
    }
    PutFrontAt(car, c.front);
    // A value that no real distance gives. The row with stopping switched off expects it back,
    // which shows that dist was not written.
    float dist = -7;
    EXPECT_EQ(car->IsPositionToStop(dist), c.stop);
    EXPECT_NEAR(dist, c.dist, 1e-3f);
    EXPECT_NEAR(car->GetCrossItemFront().x, c.frontAfter, 1e-3f);
  }
}

TEST_F(CrossroadTest, StopPairsAreRedrawnByIndex) {
  Building* b = PlaceCrossroad(200);
  // Two equal pairs: "another pair" is another index, so the draw ends at once.
  director->crossStops = {{{1, 2}}, {{1, 2}}};
  // With two pairs, a redraw has to switch to the other index each time, so starting from 0 gives
  // 1 and then 0.
  b->stopIndex = 0;
  b->ChooseStop();
  EXPECT_EQ(b->stopIndex, 1);
  b->ChooseStop();
  EXPECT_EQ(b->stopIndex, 0);
  EXPECT_FALSE(b->GetStopRightDone() || b->GetStopLeftDone() || b->GetRightItemToStop() || b->GetLeftItemToStop());
  // One pair: every restart takes it.
  director->crossStops = {{{0, 3}}};
  // There is no other index to go to here, so the draw has to accept the same one again.
  for (int i = 0; i < 3; ++i) {
    b->ChooseStop();
    EXPECT_EQ(b->GetStop().stop, (std::array<int, 2>{0, 3}));
  }
  // No pairs: no border for either direction.
  director->crossStops.clear();
  b->ChooseStop();
  EXPECT_EQ(b->GetStop().stop, (std::array<int, 2>{-1, -1}));
}

// The starting and the remaining distance are both 0, so a ratio of the two would be 0/0. The step
// must still be finite and equal to the slow step.
TEST_F(CrossroadTest, BrakeFromTheBorderItselfGivesTheSlowStep) {
  Building* b = PlaceCrossroad(200);
  CrossMovingObstacle* car = CarMoving(b, true);
  car->iniBrake = glm::vec3(0.08f, 0, 0);
  car->iniBrakeDist = 0;
  const glm::vec3 step = car->BrakeStep(0);
  EXPECT_TRUE(std::isfinite(step.x));
  EXPECT_NEAR(step.x, CrossMovingObstacle::kBrakeStep, 1e-6f);
}

TEST_F(CrossroadTest, StoppedCarRestartsOnlyWhenTheWayIsFreeAndThePlayerHasNotPassed) {
  struct Case {
    const char* what;
    float crossroadAhead;  // units ahead of the player's car
    bool crashed;
    bool movesAgain, stillMoving;
  } cases[] = {
      {"nobody near, not passed: restarts", 150, false, true, true},
      {"player passed: stopped for good", -20, false, false, false},
      {"crossing crashed: stopped for good", 150, true, false, false},
      {"player near: waits at its border", 20, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a fresh world. The test framework also calls SetUp before the body and
    // TearDown after it, so both must stand being called twice in a row.
    SetUp();
    director->crossStops = {{{1, 2}}};
    StartPlainRun();
    Building* b = PlaceCrossroad(car->transform()->position().z + c.crossroadAhead);
    CrossMovingObstacle* crossing = CarMoving(b, false);
    // Puts the car by hand into the state of one that has stopped: designated, with its front on
    // the border for cars moving left, and flagged as stopped.
    b->SetLeftItemToStop(crossing);
    PutFrontAt(crossing, 0.9f);
    crossing->crossStopped = true;
    b->SetCrashed(c.crashed);
    Frames(1);
    const float x0 = crossing->transform()->position().x;
    Frames(30);
    EXPECT_EQ(crossing->transform()->position().x != x0, c.movesAgain);
    // Tells waiting from stopped for good: the car with the player near stands still too, but
    // keeps this flag.
    EXPECT_EQ(crossing->crossMovingItem, c.stillMoving);
    if (!c.movesAgain) {
      // A longer wait rules out a car that merely restarts late.
      Frames(120);
      EXPECT_EQ(crossing->transform()->position().x, x0);
    }
    TearDown();
  }
}

TEST_F(CrossroadTest, NothingMovesWhilePaused) {
  director->crossStops = {{{0, 3}}};
  StartPlainRun();
  Building* b = PlaceCrossroad(car->transform()->position().z + 150);
  CrossMovingObstacle* crossing = CarMoving(b, true);
  auto* moving = Spawn<ObstacleType>("car_forward");
  moving->transform()->SetPosition({1.8f, 0, car->transform()->position().z + 40});
  moving->Enable();
  director->raceTime = 100;
  auto* falling = Spawn<ObstacleType>("falling_safe");
  falling->transform()->SetPosition({-1.8f, 0, car->transform()->position().z + 40});
  falling->Enable();
  Frames(2);
  engine::Transform* movers[] = {crossing->transform(), moving->transform(), falling->transform()};
  attr->pause = true;
  // Taken after the pause is set and compared exactly, so even the smallest drift in the 60 frames
  // fails.
  glm::vec3 before[3];
  for (int i = 0; i < 3; ++i) before[i] = movers[i]->position();
  Frames(60);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(movers[i]->position(), before[i]) << i;
  attr->pause = false;
  Frames(10);
  // Shows that all three do move once released, so the check above did not pass merely because
  // they were standing still.
  for (int i = 0; i < 3; ++i) EXPECT_NE(movers[i]->position(), before[i]) << i;
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The other car is built as a bare box around the crossing car's own box, so the table holds for
// any model size along x.
TEST_F(CrossroadTest, HornNoseTestTable) {
  Building* b = PlaceCrossroad(200);
  struct Case {
    const char* what;
    bool right;       // the crossing car's direction
    float gap;        // the other car's distance from the tested side, along x
    float dz;         // the other car's centre z minus the crossing car's
    bool near;
  } cases[] = {
      {"moving left, a car just beside", false, 1.0f, 0, true},
      {"moving left, too far aside", false, 1.9f, 0, false},
      {"moving left, touching", false, 0.0f, 0, false},
      {"moving left, beside but far along the street", false, 1.0f, 3.0f, false},
      {"moving left, overlapping the widened span's end", false, 1.0f, 1.6f, true},
      {"moving right, a car just beside", true, 1.0f, 0, true},
      {"moving right, too far aside", true, 2.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrossMovingObstacle* crossing = CarMoving(b, c.right);
    auto* horn = crossing->GetComponent<CrossCarFlash>();
    ASSERT_NE(horn, nullptr);
    horn->item = crossing;
    const glm::vec3 lo = crossing->GetBoxMin(), hi = crossing->GetBoxMax();
    // Centre of the other car along z. It is 2 long, so a dz of 1.6 makes it span 0.6 to 2.6 from
    // the crossing car's centre, and 3.0 makes it span 2.0 to 4.0.
    const float zc = (lo.z + hi.z) * 0.5f + c.dz;
    const glm::vec3 size(1.0f, 1.0f, 2.0f);  // a car along the street
    glm::vec3 otherMin, otherMax;
    // The gap is measured from the greater x side of a car moving left and from the lesser x side
    // of one moving right. In the second case the other car's width is taken off as well: a gap of
    // 1 puts its box from 2 to 1 units before that side.
    if (!c.right) {
      otherMin = {hi.x + c.gap, 0, zc - size.z / 2};
    } else {
      otherMin = {lo.x - c.gap - size.x, 0, zc - size.z / 2};
    }
    otherMax = otherMin + size;
    EXPECT_EQ(horn->IsNearCar(otherMin, otherMax), c.near);
  }
}

}  // namespace
}  // namespace game::testing
