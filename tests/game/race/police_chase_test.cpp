#include <vector>

#include <string>

#include "engine/input/input.h"
#include "engine/render/lens_flare.h"
#include "game/race/player_police_siren.h"
#include "tests/game/race/police_fixture.h"

namespace game::testing {
namespace {

using Position = Controller::Position;

class PoliceChaseTest : public PoliceFixture {
 protected:
  ControllerEnemyFollow* chaser() const { return pool->followerEnemy; }
  void Tap(engine::Key key) {
    engine::Input::FeedKey(key, true);
    Frames(1);
    engine::Input::FeedKey(key, false);
  }
  // Starts a run with the chaser where the intro leaves it: behind the getaway car.
  void StartChasedRun() {
    chaser()->gameObject()->SetActive(true);
    chaser()->transform()->SetPosition({0, 0, PlayerZ() - 8});
    StartRun();
  }
  template <typename Pred>
  bool FramesUntil(Pred done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
};

TEST_F(PoliceChaseTest, ReplaysThePlayersLaneChangesWhereThePlayerMadeThem) {
  StartChasedRun();
  ASSERT_TRUE(chaser()->running);
  // Not chasing: a lane change is not queued.
  chaser()->running = false;
  chaser()->PushInput(Controller::DirectionInput::Left);
  EXPECT_TRUE(chaser()->input.empty());
  chaser()->running = true;

  // Once it follows at its distance, the player goes right, then back to the middle.
  ASSERT_TRUE(FramesUntil([&] { return !chaser()->reachingPlayer; }, 600));
  std::vector<float> madeAt;
  Tap(engine::Key::D);
  madeAt.push_back(chaser()->inputPos.back());
  Frames(20);
  Tap(engine::Key::A);
  madeAt.push_back(chaser()->inputPos.back());
  ASSERT_EQ(chaser()->input.size(), 2u);

  std::vector<Position> lanes = {Position::Right, Position::Middle};
  for (size_t i = 0; i < lanes.size(); ++i) {
    SCOPED_TRACE(i);
    Position before = chaser()->positionStand;
    ASSERT_TRUE(FramesUntil([&] { return chaser()->positionStand != before; }, 300));
    EXPECT_EQ(chaser()->positionStand, lanes[i]);
    const float z = chaser()->transform()->position().z;
    EXPECT_GE(z, madeAt[i]);
    EXPECT_LT(z, madeAt[i] + attr->speed / 60 + 0.2f);  // within a frame's travel
  }
  EXPECT_TRUE(chaser()->input.empty());
  // It follows four units behind, the player's speed.
  EXPECT_NEAR(PlayerZ() - chaser()->transform()->position().z, director->enemyFollowDistance, 0.3f);
}

TEST_F(PoliceChaseTest, SideHitSendsTheChaserWhoseDropBackGivesTheHealthBack) {
  StartChasedRun();
  // The opening window: health 1 of 2 until the chaser has dropped back.
  ASSERT_TRUE(FramesUntil([&] { return chaser()->stoping; }, 60 * 11));
  EXPECT_EQ(attr->sideHit, 1);
  ASSERT_TRUE(FramesUntil([&] { return !chaser()->running; }, 600));
  EXPECT_EQ(attr->sideHit, attr->sideHitMax);

  // A side hit: the chaser rejoins level with the camera and closes in.
  const float speedBefore = attr->speed;
  attr->sideHit -= 1;
  attr->speed -= director->speedLessSideHit;
  attr->StartSideHitCounter(director->speedLessSideHit, false);
  Frames(5);
  ASSERT_TRUE(chaser()->running);
  EXPECT_NEAR(chaser()->transform()->position().z, PlayerZ() + chase->distance, 0.5f);
  EXPECT_EQ(chaser()->positionStand, car->positionStand);

  // Through the 20 s window the health stays down; its end sends the chaser back, and only
  // the chaser's drop-back fills the health again and gives the speed back.
  ASSERT_TRUE(FramesUntil([&] { return chaser()->stoping; }, 60 * 21));
  EXPECT_GT(director->raceTime, 10 + 20.0f);
  EXPECT_EQ(attr->sideHit, 1);
  ASSERT_TRUE(FramesUntil([&] { return !chaser()->running; }, 600));
  EXPECT_EQ(attr->sideHit, attr->sideHitMax);
  EXPECT_NEAR(attr->speed, speedBefore, 1e-3f);
}

TEST_F(PoliceChaseTest, RammedPoliceCarPaysOnceOrTwiceOnNitro) {
  struct Case {
    const char* what;
    bool nitro;
    int coins;
    bool tumbles;
  };
  for (const Case& c : {Case{"side ram", false, 20, true}, Case{"side ram on nitro", true, 40, false}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ScriptedRandom* script = Script();
    script->ints = [](int a, int b) { return b == 3 ? 0 : a; };  // the right lane
    StartRun();
    director->newEnemyOdds = 0;
    director->enemyStayTime = 0;  // a caught-up car keeps pace beside the player
    director->InitEnemyRandom();
    director->enemyRandInitialized = true;
    ControllerEnemyRandom* police = director->enemyRandom[0];
    ASSERT_TRUE(police->Run());
    police->giveCoin.clear();  // the thrown props are not the reward
    ASSERT_TRUE(FramesUntil([&] { return !police->reachingPlayer; }, 60 * 30));
    const int coinsBefore = attr->coin;
    if (c.nitro) director->player->Sprint(7, 30);
    Tap(engine::Key::D);
    ASSERT_TRUE(FramesUntil([&] { return !police->running; }, 60));
    Frames(30);  // contacts that go on must not pay again
    EXPECT_TRUE(police->stopByPlayer);
    EXPECT_EQ(attr->coin - coinsBefore, c.coins);
    EXPECT_EQ(police->PhysicsEnabled(), c.tumbles);
    EXPECT_GT(attr->life, 0);
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The roof flares: blue up and down, then red, 8 steps of 1/60 s a cycle at 60 and 30 fps.
TEST_F(PoliceChaseTest, SirenFlaresFlashBlueThenRedInEightSixtiethsOfASecond) {
  for (float dt : {1.0f / 60, 1.0f / 30}) {
    SCOPED_TRACE(dt);
    TearDown();
    SetUp();
    StartChasedRun();
    auto* siren = chaser()->GetComponentInChildren<PlayerPoliceSiren>();
    ASSERT_NE(siren, nullptr);
    ASSERT_NE(siren->blueFlare, nullptr);
    // Sampled every 1/30 s: blue lit, both dark, red lit, both dark, and again.
    std::string seen;
    for (int i = 0; i < 16; ++i) {
      Frames(dt < 0.02f ? 2 : 1, dt);
      seen += siren->blueFlare->brightness > 0 ? 'B' : siren->redFlare->brightness > 0 ? 'R' : '-';
    }
    const std::string cycles = "B-R-B-R-B-R-B-R-B-R-";  // in whatever phase the run left it
    EXPECT_NE(cycles.find(seen), std::string::npos) << seen;
  }
}

}  // namespace
}  // namespace game::testing
