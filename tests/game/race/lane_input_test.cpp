/*
 * Feeds raw mouse and key events into a running race and checks what the car makes of them: lane
 * changes, nitro spending and the return after a side hit. The mouse helpers feed an event and
 * then step one frame, while the tests convert seconds to frames with the parameter's frame
 * length, so a wait lasts about equally long at each rate. Results are read from the car's lane
 * and x position and from the director's charge count.
 */
#include <cmath>

#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

using engine::Input;

// The same input rules must hold at a smooth and at a choppy frame rate.
class LaneInputTest : public RaceFixture, public ::testing::WithParamInterface<float> {
 protected:
  float dt() const { return GetParam(); }
  void Step(int n = 1) { Frames(n, dt()); }
  void Press(glm::vec2 p) {
    Input::FeedMouseButton(0, true, p);
    Step();
  }
  void Release(glm::vec2 p) {
    Input::FeedMouseButton(0, false, p);
    Step();
  }
  void Click(glm::vec2 p) {
    Press(p);
    Release(p);
  }
  float CarX() const { return car->transform()->position().x; }
};

TEST_P(LaneInputTest, FastSwipeChangesLaneSlowDragDoesNot) {
  StartRun();
  Press({500, 300});
  Input::FeedMouseMove({600, 300});
  Step();
  Release({600, 300});
  EXPECT_EQ(car->GetPositionStand(), Controller::Position::Right);
  Step(static_cast<int>(1.0f / dt()));
  EXPECT_NEAR(CarX(), 1.8f, 1e-4);

  // The same 100 pixels as the swipe, but spread over ten frames of 10 pixels. Had the leftward
  // drag counted, the car would have gone from Right to Middle.
  Press({500, 300});
  for (int i = 1; i <= 10; ++i) {
    Input::FeedMouseMove({500.0f - 10.0f * static_cast<float>(i), 300});
    Step();
  }
  Release({400, 300});
  EXPECT_EQ(car->GetPositionStand(), Controller::Position::Right);
}

TEST_P(LaneInputTest, KeysChangeOneLanePerPressAndArriveOnTheCentre) {
  StartRun();
  Input::FeedKey(engine::Key::A, true);
  Step();
  Input::FeedKey(engine::Key::A, false);
  Step(static_cast<int>(1.0f / dt()));
  EXPECT_EQ(car->GetPositionStand(), Controller::Position::Left);
  EXPECT_NEAR(CarX(), -1.8f, 1e-4);  // a long frame must not overshoot the lane
  Input::FeedKey(engine::Key::D, true);
  Step();
  Input::FeedKey(engine::Key::D, false);
  Step(static_cast<int>(1.0f / dt()));
  EXPECT_NEAR(CarX(), 0.0f, 1e-4);
}

// A key pressed and released between two frames still counts, however short the frame.
TEST_P(LaneInputTest, KeyTappedWithinOneFrameStillActs) {
  StartRun();
  // Both edges arrive before a frame runs, so by then the key is already up; looking only at
  // whether it is held would miss the tap.
  Input::FeedKey(engine::Key::Left, true);
  Input::FeedKey(engine::Key::Left, false);
  Step(static_cast<int>(1.0f / dt()));
  EXPECT_NEAR(CarX(), -1.8f, 1e-4);
  Input::FeedKey(engine::Key::D, true);
  Input::FeedKey(engine::Key::D, false);
  Step(static_cast<int>(1.0f / dt()));
  EXPECT_NEAR(CarX(), 0.0f, 1e-4);
  // Sprint is cleared and one charge loaded, so both checks below depend on this tap alone.
  car->sprintTime = 0;
  director->raceTapTurbo = 1;
  Input::FeedKey(engine::Key::Q, true);
  Input::FeedKey(engine::Key::Q, false);
  Step();
  EXPECT_EQ(director->raceTapTurbo, 0);
  EXPECT_TRUE(car->IsSprintActive());
}

TEST_P(LaneInputTest, DoubleTapSpendsANitroChargeOnlyWhenCloseInTimeAndPlace) {
  struct Case {
    float gapSeconds;
    float gapPixels;
    bool fires;
  };
  // The second and third cases each change one value of the first, so a refusal can be put down to
  // time or to distance alone.
  const Case cases[] = {{0.2f, 30, true}, {0.4f, 30, false}, {0.2f, 60, false}};
  StartRun();
  for (const Case& c : cases) {
    car->sprintTime = 0;
    director->raceTapTurbo = 1;
    Step(static_cast<int>(0.5f / dt()) + 1);  // forget earlier taps
    Click({300, 300});
    // The first click already takes two frames, press and release, and these count toward the
    // press-to-press gap. At 60 fps 0.2 s is 12 frames, so 10 are waited; at 8 fps it rounds to 2,
    // so none are.
    int wait = std::max(0, static_cast<int>(std::lround(c.gapSeconds / dt())) - 2);
    Step(wait);
    Click({300 + c.gapPixels, 300});
    EXPECT_EQ(director->raceTapTurbo, c.fires ? 0 : 1) << c.gapSeconds << " s, " << c.gapPixels << " px";
    EXPECT_EQ(car->IsSprintActive(), c.fires);
  }
}

TEST_P(LaneInputTest, SideHitSendsTheCarBackToItsLane) {
  StartRun();
  Input::FeedKey(engine::Key::D, true);
  Step();
  Input::FeedKey(engine::Key::D, false);
  while (CarX() < 0.9f) Step();
  // The car is at least 0.9 across, half of the 1.8 between lane centres, so the hit catches it
  // mid-change and it must turn back.
  car->sideHit = true;
  Step();
  EXPECT_EQ(car->GetPositionStand(), Controller::Position::Middle);
  Step(static_cast<int>(1.0f / dt()));
  EXPECT_NEAR(CarX(), 0.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LaneInputTest, ::testing::Values(1.0f / 60.0f, 1.0f / 15.0f, 1.0f / 8.0f));

}  // namespace
}  // namespace game::testing
