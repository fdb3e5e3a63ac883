// The car's shared effects: the pool and its hand-over at run start, timed bursts and crash
// sequences on a stepped clock, and coins keeping clear of the chase camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/content/effects/character_effects.h"
#include "game/track/character_particles_controller.h"
#include "game/track/character_particles_pool.h"
#include "game/track/collectables.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

using Timed = CharacterParticlesController::Timed;
// Fixed step for the timed tests, so that a duration can be checked as a frame count: 0.5 s is 30
// steps.
constexpr float kDt = 1.0f / 60.0f;

// Builds the pool and a car of its own on top of the race fixture. The tests look at one effect
// from two sides: fx, on the car, switches it on and times it, while the pool owns the object
// whose parent, position and active flag are checked.
class CharacterEffectsTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    // The pool comes first in the play scene: the car taken for these tests is made after it.
    pool = BuildCharacterParticlesPool()->GetComponent<CharacterParticlesPool>();
    // The fixture's car gives way to a new one. carObject, car and the shop's playerObject are all
    // pointed at the new car, because any of them left behind would still refer to the destroyed
    // one.
    carObject->SetActive(false);
    engine::Destroy(carObject);
    carObject = engine::Instantiate(engine::Templates::Get("Vehicles/Sedan"), {0, 0.1f, 0});
    car = carObject->GetComponent<Controller>();
    car->keyInput = true;
    ShopCharacter::instance()->playerObject = carObject;
    fx = carObject->GetComponentInChildren<CharacterParticlesController>(true);
    Frames(1);
  }
  // Looks at the effect's own flag and not at its parents', and counts a null effect as off.
  bool On(engine::GameObject* effect) const { return effect && effect->activeSelf(); }
  // Needs an object that has a parent, since the parent transform is dereferenced at once.
  engine::GameObject* Parent(engine::GameObject* o) const { return o->transform()->parent()->gameObject(); }
  // Frames until the effect goes off (a cap far past any duration).
  int FramesUntilOff(engine::GameObject* effect) {
    // An effect that is already off gives 0. The cap of 600 frames is 10 s at kDt, so an effect
    // that never ends fails the caller's comparison instead of hanging the test.
    int n = 0;
    while (On(effect) && n < 600) Frames(1, kDt), ++n;
    return n;
  }
  // The effects that hang directly under the pool while no run uses them. The second landing puff
  // and the car crash text are left out because they are children of other effects and would fail
  // the parent checks made over this list.
  std::vector<engine::GameObject*> Everything() const {
    return {pool->StartNitro(), pool->Nitro(), pool->SidecrashObstacle(), pool->SidecrashCar(), pool->CrashNitro(),
            pool->Coin(), pool->Bill(), pool->BillFall(), pool->Item(), pool->FallRamp(), pool->InitialSkid(),
            pool->Shield(), pool->CoinBag(), pool->EnemyHitCoins(), pool->EnemyXlHitCoins(), pool->EnemyCoin(),
            pool->BrokenShield(), pool->TemporaryShield(), pool->Magnet(), pool->Abracadabra()};
  }

  CharacterParticlesPool* pool = nullptr;
  CharacterParticlesController* fx = nullptr;
};

TEST_F(CharacterEffectsTest, PoolMakesEveryEffectOnceOffAndFindsItsChildren) {
  ASSERT_NE(fx, nullptr);
  for (engine::GameObject* e : Everything()) {
    // Fatal, because the checks below read the effect's name and parent.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Parent(e), pool->gameObject()) << e->name();
    EXPECT_FALSE(e->activeSelf()) << e->name();
  }
  EXPECT_EQ(Parent(pool->FallRampSecond()), pool->FallRamp());
  EXPECT_EQ(Parent(pool->SidecrashCarText()), pool->SidecrashCar());
  EXPECT_EQ(pool->SidecrashCarText()->tag(), "ParticleChild");
  EXPECT_EQ(pool->nitroFires.size(), 2u);
  EXPECT_GT(fx->crashNitroDuration, fx->coinDuration);  // read from the effects, not the defaults
}

TEST_F(CharacterEffectsTest, RunStartLendsTheSetToTheCarAndResetTakesItBack) {
  const glm::quat ownRotation = pool->EnemyHitCoins()->transform()->localRotation();
  // A wrong scale is set on purpose: only a hand-over that resets it can pass the check for 1
  // below.
  pool->EnemyHitCoins()->transform()->SetLocalScale(glm::vec3(3.0f));
  StartRun();
  const std::pair<engine::GameObject*, engine::GameObject*> placed[] = {
      {pool->Nitro(), fx->nitroPosition.get()},         {pool->Coin(), fx->coinPosition.get()},
      {pool->FallRamp(), fx->fallRampPosition.get()},   {pool->Shield(), fx->shieldPosition.get()},
      {pool->EnemyHitCoins(), fx->enemyHitCoinsPosition.get()}, {pool->Magnet(), fx->magnetPosition.get()},
      {pool->SidecrashObstacle(), fx->sidecrashObstaclePosition.get()}};
  for (auto [effect, anchor] : placed) {
    EXPECT_EQ(Parent(effect), anchor) << effect->name();
    // The parent alone would not show a leftover local offset, so the world positions are compared
    // too.
    EXPECT_NEAR(glm::distance(effect->transform()->position(), anchor->transform()->position()), 0.0f, 1e-4f);
  }
  EXPECT_EQ(pool->EnemyHitCoins()->transform()->localScale(), glm::vec3(1.0f));
  // A quaternion and its negative are the same rotation, so the dot product is taken without its
  // sign; 1 means that the effect kept its own rotation under the new parent.
  EXPECT_NEAR(std::abs(glm::dot(pool->EnemyHitCoins()->transform()->localRotation(), ownRotation)), 1.0f, 1e-5f);
  // Flames: one at the flame anchor, the other mirrored across the car.
  const glm::vec3 anchor = fx->nitroFirePosition->transform()->position();
  const glm::vec3 a = pool->nitroFires[0]->transform()->position(), b = pool->nitroFires[1]->transform()->position();
  EXPECT_NEAR(glm::distance(a, anchor), 0.0f, 1e-4f);
  // The mirror image is taken by negating world x, which fits because the car was made at x 0: an
  // anchor at x 0.5 puts the other flame at -0.5.
  EXPECT_NEAR(glm::distance(b, glm::vec3(-anchor.x, anchor.y, anchor.z)), 0.0f, 1e-4f);

  pool->ResetPool();
  for (engine::GameObject* e : Everything()) EXPECT_EQ(Parent(e), pool->gameObject()) << e->name();
  EXPECT_NEAR(std::abs(glm::dot(pool->EnemyHitCoins()->transform()->localRotation(), ownRotation)), 1.0f, 1e-5f);
  // The second landing puff goes back with its effect, so the next car still gets it.
  EXPECT_EQ(Parent(pool->FallRampSecond()), pool->FallRamp());
}

// Runs one burst after another, each to its end, so no two of them overlap. The expected length
// comes from the duration held by the controller, not from a number in the test.
TEST_F(CharacterEffectsTest, TimedBurstsGoOffAfterTheirOwnDuration) {
  StartRun();
  struct Case {
    const char* name;
    std::function<void()> enable;
    engine::GameObject* effect;
    float duration;
  };
  const glm::vec3 at(0, 0.6f, 2);
  const Case cases[] = {
      {"start nitro", [&] { fx->EnableStartNitro(); }, pool->StartNitro(), fx->startNitroDuration},
      {"coin", [&] { fx->EnableCoin(at); }, pool->Coin(), fx->coinDuration},
      {"bill", [&] { fx->EnableBill(at); }, pool->Bill(), fx->billDuration},
      {"item", [&] { fx->EnableItem(at); }, pool->Item(), fx->itemDuration},
      {"landing", [&] { fx->EnableFallRamp(); }, pool->FallRamp(), fx->fallRampDuration},
      {"bill fall", [&] { fx->EnableBillFall(); }, pool->BillFall(), fx->billFallDuration},
      {"police coins", [&] { fx->EnableEnemyXLHitGetCoins(); }, pool->EnemyXlHitCoins(), fx->enemyXLHitCoinsDuration},
  };
  for (const Case& c : cases) {
    c.enable();
    EXPECT_TRUE(On(c.effect)) << c.name;
    // Whole frames needed to cover the duration. The small subtraction keeps float noise from
    // adding a frame: 30.00001 becomes 29.999 and rounds up to 30, while a true 30.6 still gives
    // 31.
    const int expected = static_cast<int>(std::ceil(c.duration / kDt - 1e-3f));
    // A second switch-on half-way restarts nothing: the first switch-off still holds.
    Frames(expected / 2, kDt);
    c.enable();
    // With 31 frames expected, 15 pass before the second switch-on and 16 must remain; a restarted
    // timer would need about 31 again. The tolerance is one frame.
    EXPECT_NEAR(FramesUntilOff(c.effect), expected - expected / 2, 1) << c.name;
  }
}

// Unlike the timed bursts, a repeated crash does restart its effect, so each one must last its
// full duration from its last hit, whatever other crashes came in between.
TEST_F(CharacterEffectsTest, MixedCrashSequencesEndWithEveryEffectOffAfterItsFullDuration) {
  StartRun();
  struct Hit {
    bool front, withCar, nitro;
  };
  const Hit kCar{false, true, false}, kSide{false, false, false}, kFront{true, false, false}, kNitro{false, false, true};
  const std::vector<std::vector<Hit>> sequences = {
      {kCar, kSide, kCar}, {kSide, kCar, kSide, kNitro, kCar}, {kFront, kNitro, kFront, kNitro}, {kNitro, kCar, kSide, kCar, kNitro}};
  for (const auto& sequence : sequences) {
    fx->DisableAll();
    std::map<engine::GameObject*, int> lastStart;  // frame of each effect's last restart
    int frame = 0;
    for (const Hit& h : sequence) {
      fx->EnableCrash({0.5f, 0, 1}, h.front, h.withCar, h.nitro);
      // Mirrors the choice expected of EnableCrash: nitro goes before car, and front and side hits
      // on an obstacle share one effect. A later hit overwrites the earlier frame, so car, side,
      // car leaves 24 for the car effect and 12 for the obstacle one.
      lastStart[h.nitro ? pool->CrashNitro() : h.withCar ? pool->SidecrashCar() : pool->SidecrashObstacle()] = frame;
      Frames(12, kDt);
      frame += 12;
    }
    const std::map<engine::GameObject*, float> duration = {{pool->CrashNitro(), fx->crashNitroDuration},
                                                           {pool->SidecrashCar(), fx->sidecrashCarDuration},
                                                           {pool->SidecrashObstacle(), fx->sidecrashObstacleDuration}};
    std::map<engine::GameObject*, int> offAt;
    // Looks before it steps, so an effect found off is noted with the number of frames run so far.
    // Only the first such frame is kept for each effect.
    for (int guard = 0; guard < 600; ++guard) {
      for (auto& [effect, start] : lastStart)
        if (!offAt.count(effect) && !On(effect)) offAt[effect] = frame;
      if (offAt.size() == lastStart.size()) break;
      Frames(1, kDt);
      ++frame;
    }
    for (auto& [effect, start] : lastStart) {
      // Must come before the subscript below, which would insert a 0 for a missing effect and
      // compare against that.
      ASSERT_TRUE(offAt.count(effect)) << effect->name() << " never went off";
      // A restart at frame 24 and an end at frame 84 make 60 frames, which is right for a duration
      // of 1 s.
      EXPECT_NEAR(offAt[effect] - start, std::ceil(duration.at(effect) / kDt - 1e-3f), 1) << effect->name();
    }
  }
}

// No frame runs between the hits, so the car's x read at the start stays valid for every case.
TEST_F(CharacterEffectsTest, SideCrashSparksShowOnTheObstaclesSide) {
  StartRun();
  const float carX = car->transform()->position().x;
  struct Case {
    float obstacleX;
    bool withCar;
    float side;
  };
  // An obstacle exactly at the car's x counts as being on the right.
  for (const Case& c : {Case{carX - 1, false, -1}, Case{carX + 1, false, 1}, Case{carX, false, 1},
                        Case{carX - 1, true, -1}, Case{carX + 1, true, 1}}) {
    fx->EnableCrash({c.obstacleX, 0, 1}, false, c.withCar, false);
    engine::GameObject* anchor = c.withCar ? fx->sidecrashCarPosition.get() : fx->sidecrashObstaclePosition.get();
    // The product is positive only when the offset has the expected sign: -0.8 times -1 is 0.8. An
    // anchor left in the middle gives 0 and fails.
    EXPECT_GT(anchor->transform()->localPosition().x * c.side, 0.0f) << c.obstacleX << " " << c.withCar;
    if (c.withCar) {
      EXPECT_FLOAT_EQ(pool->SidecrashCarText()->transform()->localPosition().x, fx->sidecrashCarTextPosition * c.side);
    }
  }
  // A front hit moves the same obstacle effect to another anchor, so its parent is checked and not
  // its side.
  fx->EnableCrash({carX, 0, 1}, true, false, false);
  EXPECT_EQ(Parent(pool->SidecrashObstacle()), fx->frontObstaclePosition.get());
}

TEST_F(CharacterEffectsTest, CoinOnARampBurstsInFrontOfTheCarNotAtTheCoin) {
  StartRun();
  const glm::vec3 coin(0.9f, 2.0f, 6.0f);
  fx->EnableCoin(coin);
  // Off the ramp the burst sits coinY above the coin: with a coinY of 0.5, the coin at height 2
  // would give 2.5.
  EXPECT_NEAR(glm::distance(fx->coinPosition->transform()->position(), coin + glm::vec3(0, fx->coinY, 0)), 0.0f, 1e-4f);
  // Ends the first burst, so that the ramp case starts from an effect that is off.
  fx->DisableAll();
  car->rampIn = true;
  fx->EnableCoin(coin);
  // On the ramp the anchor takes a fixed place relative to its parent, and the coin's position
  // plays no part.
  EXPECT_EQ(fx->coinPosition->transform()->localPosition(), fx->coinPosRamp);
  car->rampIn = false;
}

TEST_F(CharacterEffectsTest, BikeShowsOneFlameLineAndNoSecondLanding) {
  // Set before the run starts, because that is when the flames are placed.
  fx->isBike = true;
  StartRun();
  const glm::vec3 a = pool->nitroFires[0]->transform()->position(), b = pool->nitroFires[1]->transform()->position();
  // Both flames still exist, but they lie on top of each other in line with the nitro effect and
  // so show as one.
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f);
  EXPECT_NEAR(a.x, pool->Nitro()->transform()->position().x, 1e-4f);
  fx->EnableFallRamp();
  EXPECT_TRUE(On(pool->FallRamp()));
  EXPECT_FALSE(On(pool->FallRampSecond()));
}

// Takes the switches through one run in order, then checks that DisableAll leaves nothing burning
// and no timer waiting.
TEST_F(CharacterEffectsTest, NitroShieldAndMagnetSwitchesAndTheRunReset) {
  StartRun();
  fx->EnableNitro();
  EXPECT_TRUE(fx->IsNitroActive());
  Frames(10, kDt);
  EXPECT_GT(pool->nitroFires[0]->GetComponent<engine::ParticleSystem>()->particleCount(), 0);
  fx->PauseNitro();
  EXPECT_TRUE(fx->nitroParticles.back()->isPaused());
  fx->ResumeNitro();
  fx->DisableNitro();
  EXPECT_FALSE(fx->IsNitroActive());
  EXPECT_TRUE(On(pool->Nitro()));  // the flames die out on their own
  fx->EnableShield();
  EXPECT_TRUE(On(pool->Shield()));
  fx->DisableShield();
  EXPECT_FALSE(On(pool->Shield()));
  // Switching the shield off is also what starts the broken shield effect.
  EXPECT_TRUE(On(pool->BrokenShield()));
  fx->EnableMagnet();
  EXPECT_TRUE(fx->magnetEmission->emission.enabled);
  // Gives DisableAll a crash and a coin burst to cut short, besides the nitro, shield and magnet
  // effects.
  fx->EnableCrash({1, 0, 1}, false, true, false);
  fx->EnableCoin({0, 0, 1});
  fx->DisableAll();
  // The magnet is judged by its emission switch below, so its object's active flag is not checked.
  for (engine::GameObject* e : Everything())
    if (e != pool->Magnet()) {
      EXPECT_FALSE(On(e)) << e->name();
    }
  EXPECT_FALSE(fx->magnetEmission->emission.enabled);
  // A negative time means that no switch-off is pending. The loop runs up to Count, so a timer
  // added to the enum before it is covered as well.
  for (int i = 0; i < static_cast<int>(Timed::Count); ++i) EXPECT_LT(fx->SecondsUntilOff(static_cast<Timed>(i)), 0.0f);
}

TEST_F(CharacterEffectsTest, CoinNearTheCameraIsNotDrawn) {
  engine::GameObject* coinObject = engine::GameObject::Create("Coin");
  engine::GameObject* model = engine::GameObject::Create("Model", coinObject->transform());
  auto* coin = coinObject->AddComponent<Coin>();
  coin->model = model;
  engine::Transform* cam = engine::Camera::main()->transform();
  cam->SetPosition({0, 2.6f, -5});
  // The sideways offset of 0.6 adds to the distance: a gap of 2.4 is about 2.47 from the camera,
  // and 2.6 is about 2.67.
  for (float gap : {0.3f, 1.5f, 2.4f, 2.6f, 8.0f}) {
    coinObject->transform()->SetPosition(cam->position() + glm::vec3(0.6f, 0, gap));
    Frames(1, kDt);
    // The frame may have moved the camera, so it is put back before the distance is measured and
    // before the next coin is placed from it.
    cam->SetPosition({0, 2.6f, -5});
    const float distance = glm::distance(model->transform()->position(), cam->position());
    // A coin exactly at the clearance is still drawn.
    EXPECT_EQ(model->activeSelf(), distance >= Coin::kCameraClearance) << gap;
  }
}

}  // namespace
}  // namespace game::testing
