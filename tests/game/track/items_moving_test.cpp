/*
 * Checks the items that move by themselves: cars driving along the road, objects and coin bags
 * dropping from above, and loose boxes knocked aside. The schedule tests set director->raceTime by
 * hand and place the item again for each second, while the motion tests let frames run and compare
 * positions. Speed tests that need real variety remove the scripted random source and seed the
 * engine's generator. Where a loop needs a clean scene for each case, it calls SetUp and TearDown
 * itself; SetUp also installs a new ItemsRandom, so draws have to be scripted after it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/core/sound_manager.h"
#include "game/race/controller_enemy_random.h"
#include "game/screens/gui_controller.h"
#include "game/track/moving_obstacle.h"
#include "game/track/vertical_obstacle.h"
#include "tests/game/track/items_fixture.h"

namespace game::testing {
namespace {

class ItemsMovingTest : public ItemsFixture {
 protected:
  float CarZ() const { return car->transform()->position().z; }
  // Puts an item in the right lane, `ahead` units in front of the car, and places it.
  template <typename T>
  T* PlaceAhead(T* item, float ahead, float x = 1.8f) {
    // Disable comes first so that Enable counts as a new placement. Scheduled items decide in
    // Enable whether to show, so the position and the race clock must be set before it. The
    // default x keeps the item out of the car's middle lane.
    item->Disable();
    item->transform()->SetPosition({x, 0, CarZ() + ahead});
    item->Enable();
    return item;
  }
};

TEST_F(ItemsMovingTest, MovingCarSpeedIsDrawnWithinItsRangeAndKeepsItsSign) {
  // The scripted source would answer every draw with the range's minimum; a fixed seed gives
  // varied but repeatable speeds instead.
  engine::Random::SetSource(nullptr);
  engine::Random::InitState(11);
  struct Case {
    // lo and hi are in numeric order, so for the negative top speed the fastest value, -4, is lo.
    float top, lo, hi;
  } cases[] = {{6, 1.5f, 6}, {-4, -4, -1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    float seenLo = 1e9f, seenHi = -1e9f;
    for (int i = 0; i < 300; ++i) {
      const float v = MovingObstacle::DrawSpeed(c.top, 0);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    EXPECT_GE(seenLo, c.lo);
    EXPECT_LE(seenHi, c.hi);
    // The whole range is used, not a corner of it.
    EXPECT_LT(seenLo, c.lo + 0.3f);
    // With 300 draws both ends must be approached: for top 6 the extremes have to lie below 1.8
    // and above 5.7, for top -4 below -3.7 and above -1.8.
    EXPECT_GT(seenHi, c.hi - 0.3f);
  }
  EXPECT_EQ(MovingObstacle::DrawSpeed(0, 2.5f), 2.5f);  // a car without a top speed keeps its own
}

TEST_F(ItemsMovingTest, MovingCarsDriveAwayFromOrTowardThePlayerOnceTheRunIsOn) {
  engine::Random::SetSource(nullptr);
  engine::Random::InitState(5);
  for (const char* name : {"car_forward", "car_oncoming"}) {
    SCOPED_TRACE(name);
    auto* moving = Spawn<MovingObstacle>(name);
    moving->transform()->SetPosition({1.8f, 0, 60});
    moving->Enable();
    // Frames pass before the run starts to show that an enabled car still holds its place.
    Frames(20);
    EXPECT_FALSE(moving->movingItem) << "parked until the run starts";
    EXPECT_EQ(moving->transform()->position().z, 60);
    StartPlainRun();
    ASSERT_TRUE(moving->movingItem);
    const float z0 = moving->transform()->position().z;
    Frames(60);
    const float dz = moving->transform()->position().z - z0;
    EXPECT_NEAR(dz, moving->randSpeed, 0.05f) << "one second at its drawn speed";
    // The sign of speedMove gives the direction: a forward car gains at least 1.5 in the second,
    // an oncoming one loses at least as much, with 0.05 allowed for frame steps.
    if (moving->speedMove > 0)
      EXPECT_GE(dz, 1.5f - 0.05f);
    else
      EXPECT_LE(dz, -1.5f + 0.05f);
    // The second car needs a scene whose run has not started yet. SetUp puts the scripted source
    // back, so it has to be removed again.
    TearDown();
    SetUp();
    engine::Random::SetSource(nullptr);
  }
}

TEST_F(ItemsMovingTest, MovingCarStopsAgainstObstaclesButNotPickups) {
  struct Case {
    const char* other;
    bool stops;
  } cases[] = {{"barricade", true}, {"cones", true}, {"coin", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    SetUp();
    StartPlainRun();
    auto* moving = PlaceAhead(Spawn<MovingObstacle>("car_forward"), 30);  // drives at 1.5 (lowest draw)
    Item* other = PlaceAhead(Spawn<Item>(c.other), 32.5f);
    // The gap is about 2.5 units, and 180 frames at 1.5 per second cover 4.5, so the car surely
    // reaches the other item.
    Frames(180);
    EXPECT_EQ(moving->movingItem, !c.stops);
    if (c.stops) EXPECT_LT(moving->transform()->position().z, other->transform()->position().z);
    TearDown();
  }
}

// Places the same object once per second of race time. It shows at 60, 76, 92 and so on up to 172,
// because 16 is the first whole second past a 15 s wait; from 181 on it shows each time.
TEST_F(ItemsMovingTest, FallingObstacleScheduleOnASteppedRaceClock) {
  StartPlainRun();
  auto* safe = Spawn<VerticalObstacle>("falling_safe");
  std::vector<int> shown;
  for (int t = 0; t <= 200; ++t) {
    director->raceTime = static_cast<float>(t);
    PlaceAhead(safe, 80);
    if (safe->itemActive) shown.push_back(t);
    EXPECT_EQ(safe->gameObject()->activeSelf(), safe->itemActive);
    // Without this the object would stay placed, and the next second would not be a new decision.
    safe->Disable();
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 60) << "nothing before a minute of race";
  std::vector<int> gaps;
  // Starts at 1 because a gap needs an earlier showing, and stops at 180 because later showings
  // follow each other every second.
  for (size_t i = 1; i < shown.size() && shown[i] <= 180; ++i) gaps.push_back(shown[i] - shown[i - 1]);
  for (int gap : gaps) EXPECT_EQ(gap, 16) << "more than 15 s apart, checked each second";
  for (int t = 181; t <= 200; ++t)
    EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << "every placement after 180 s: " << t;
}

TEST_F(ItemsMovingTest, FallingObstacleWaitsAt50UntilTheCarIsNearThenLandsWithItsMark) {
  SoundManager* sounds = SoundManager::Create();
  StartPlainRun();
  // Past the first minute, so the placement is allowed to show.
  director->raceTime = 100;
  auto* safe = PlaceAhead(Spawn<VerticalObstacle>("falling_safe"), 90);
  ASSERT_TRUE(safe->itemActive);
  EXPECT_EQ(safe->transform()->position().y, kVerticalDropHeight);
  Frames(30);
  EXPECT_EQ(safe->transform()->position().y, kVerticalDropHeight) << "still more than 45 ahead";
  ASSERT_TRUE(safe->particlesVerticalFalling && safe->particlesVerticalFalling->activeSelf());
  // Moved by hand to just inside the 45 units that start the fall, at the drop height, so that a
  // single frame must already lower it.
  safe->transform()->SetPosition({1.8f, kVerticalDropHeight, CarZ() + 44});
  Frames(1);
  EXPECT_LT(safe->transform()->position().y, kVerticalDropHeight);
  // The limit of 600 frames ends the loop even if the object never lands; the next check then
  // fails instead of the test hanging.
  for (int i = 0; i < 600 && safe->verticalMovingItem; ++i) Frames(1);
  EXPECT_FALSE(safe->verticalMovingItem);
  EXPECT_EQ(safe->transform()->position().y, 0);
  ASSERT_TRUE(safe->textureVerticalCrashing);
  EXPECT_TRUE(safe->textureVerticalCrashing->activeSelf());
  EXPECT_NEAR(safe->textureVerticalCrashing->transform()->position().y, 0.01f, 1e-4f);
  EXPECT_TRUE(sounds->audioLibrary["ObstacleFallingCrash"]->IsPlaying());
  EXPECT_FALSE(sounds->audioLibrary["ObstacleFalling"]->IsPlaying());
}

TEST_F(ItemsMovingTest, CoinBagDropsFrom70SecondsAMinuteApartAndCountsDouble) {
  StartPlainRun();
  auto* bag = Spawn<VerticalCoins>("coin_bag");
  std::vector<int> shown;
  for (int t = 0; t <= 200; ++t) {
    director->raceTime = static_cast<float>(t);
    PlaceAhead(bag, 80);
    if (bag->itemActive) shown.push_back(t);
    bag->Disable();
  }
  // The wait must be more than 60 s, so on whole seconds each showing comes 61 after the last: 70,
  // 131, 192.
  EXPECT_EQ(shown, (std::vector<int>{70, 131, 192}));

  struct Case {
    int multiplier;
    bool byPlayer;
    int coins;
    const char* text;
  } cases[] = {{1, true, 20, "COINS\n+20"}, {2, true, 40, "COINS\n+40"}, {2, false, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    director->coinMultiplyValue = c.multiplier;
    // Cleared for each case, so that the police case cannot pass or fail on the text left by the
    // previous one.
    GUIController::Instance()->lastText.clear();
    director->raceTime = 1000;
    // With the clock at 1000 and the last drop at 0, the minute's wait is over and the bag shows
    // in every case.
    director->verticalCoinsTime = 0;
    PlaceAhead(bag, 80);
    // The value 10 counts double: 20 coins at multiplier 1, 40 at multiplier 2. A police car
    // taking the bag gives no coins and no text.
    ASSERT_EQ(bag->itemValue, 10);
    const int before = attr->coin;
    ControllerEnemyRandom* police = engine::GameObject::Create("Police")->AddComponent<ControllerEnemyRandom>();
    bag->ItemGet(c.byPlayer ? car : police);
    EXPECT_EQ(attr->coin - before, c.coins);
    EXPECT_EQ(GUIController::Instance()->lastText, c.text);
    bag->Disable();
  }
}

TEST_F(ItemsMovingTest, LooseObjectIsKnockedOnceASecondToARandomSideWhenHitHeadOn) {
  struct Case {
    int draw;
    float side;
  } cases[] = {{0, 1}, {1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    SetUp();
    StartPlainRun();
    auto* boxes = Spawn<Throw>("loose_boxes");
    Frames(60);  // the engine clock past the first second: nothing was thrown yet
    PlaceAhead(boxes, 2, 0);
    // Scripted right before the hit, so that nothing earlier can use up the draw: 0 sends the
    // boxes toward positive x, 1 toward negative x.
    random->ints = {c.draw};
    boxes->ItemGet(car);
    ASSERT_TRUE(boxes->clon);
    // Multiplying by the expected side lets one comparison serve both directions.
    EXPECT_GT(boxes->throwDir.x * c.side, 0);
    EXPECT_EQ(attr->life, 1) << "a loose object never hurts";
    engine::GameObject* first = boxes->clon.get();
    // No frame has run since the first hit, so the same copy must still be there; a second knock
    // would have replaced it.
    boxes->ItemGet(car);
    EXPECT_EQ(boxes->clon.get(), first) << "not knocked twice within a second";
    TearDown();
  }
}

}  // namespace
}  // namespace game::testing
