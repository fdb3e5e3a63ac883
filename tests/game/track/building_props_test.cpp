// Road-side props: placement draws with a scripted random source, the moving gate in front
// of the player, the lamp check cadence, the wheel gate and the bus horn's single honk.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/track_model_kit.h"
#include "game/track/building.h"
#include "game/track/bus_horn.h"
#include "game/track/fire_work.h"
#include "game/track/prop_random.h"
#include "game/track/soccer_ball.h"
#include "game/track/scenery_random.h"
#include "game/track/wheel_rotation.h"
#include "tests/game/track/items_fixture.h"

namespace game::testing {
namespace {

// A building whose night the test sets.
class NightBuilding : public Building {
 public:
  // Read whenever the building checks its lamps, so a test can change it in the middle of a run.
  bool night = false;
  bool IsNight() const override { return night; }
};

// Builds one road-side building at a chosen distance from the car and scripts the scenery's draws.
// `wheel` always points at the wheel of the building made last.
class BuildingPropsTest : public ItemsFixture {
 protected:
  void SetUp() override {
    ItemsFixture::SetUp();
    director->player = car;  // the props measure this car even before a run starts
    // The plain pointer is taken before ownership moves to SceneryRandom. It stays usable until
    // TearDown replaces the source, and no test may touch `random` after that.
    auto source = std::make_unique<ItemsRandom>();
    random = source.get();  // the scenery's draws are scripted here, not the race's
    SceneryRandom::SetSource(std::move(source));
    engine::SoundLibrary::LoadFile(engine::Platform::AssetsFolder() + "sounds/Horn.json");
  }
  // An unplaced building at z with one prop (a child with a wheel), not yet enabled.
  NightBuilding* MakeBuilding(float z, const Building::Atrezo& prop) {
    engine::GameObject* root = engine::GameObject::Create("Building");
    // Kept inactive while it is put together, so that the building is not enabled, and makes no
    // draws, before its prop list is complete.
    root->SetActive(false);
    root->transform()->SetPosition({4, 0, z});
    engine::GameObject* obj = engine::GameObject::Create("Prop", root->transform());
    wheel = engine::GameObject::Create("Wheel", obj->transform())->AddComponent<WheelRotation>();
    // The wheel starts at rest, so a turning wheel later on can only have been started by the
    // building.
    wheel->DisableRotation();
    auto* b = root->AddComponent<NightBuilding>();
    b->atrezo.push_back(prop);
    // The building holds its own copy of the prop, and only that copy is tied to the new object. A
    // test may reuse its Atrezo for another building.
    b->atrezo[0].obj = obj->transform();
    return b;
  }
  // The scripted source goes first, before the base fixture takes down the rest of the scene.
  void TearDown() override {
    SceneryRandom::SetSource(nullptr);
    ItemsFixture::TearDown();
  }
  engine::GameObject* PropOf(Building* b) { return b->atrezo[0].obj->gameObject(); }
  // Read afresh at each use, because the car moves on once a run has started.
  float CarZ() const { return car->transform()->position().z; }

  WheelRotation* wheel = nullptr;
};

TEST_F(BuildingPropsTest, HideChanceAgainstTheDraw) {
  // The chance is in percent and the draw runs from 0 to 1: at 50 % a draw of 0.4 hides and 0.6
  // shows. A draw of 0 must not hide at 0 %. The last case is held back by the platform alone,
  // since its hide chance is 0.
  struct Case {
    float hidePercent;
    float draw;
    bool iosOnly;
    bool shown;
  } cases[] = {
      {0, 0.0f, false, true},   {0, 0.99f, false, true},   {100, 0.0f, false, false},
      {100, 0.99f, false, false}, {100, 1.0f, false, false},  // a draw of exactly 1 still hides at 100 %
      {50, 0.4f, false, false}, {50, 0.6f, false, true},    {0, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    Building::Atrezo prop;
    prop.hideProbability = c.hidePercent;
    prop.iosOnly = c.iosOnly;
    // At 900 the car is far out of range, so only the draw made on enabling decides what is seen.
    Building* b = MakeBuilding(900, prop);
    random->floats = {c.draw};
    b->Enable();
    EXPECT_EQ(PropOf(b)->activeSelf(), c.shown) << "hide " << c.hidePercent << " draw " << c.draw << " ios " << c.iosOnly;
    b->Disable();
  }
}

TEST_F(BuildingPropsTest, PoseDrawnAtEachPlacementAndMovingOdds) {
  Building::Atrezo prop;
  // The first three vectors of a pose are its place, its turn and its movement. Pose 0 has no
  // movement and so stands still; pose 1 moves along z.
  prop.attr = {{{1, 0, 0}, {0, 90, 0}, {0, 0, 0}, {0, 0, 0}}, {{1, 0, -2}, {0, 0, 0}, {0, 0, 0.1f}, {0, 0, 0}}};
  prop.movingOdsRangeMax = 3;
  prop.hideWhenNotMoving = true;
  Building* b = MakeBuilding(CarZ() + 20, prop);
  random->ints = {1, 1};  // the moving pose, then a moving draw that is not 0: it stands, hidden
  b->Enable();
  EXPECT_EQ(b->randAttr[0], 1);
  EXPECT_EQ(b->atrezo[0].obj->localPosition(), glm::vec3(1, 0, -2));
  EXPECT_FALSE(PropOf(b)->activeSelf());
  // Disabling and enabling again stands for a new placement: the pose is drawn again and the
  // result of the last one must not linger.
  b->Disable();
  random->ints = {0};  // the still pose: put at its place and turn
  b->Enable();
  EXPECT_EQ(b->randAttr[0], 0);
  EXPECT_NEAR(b->atrezo[0].obj->localEulerAngles().y, 90, 0.01f);
  // The flag for hiding still props applies to a moving pose that lost its draw. A pose without
  // movement is shown all the same, even though the prop was hidden just before.
  EXPECT_TRUE(PropOf(b)->activeSelf());
}

TEST_F(BuildingPropsTest, MovingPropMovesOnlyWithinFortyAheadOfTheCar) {
  // The cases sit just inside the limit of 40, just outside it, and behind the car.
  struct Case {
    float ahead;
    bool moves;
  } cases[] = {{39, true}, {41, false}, {-3, false}};
  for (const Case& c : cases) {
    Building::Atrezo prop;
    prop.attr = {{{1, 0, 0}, {0, 0, 0}, {0, 0, 0.1f}, {0, 0, 0}}};
    Building* b = MakeBuilding(CarZ() + c.ahead, prop);
    b->Enable();
    Frames(3);
    // The pose starts at local z 0, so this value is itself the distance moved. The threshold of
    // 0.05 is half the pose's movement of 0.1.
    const float moved = b->atrezo[0].obj->localPosition().z;
    EXPECT_EQ(moved > 0.05f, c.moves) << "ahead " << c.ahead << " moved " << moved;
    EXPECT_EQ(wheel->rotate, c.moves) << "ahead " << c.ahead;
    b->Disable();
  }
}

TEST_F(BuildingPropsTest, MovingPropStopsAndItsWheelsStopOnceThePlayerHasPassed) {
  Building::Atrezo prop;
  prop.attr = {{{1, 0, 0}, {0, 0, 0}, {0, 0, 0.1f}, {0, 0, 0}}};
  Building* b = MakeBuilding(CarZ() + 10, prop);
  b->Enable();
  Frames(2);
  ASSERT_TRUE(wheel->rotate);
  EXPECT_EQ(wheel->GetSpeed(), -1);
  // Moves the building behind the car instead of driving past it, which has the same effect on the
  // distance.
  b->transform()->SetPosition({4, 0, CarZ() - 1});
  Frames(1);
  // Taken after one frame has let the building notice that it was passed; from here on its place
  // must not change at all.
  const float z = b->atrezo[0].obj->localPosition().z;
  Frames(5);
  EXPECT_FALSE(wheel->rotate);
  EXPECT_FLOAT_EQ(b->atrezo[0].obj->localPosition().z, z);
}

TEST_F(BuildingPropsTest, FlashingPropBlinksHalfSecondsAndHoldsDuringPause) {
  Building::Atrezo prop;
  prop.addFlashEffect = {true, 0.5f};
  Building* b = MakeBuilding(900, prop);
  // The blink switches the renderer and leaves the object active, so the checks look at the
  // renderer. It is added before Enable so that it is there when the effect starts.
  auto* renderer = PropOf(b)->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), trackkit::Lit());
  b->Enable();
  EXPECT_TRUE(renderer->enabled());
  Frames(27);  // 0.45 s
  EXPECT_TRUE(renderer->enabled());
  Frames(6);   // 0.55 s
  EXPECT_FALSE(renderer->enabled());
  attr->pause = true;
  Frames(60);
  EXPECT_FALSE(renderer->enabled());
  attr->pause = false;
  Frames(30);  // 0.55 + 0.5 s of play: shown again
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(BuildingPropsTest, LampsFollowTheNightAtMostOncePerSecond) {
  NightBuilding* b = MakeBuilding(900, Building::Atrezo{});
  engine::GameObject* lamp = engine::GameObject::Create("Lamp", b->transform());
  b->lights = {lamp};
  b->Enable();
  EXPECT_FALSE(lamp->activeSelf());
  // Starts the one-second count here, so the frames below can be reckoned from a known moment.
  b->updateLightT = engine::Time::time;
  b->night = true;
  // 59 frames are 0.98 s, just short of a check. The three after them pass the full second, and
  // the lamp goes on.
  Frames(59);
  EXPECT_FALSE(lamp->activeSelf()) << "checked before a second had passed";
  Frames(3);
  EXPECT_TRUE(lamp->activeSelf());
  b->night = false;
  // Only about 50 frames have gone by since the last check, so the lamp still shows the old state.
  // Another 15 bring the next check.
  Frames(50);
  EXPECT_TRUE(lamp->activeSelf());
  Frames(15);
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(BuildingPropsTest, WheelTurnsOnlyNearTheCarAndOverTheRoad) {
  // The road limit lies between 5.5 and 6 to either side, and the distance limit between 24 and
  // 26. The case at -20 shows that a wheel behind the car still turns.
  struct Case {
    float x, dz;
    bool turns;
  } cases[] = {{0, 10, true}, {5, 24, true}, {0, 26, false}, {6, 5, false}, {-6, 5, false}, {-5.5f, -20, true}};
  for (const Case& c : cases) {
    auto* w = engine::GameObject::Create("Wheel")->AddComponent<WheelRotation>();
    w->transform()->SetPosition({c.x, 0.3f, CarZ() + c.dz});
    Frames(6);
    // `t` starts at 0 and grows only while the wheel turns, so it tells whether the wheel has
    // turned at all in these frames.
    EXPECT_EQ(w->t > 0, c.turns) << "x " << c.x << " dz " << c.dz;
  }
}

TEST_F(BuildingPropsTest, BusHornsOnceWhenTheCarComesUpBehindIt) {
  StartPlainRun();
  Item* bus = Spawn("bus_ramp");
  auto* horn = bus->GetComponentInChildren<BusHorn>();
  ASSERT_NE(horn, nullptr);
  bus->itemActive = true;
  // The back lies 8 before the bus's own position, so 30 ahead leaves 22 to the ramp.
  bus->transform()->SetPosition({0, 0, CarZ() + 30});  // its back (the ramp's foot) 22 ahead
  Frames(2);
  EXPECT_EQ(horn->numFlashes, 0) << "honked at a car 20 behind";
  // Hold the car 5 behind the ramp for two seconds: one honk only.
  bool played = false;
  for (int i = 0; i < 120; ++i) {
    // Placed again on every frame, because the car is driving and would otherwise close the gap.
    bus->transform()->SetPosition({0, 0, CarZ() + 14});
    Frames(1);
    // Remembered across frames, since the sound may well be over before the two seconds are.
    played = played || horn->claxon->isPlaying();
  }
  EXPECT_TRUE(played);
  EXPECT_EQ(horn->numFlashes, 1) << "the horn sounded again";
  EXPECT_TRUE(horn->flashing);
  // Out of play and back: re-armed for the next approach.
  bus->itemActive = false;
  // The horn needs a frame out of play to notice it and clear its count; without that the next
  // approach would stay silent.
  Frames(1);
  EXPECT_EQ(horn->numFlashes, 0);
  bus->itemActive = true;
  bus->transform()->SetPosition({0, 0, CarZ() + 14});
  Frames(1);
  EXPECT_EQ(horn->numFlashes, 1);
}

TEST_F(BuildingPropsTest, BusIgnoresACarInAnotherLane) {
  StartPlainRun();
  Item* bus = Spawn("bus_ramp");
  auto* horn = bus->GetComponentInChildren<BusHorn>();
  bus->itemActive = true;
  for (int i = 0; i < 30; ++i) {
    // The same distance at which the bus honks in the test before, so the lane is the only
    // difference.
    bus->transform()->SetPosition({3.6f, 0, CarZ() + 14});
    Frames(1);
  }
  EXPECT_EQ(horn->numFlashes, 0);
}

TEST_F(BuildingPropsTest, FireworkLaunchesOncePerApproachOnTheDrawnOdds) {
  // The odds are 0.4 and the comparison is strict: 0.39 launches and 0.4 does not.
  struct Case {
    float draw;
    bool launches;
  } cases[] = {{0.39f, true}, {0.4f, false}, {0.9f, false}};
  for (const Case& c : cases) {
    engine::GameObject* o = engine::GameObject::Create("FireWork");
    o->SetActive(false);
    o->transform()->SetPosition({4, 8, CarZ() + 45});
    auto* rocket = engine::GameObject::Create("Rocket", o->transform())->AddComponent<engine::ParticleSystem>();
    auto* boom = engine::GameObject::Create("Explossion", o->transform())->AddComponent<engine::ParticleSystem>();
    auto* fw = o->AddComponent<FireWork>();
    fw->rocket = rocket;
    fw->explossion = boom;
    // Equal limits fix the climb at 2, so at speed 10 it takes 0.2 s whatever is drawn.
    fw->minHeight = fw->maxHeight = 2;
    fw->rocketSpeed = 10;
    o->SetActive(true);
    Frames(2);
    EXPECT_FALSE(fw->fireworkLaunched) << "45 ahead is beyond 30";
    // The second value is asked for only after a launch, so finding it left over later proves that
    // the first draw refused.
    random->floats = {c.draw, 2.0f};
    o->transform()->SetPosition({4, 8, CarZ() + 29});
    Frames(150);  // 0.2 s up, 1 s fuse
    // True even when the draw refused: it marks that this approach has had its draw, which is what
    // stops a new one on every frame.
    EXPECT_TRUE(fw->fireworkLaunched);
    EXPECT_EQ(boom->gameObject()->activeSelf(), c.launches) << "draw " << c.draw;
    EXPECT_TRUE(random->floats.empty() == c.launches) << "one launch draw per approach";
    engine::Destroy(o);
    // Lets the destroyed firework go before the next case scripts its draws, so the two cannot
    // share them.
    Frames(1);
  }
}

TEST_F(BuildingPropsTest, BallIsKickedTowardsTheMiddleOfTheRoadOncePerEnabling) {
  for (float side : {4.0f, -4.0f}) {
    engine::GameObject* root = engine::GameObject::Create("Sidewalk");
    root->SetActive(false);
    // 15 ahead is already within the throwing distance of 20, so the kick comes without moving the
    // car.
    root->transform()->SetPosition({side, 0, CarZ() + 15});
    engine::GameObject* start = engine::GameObject::Create("BallStart", root->transform());
    start->transform()->SetLocalPosition({0, 0.3f, 0});
    engine::GameObject* ball = engine::GameObject::Create("Ball", root->transform());
    ball->AddComponent<engine::SphereCollider>(0.2f);
    ball->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* kick = ball->AddComponent<SoccerBall>();
    kick->startPosition = start->transform();
    kick->distanceToPlayerForThrowing = 20;
    // The same force serves both sides of the road; the kick has to turn its x towards the middle.
    kick->force = {5, 2, 0};
    root->SetActive(true);
    Frames(10);
    ASSERT_TRUE(kick->throwed);
    // Multiplying by the side makes one check do for both signs: 4 * 4 - 0.5 = 15.5, so the ball
    // must have come at least 0.125 nearer to the middle.
    EXPECT_LT(ball->transform()->position().x * side, side * side - 0.5f) << "side " << side;
    root->SetActive(false);
    // No frame runs before the checks, so enabling itself must put the ball back and arm the kick
    // again.
    root->SetActive(true);
    EXPECT_FALSE(kick->throwed);
    EXPECT_EQ(ball->transform()->localPosition(), glm::vec3(0, 0.3f, 0));
    engine::Destroy(root);
    Frames(1);
  }
}

TEST_F(BuildingPropsTest, RandomAppearanceShowsNothingFirstThenOneDrawnProp) {
  engine::GameObject* spot = engine::GameObject::Create("Spot");
  engine::GameObject* a = engine::GameObject::Create("A", spot->transform());
  engine::GameObject* b = engine::GameObject::Create("B", spot->transform());
  spot->SetActive(false);
  auto* pick = spot->AddComponent<PropsRandomAppearance>();
  pick->props = {a, b};
  pick->showNothingProbability = 0.5f;
  // 0.9 is above the 0.5 chance of nothing, so a prop is shown, and the integer draw of 1 picks
  // the second one.
  random->floats = {0.9f};
  random->ints = {1};
  spot->SetActive(true);
  Frames(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf()) << "the first frame hides what the first enabling showed";
  spot->SetActive(false);
  random->floats = {0.9f};
  random->ints = {1};
  // The draws are the same as the first time, but now nothing hides the result, and it is there as
  // soon as the object is enabled.
  spot->SetActive(true);
  EXPECT_EQ(pick->activePropIndex, 1);
  EXPECT_TRUE(b->activeSelf());
  spot->SetActive(false);
  EXPECT_FALSE(b->activeSelf());
  random->floats = {0.4f};  // not above the chance of nothing
  spot->SetActive(true);
  // An index of -1 stands for no prop, so the earlier choice of 1 must not survive the new draw.
  EXPECT_EQ(pick->activePropIndex, -1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
}

}  // namespace
}  // namespace game::testing
