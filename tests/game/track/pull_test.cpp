#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "game/core/timer_manager.h"
#include "game/race/controller.h"
#include "game/track/pull.h"
#include "game/track/pull_object.h"
#include "tests/game/running_race.h"

namespace game {
namespace {

using testing::RaceState;

// A pool of boxes seen by one camera at the origin looking down +z (100 units deep), a timer
// manager and a stand-in race with a player car at z 0.
class PullTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Renderer::Install(engine::Renderer::Backend::Null);
    race = std::make_unique<testing::RunningRace>();
    engine::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
    engine::GameObject* cam = engine::GameObject::Create("cam");
    cam->AddComponent<engine::Camera>()->farClipPlane = 100.0f;
    engine::GameObject* carObject = engine::GameObject::Create("car");
    carObject->SetActive(false);  // only its place matters
    race->director->player = carObject->AddComponent<Controller>();
    barrel = engine::Templates::Register("PullTestBarrel", [] {
      engine::GameObject* root = engine::GameObject::Create("PullTestBarrel");
      root->transform()->SetPosition({0, 0, 50});
      root->AddComponent<engine::MeshRenderer>(engine::Mesh::Box());
      return root;
    });
  }
  void TearDown() override {
    race.reset();
    engine::World::Get().Reset();
    engine::Renderer::Uninstall();
  }

  Pull* MakePool(int initialSize, bool holderActive = true) {
    engine::GameObject* holder = engine::GameObject::Create("Launcher");
    holder->SetActive(false);
    Pull* pool = holder->AddComponent<Pull>();
    pool->template_ = barrel;
    pool->pullInitialSize = initialSize;
    if (holderActive) holder->SetActive(true);
    return pool;
  }
  // What a launcher does: take a copy, place it and activate it.
  static engine::GameObject* HandOut(Pull* pool, float z = 10) {
    engine::GameObject* copy = pool->GetAvailableObject();
    EXPECT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    copy->transform()->SetPosition({0, 0, z});
    copy->SetActive(true);
    return copy;
  }
  static void Frames(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(dt);
  }
  static void MoveOutOfView(engine::GameObject* copy) { copy->transform()->SetPosition({0, 0, 200}); }

  std::unique_ptr<testing::RunningRace> race;
  const engine::Template* barrel = nullptr;
};

TEST_F(PullTest, HandsOutTheFirstFreeCopyInOrderOfCreationAndGrowsOnlyWhenAllAreInUse) {
  Pull* pool = MakePool(2);
  ASSERT_EQ(pool->pull.size(), 2u);
  for (auto& copy : pool->pull) EXPECT_FALSE(copy->gameObject()->activeSelf());

  engine::GameObject* a = HandOut(pool);
  engine::GameObject* b = HandOut(pool);
  engine::GameObject* c = HandOut(pool);  // all in use: one more
  EXPECT_EQ(a, pool->pull[0]->gameObject());
  EXPECT_EQ(b, pool->pull[1]->gameObject());
  EXPECT_EQ(c, pool->pull[2]->gameObject());

  pool->pull[2]->RaiseBecameInvisibleEvent();
  pool->pull[0]->RaiseBecameInvisibleEvent();
  pool->pull[0]->RaiseBecameInvisibleEvent();  // freeing a free copy changes nothing
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(HandOut(pool), a);  // first freed in creation order, not last freed
  EXPECT_EQ(HandOut(pool), c);
  engine::GameObject* d = HandOut(pool);
  ASSERT_EQ(pool->pull.size(), 4u);
  EXPECT_EQ(d, pool->pull[3]->gameObject());
}

TEST_F(PullTest, WorksBeforeItsFirstFrameAndFromNothing) {
  Pull* idle = MakePool(2, /*holderActive=*/false);  // a launcher on a boss not shown yet
  engine::GameObject* first = HandOut(idle);
  EXPECT_EQ(idle->pull.size(), 2u);
  EXPECT_EQ(first, idle->pull[0]->gameObject());

  Pull* empty = MakePool(0);
  EXPECT_TRUE(empty->pull.empty());
  engine::GameObject* one = HandOut(empty);
  EXPECT_EQ(empty->pull.size(), 1u);
  empty->pull[0]->RaiseBecameInvisibleEvent();
  EXPECT_EQ(HandOut(empty), one);
  EXPECT_EQ(empty->pull.size(), 1u);
}

TEST_F(PullTest, EveryRunStartReviveAndEndTakesAllCopiesBack) {
  Pull* pool = MakePool(0);
  engine::Event<>* events[] = {&race->director->OnPlay, &race->director->OnPlayerUsedSaveMe,
                               &race->director->OnGameFinished};
  for (engine::Event<>* event : events) {
    engine::GameObject* a = HandOut(pool);
    engine::GameObject* b = HandOut(pool);
    event->Raise();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
  }
  EXPECT_EQ(pool->pull.size(), 2u);
}

TEST_F(PullTest, TakenBackMoreThanFiveUnitsBehindTheCar) {
  Pull* pool = MakePool(0);
  engine::GameObject* copy = HandOut(pool, 10);
  engine::Transform* car = race->director->player->transform();
  car->SetPosition({0, 0, 15});  // exactly 5 behind: kept
  Frames(2, 0.02f);
  EXPECT_TRUE(copy->activeSelf());
  car->SetPosition({0, 0, 15.1f});
  Frames(2, 0.02f);
  EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PullTest, TakenBackAfterTwoSecondsOfRunningOutOfView) {
  Pull* pool = MakePool(0);
  engine::GameObject* copy = HandOut(pool);
  Frames(1);
  MoveOutOfView(copy);
  Frames(1);  // now unseen: the count-down starts
  race->Set(RaceState::Paused);
  Frames(12);
  race->Set(RaceState::Running);
  Frames(7);
  EXPECT_TRUE(copy->activeSelf());
  Frames(1);
  EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PullTest, CountDownDoesNotOutliveTheTimeOutOfView) {
  Pull* pool = MakePool(0);
  engine::GameObject* copy = HandOut(pool);
  Frames(1);
  MoveOutOfView(copy);
  Frames(4);  // 1 s of the 2 s count-down
  // Taken back at a run start and handed out again where no camera sees it yet (a boss far
  // ahead): the old count-down, 1 s from its end, must not free it.
  race->director->OnPlay.Raise();
  EXPECT_EQ(HandOut(pool, 200), copy);
  Frames(6);
  EXPECT_TRUE(copy->activeSelf());

  // Seen again before the count-down ends: it stays.
  copy->transform()->SetPosition({0, 0, 10});
  Frames(1);
  MoveOutOfView(copy);
  Frames(4);
  copy->transform()->SetPosition({0, 0, 10});
  Frames(12);
  EXPECT_TRUE(copy->activeSelf());
}

}  // namespace
}  // namespace game
