#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/camera_follow.h"
#include "game/track/ramp.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

class RampsAndBoostersTest : public RaceFixture {
 protected:
  // A ramp piece on its own, optionally with a platform sibling after it.
  Ramp* MakeRamp(bool withPlatform) {
    engine::GameObject* obstacle = engine::GameObject::Create("RampObstacle");
    engine::GameObject* entry = engine::GameObject::Create("Entry", obstacle->transform());
    auto* r = entry->AddComponent<Ramp>();
    r->ini = true;
    if (withPlatform) {
      engine::GameObject* top = engine::GameObject::Create("Platform", obstacle->transform());
      top->transform()->SetPosition({5, 2, 500});  // far away: the car misses it
      top->AddComponent<Ramp>()->groundPlatform = true;
      r->Start();
    }
    return r;
  }
  // Puts the car in the air leaving the ramp and lets it land on the street.
  void JumpOff(Controller* c, Ramp* r) {
    glm::vec3 p = c->transform()->position();
    c->transform()->SetPosition({p.x, 2.0f, p.z});
    c->TriggerRampOut(r);
    for (int i = 0; i < 240 && c->IsRamp(); ++i) Frames(1);
  }
};

TEST_F(RampsAndBoostersTest, LandingBonusesGoToThePlayerOnly) {
  StartRun();
  attr->distance = 0;
  JumpOff(car, MakeRamp(false));
  EXPECT_FALSE(car->IsRamp());
  float afterRamp = attr->distance;
  EXPECT_GE(afterRamp, 50.0f);
  EXPECT_LT(afterRamp, 70.0f);  // the bonus plus the distance driven meanwhile

  attr->distance = 0;
  JumpOff(car, MakeRamp(true));  // a platform followed, but the car landed on the street
  EXPECT_GE(attr->distance, 100.0f);
  EXPECT_LT(attr->distance, 120.0f);

  // Leaving a fall edge while still on the ground pays nothing.
  attr->distance = 0;
  ObstacleFall fall;
  car->ObstacleFall(&fall);
  Frames(1);
  EXPECT_FALSE(car->obstacleFall);
  EXPECT_LT(attr->distance, 5.0f);

  // A police car flying off the same kind of ramp earns the player nothing.
  engine::GameObject* policeObject = engine::GameObject::Create("Police");
  policeObject->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2});
  auto* police = policeObject->AddComponent<ControllerEnemyRandom>();
  police->groundMask = layers::Mask(layers::Ground);
  police->updateAction = false;
  attr->distance = 0;
  police->TriggerRampOut(MakeRamp(false));
  Frames(1);
  EXPECT_LT(attr->distance, 5.0f);
}

TEST_F(RampsAndBoostersTest, CrashTumbleAppliesItsImpulseOnce) {
  StartRun();
  auto* body = carObject->GetComponent<engine::Rigidbody>();
  car->DisableUpdateAction();  // as in the crash routine: the script no longer drives the car
  car->hitDir = {0, 0, 1};
  car->transform()->SetPosition({0, 3, 10});  // in the air, clear of the street
  car->EnablePhysics();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(car->GetBoxCollider()->isTrigger());
  car->EnablePhysics();  // already tumbling: no second impulse
  engine::Physics::Simulate(0.001f);
  // One upward impulse of forceMag on a body of mass 1.
  EXPECT_NEAR(body->velocity().y, car->forceMag, 0.1f);
  car->DisablePhysics();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(car->GetBoxCollider()->isTrigger());
  EXPECT_FLOAT_EQ(car->forceMag, car->forceMagDefault);
}

TEST_F(RampsAndBoostersTest, NitroStacksTimeNotSpeed) {
  StartRun();
  float base = attr->speed;
  car->Sprint(7, 5);
  EXPECT_FLOAT_EQ(attr->speed, base + 7);
  Frames(60);
  car->Sprint(7, 5);
  EXPECT_FLOAT_EQ(attr->speed, base + 7);
  EXPECT_NEAR(car->sprintTime, 9.0f, 0.05f);
}

TEST_F(RampsAndBoostersTest, MagnetPickedUpAgainRestartsItsCountdown) {
  StartRun();
  car->Magnet(10);
  Frames(8 * 60);
  EXPECT_NEAR(car->magnetTime, 2.0f, 0.05f);
  car->Magnet(10);
  Frames(9 * 60);
  EXPECT_TRUE(car->IsMagnetActive());
  EXPECT_NEAR(car->boosterTime, 1.0f, 0.05f);
  Frames(61);
  EXPECT_FALSE(car->IsMagnetActive());
}

// Home during timed boosters: their countdowns stop with the run, so nothing of them may reach the
// next run (the booster bar shows while boosterTime > 0 and would stand full for good).
TEST_F(RampsAndBoostersTest, HomeEndsEveryTimedBoosterBeforeTheNextRun) {
  StartRun();
  car->Magnet(10);
  car->CoinMultiply(10);
  car->BillMultiply(10);
  car->Multiply(10);
  Frames(60);
  director->EndPlaying();
  StartRun();
  Frames(60);
  EXPECT_EQ(car->boosterTime, 0.0f);
  EXPECT_FALSE(car->IsMagnetActive());
  EXPECT_EQ(car->coinMultiplyTime, 0.0f);
  EXPECT_EQ(car->billMultiplyTime, 0.0f);
  EXPECT_EQ(car->scoreMultiplyTime, 0.0f);
  EXPECT_EQ(car->NumItemsWithTimeBarActive(), 0);
  director->EndPlaying();
}

TEST_F(RampsAndBoostersTest, AbsorbedHitUsesTheTimedShieldFirst) {
  StartRun();
  director->raceShieldHits = 1;
  car->StartShield();
  car->StartTemporaryShield(5);
  car->DecreaseShieldHits();
  EXPECT_EQ(car->shieldTime, 0.0f);
  EXPECT_EQ(director->raceShieldHits, 1);
  EXPECT_TRUE(car->IsShieldActive());
  car->DecreaseShieldHits();
  EXPECT_EQ(director->raceShieldHits, 0);
  EXPECT_FALSE(car->IsShieldActive());
}

TEST_F(RampsAndBoostersTest, CameraIntroEndsOnlyWhenLookingForwardAndShakesDoNotStack) {
  CameraFollow* follow = chase;
  engine::GameObject* camObject = follow->gameObject();
  camObject->transform()->SetPosition({0, 2.5f, -20});
  camObject->transform()->SetEulerAngles({0, 90, 0});  // looking sideways
  Frames(1);
  follow->Init(carObject->transform());
  attr->isPlaying = true;
  Frames(600);
  ASSERT_TRUE(follow->IsLookingForward());
  Frames(5);
  EXPECT_FALSE(follow->start);
  EXPECT_NEAR(camObject->transform()->position().z, carObject->transform()->position().z + follow->distance, 0.2f);

  follow->ActiveShake();
  Frames(6);
  follow->ActiveShake();  // a second shake within 0.2 s does not restart it
  Frames(10);             // 0.27 s after the first: one shake of 0.2 s is over
  EXPECT_FALSE(follow->shake);
}

}  // namespace
}  // namespace game::testing
