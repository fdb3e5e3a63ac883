// Ramp flights driven on the game's own street floors and ramp templates: the car climbs,
// flies, lands and falls exactly as in a run.
#include <algorithm>

#include "game/track/obstacle_type.h"
#include "game/track/ramp.h"
#include "tests/game/track/items_fixture.h"

namespace game::testing {
namespace {

// The frame time is the parameter: a window runs at whatever rate the machine gives.
class RampFlightTest : public ItemsFixture, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    // The street of a run: 32-unit floors in place of the fixture's long test box.
    engine::World::Get().DestroyNow(engine::GameObject::Find("Ground"));
    const engine::Template* floor = engine::Templates::Find("track/floor");
    ASSERT_NE(floor, nullptr);
    for (int i = -1; i < 8; ++i) engine::Instantiate(floor, {0, 0, 32.0f * static_cast<float>(i)});
    StartPlainRun();
  }

  // What one drive over a piece of street showed.
  struct Drive {
    bool flew = false;             // the parabolic flight ran
    float peakY = -1;              // highest car height during the flight
    float minRoofGap = 1e9f;       // box bottom above the platform while on it (negative: sunk in)
    bool landedOnTop = false;      // grounded higher than 1 unit (a roof)
    bool fell = false;             // the fall off an edge ran in the air
    std::vector<float> bonuses;    // score jumps of more than 20 in one frame
    float endY = 0;
  };

  // Drives straight ahead for `seconds` at `speed`, with no input.
  Drive DriveFor(float seconds, float speed) {
    Drive d;
    attr->speed = speed;
    const float dt = GetParam();
    for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
      const float before = attr->distance;
      Frames(1, dt);
      attr->speed = speed;  // the speed ramp would change the flight between cases
      // A bonus frame also drives its distance: keep the bonus (bonuses are 50 or 100).
      if (attr->distance - before > 20) d.bonuses.push_back(50 * std::floor((attr->distance - before) / 50));
      const float y = car->transform()->position().y;
      if (car->jumpedOffRamp && car->tParab > 0) {
        d.flew = true;
        d.peakY = std::max(d.peakY, y);
      }
      if (car->rampPlatformOut && car->isGrounded) d.minRoofGap = std::min(d.minRoofGap, car->GetBoxMin().y - 2.0f);
      if (car->isGrounded && car->groundHeight > 1.0f) d.landedOnTop = true;
      if (car->obstacleFall && car->tParab > 0) d.fell = true;
      if (attr->life <= 0) break;
    }
    d.endY = car->transform()->position().y;
    return d;
  }

  ObstacleType* Lay(const char* templateName, float z) {
    auto* item = Spawn<ObstacleType>(templateName);
    item->transform()->SetPosition({0, 0, z});
    return item;
  }
};

TEST_P(RampFlightTest, CarSitsOnTheStreet) {
  Frames(30, GetParam());
  EXPECT_TRUE(car->isGrounded);
  EXPECT_NEAR(car->GetBoxMin().y, 0.0f, 0.02f);
  EXPECT_NEAR(car->groundHeight, 0.0f, 0.02f);
}

TEST_P(RampFlightTest, PlainRampFliesAndLandsOnTheStreet) {
  for (float speed : {8.0f, 20.0f}) {
    SCOPED_TRACE(speed);
    SetUp();
    Lay("ramp", car->transform()->position().z + 12);
    Drive d = DriveFor(4, speed);
    EXPECT_TRUE(d.flew);
    EXPECT_GT(d.peakY, 1.6f);  // higher than the ramp's top, not levelled out on the slope
    EXPECT_EQ(d.bonuses, std::vector<float>{50});
    EXPECT_EQ(attr->life, 1);
    EXPECT_FALSE(car->IsRamp());
    EXPECT_NEAR(d.endY, 0.1f, 0.02f);
    TearDown();
  }
}

TEST_P(RampFlightTest, BusRampLandsOnTheRoofAndFliesOffTheFront) {
  for (float speed : {8.0f, 20.0f}) {
    SCOPED_TRACE(speed);
    SetUp();
    Lay("bus_ramp", car->transform()->position().z + 16);
    Drive d = DriveFor(5, speed);
    EXPECT_TRUE(d.flew);
    EXPECT_TRUE(d.landedOnTop);
    EXPECT_GT(d.minRoofGap, -0.03f);  // rides on the roof, not inside it
    EXPECT_LT(d.minRoofGap, 0.05f);
    EXPECT_EQ(d.bonuses, std::vector<float>{100});
    EXPECT_EQ(attr->life, 1);
    EXPECT_NEAR(d.endY, 0.1f, 0.02f);
    TearDown();
  }
}

TEST_P(RampFlightTest, RampOntoContainersFallsOffTheFarEdge) {
  // As laid in the street data: the ramp's top one unit before a row of three containers, long
  // enough that a car at full speed still comes down on a roof.
  for (float speed : {8.0f, 14.0f, 20.0f}) {
    SCOPED_TRACE(speed);
    SetUp();
    const float z = car->transform()->position().z + 12;
    Lay("ramp", z);
    for (int i = 1; i <= 3; ++i) Lay("container", z + 7.0f * static_cast<float>(i));
    Drive d = DriveFor(6, speed);
    EXPECT_TRUE(d.flew);
    EXPECT_TRUE(d.landedOnTop);
    EXPECT_TRUE(d.fell);
    EXPECT_EQ(d.bonuses, (std::vector<float>{50, 100}));  // the ramp landing on a roof, then the fall
    EXPECT_EQ(attr->life, 1);
    EXPECT_NEAR(d.endY, 0.1f, 0.02f);
    TearDown();
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RampFlightTest, ::testing::Values(1.0f / 60.0f, 1.0f / 20.0f, 1.0f / 144.0f));

}  // namespace
}  // namespace game::testing
