/*
 * Builds the two boss vehicles, the barrel they throw and the bag they leave as reward, all from
 * primitive shapes put together in code, and hands them over as named templates. Each vehicle gets
 * its own body, wheels and shadow, then passes through AddBomber, which fits the same behaviour
 * components to both and fills them from a BossTuning. The parts refer to each other by template
 * name, so the strings used in AddBomber and BuildBosses must match those in
 * RegisterBossTemplates. BuildBosses is the entry point: it registers the templates first and then
 * creates the manager that knows the vehicles by name.
 */
#include "game/content/bosses/boss_vehicles.h"

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/content/cars.h"
#include "game/content/layers.h"
#include "game/content/track_model_kit.h"
#include "game/race/bomb_launcher.h"
#include "game/race/boss_behaviour.h"
#include "game/race/boss_manager.h"
#include "game/race/enemy_perception.h"
#include "game/race/movement_controller.h"
#include "game/race/random_movement_behaviour.h"
#include "game/track/collectables.h"
#include "game/track/obstacle_type.h"
#include "game/track/pull.h"
#include "game/track/wheel_rotation.h"

namespace game {

using namespace trackkit;

namespace {

const vec4 kSteel = Rgb(0.42f, 0.45f, 0.48f), kDark = Rgb(0.16f, 0.17f, 0.19f), kGlass = Rgb(0.3f, 0.45f, 0.6f),
           kTire = Rgb(0.07f, 0.07f, 0.08f), kChrome = Rgb(0.7f, 0.7f, 0.74f), kTail = Rgb(0.9f, 0.05f, 0.05f),
           kRed = Rgb(0.72f, 0.1f, 0.08f), kBarrel = Rgb(0.85f, 0.25f, 0.05f), kHazard = Rgb(1, 0.85f, 0.1f),
           kSack = Rgb(0.55f, 0.4f, 0.22f), kGold = Rgb(1, 0.8f, 0.2f), kSkin = Rgb(0.85f, 0.62f, 0.45f),
           kShirt = Rgb(0.15f, 0.5f, 0.25f), kMask = Rgb(0.1f, 0.1f, 0.12f);

// Unit radius and unit width with the axle along y, so one mesh serves both vehicles; Wheels turns
// and scales each copy.
MeshPtr WheelMesh() {
  return Cached("boss_wheel", [] {
    return MeshBuilder()
        .AddCylinder(vec3(0.0f), 1.0f, 1.0f, kTire, 10)
        .AddCylinder(vec3(0, 0.02f, 0), 0.5f, 1.0f, kChrome, 8)
        .Build("boss_wheel");
  });
}

// Places a pair of wheels, at x and -x, for each entry in zs: the truck's three entries give six
// wheels, the pickup's two give four. Each centre sits at height radius, so the tyre's lowest
// point is at the model's y = 0. The wheels stay separate from the body mesh because each carries
// its own WheelRotation.
void Wheels(GameObject* model, float radius, float x, std::initializer_list<float> zs) {
  for (float z : zs)
    for (float side : {1.0f, -1.0f}) {
      GameObject* w = MeshChild(model, "Wheel", WheelMesh(), Lit(), {side * x, radius, z}, Euler(0, 0, 90));
      // Scale applies along the mesh's own axes, before the 90 degree turn: y is the axle, so 0.22
      // is the tyre's width and radius goes to the other two.
      w->transform()->SetLocalScale({radius, 0.22f, radius});
      w->AddComponent<WheelRotation>();
    }
}

// Exhaust smoke shown while the boss flees.
GameObject* FleeSmoke(GameObject* root, const vec3& at) {
  GameObject* o = Child(root, "FleeSmoke", at);
  Emitter(o, Rgb(0.35f, 0.35f, 0.38f), {0.4f, 0.8f}, {0.5f, 1.5f}, {0.25f, 0.5f}, 0.15f, 30, 0);
  o->SetActive(false);
  return o;
}

// Filled by position in kTruckTuning and kPickupTuning, so reordering or inserting a field
// silently shifts the numbers there. Distances are measured to the player in road units, lane
// change times in seconds.
struct BossTuning {
  float minDistance, maxDistance, initialDistance;
  float minLaneChange, maxLaneChange, changeOnPlayersLane;
  float firstDuration, laterDuration;   // attack seconds for boss 1 and boss 5 on
  float firstBetween, laterBetween;     // seconds between throws
  float firstReward, laterReward;       // coins in the bag
};

// The parts every boss shares: mover, steering, perception, launcher and the bomber itself.
void AddBomber(GameObject* root, const BossTuning& t, const vec3& launchAt, const vec3& exhaust) {
  root->AddComponent<MovementController>();
  auto* steer = root->AddComponent<RandomMovementBehaviour>();
  steer->minimunTimeBetweenLaneChanges = t.minLaneChange;
  steer->maximunTimeBetweenLaneChanges = t.maxLaneChange;
  steer->changeLaneProbabilityOnPlayersLane = t.changeOnPlayersLane;
  auto* eyes = root->AddComponent<EnemyPerception>();
  eyes->minimunDistanceToPlayer = t.minDistance;
  eyes->maximunDistanceToPlayer = t.maxDistance;
  auto* launcher = root->AddComponent<BombLauncher>();
  launcher->launchPosition = Child(root, "LaunchPosition", launchAt);
  // Looked up while the boss is being built, so the barrel template has to be registered by then;
  // the reward bag below is passed on by name only.
  root->AddComponent<Pull>()->template_ = engine::Templates::Find("Bosses/Barrel");
  auto* boss = root->AddComponent<BomberBossBehaviour>();
  boss->initialDistanceToPlayer = t.initialDistance;
  // The three curves run in a straight line from level 1 to level 5. For the truck, level 3 lies
  // halfway: 24 seconds of attack, 1.8 seconds between throws and 105 coins.
  boss->bossDurationOverDifficultyLevel = engine::AnimationCurve::Linear(1, t.firstDuration, 5, t.laterDuration);
  boss->timeBetweenBombLaunchesOverDifficultyLevel = engine::AnimationCurve::Linear(1, t.firstBetween, 5, t.laterBetween);
  boss->rewardOverDifficultyLevel = engine::AnimationCurve::Linear(1, t.firstReward, 5, t.laterReward);
  boss->rewardPrefab = "Bosses/RewardBag";
  // Mirrors the exhaust point across the middle: the truck's x of 0.5 gives one smoke emitter at
  // 0.5 and one at -0.5.
  for (float side : {1.0f, -1.0f}) boss->fleeFromPlayerParticles.emplace_back(FleeSmoke(root, exhaust * vec3(side, 1, 1)));
}

const BossTuning kTruckTuning{16, 70, 45, 1.6f, 3.0f, 0.35f, 18, 30, 2.2f, 1.4f, 60, 150};
// Compared with the truck, it changes lanes more often and throws faster, but its attack is
// shorter and its bag smaller.
const BossTuning kPickupTuning{15, 70, 45, 1.0f, 2.2f, 0.5f, 15, 26, 1.8f, 1.1f, 50, 120};

// The front faces +z and the player follows behind, so the doorway and the launch point are at
// negative z.
GameObject* BuildArmouredTruck() {
  GameObject* root = GameObject::Create("BossArmouredTruck");
  GameObject* model = Child(root, "Model");
  MeshChild(model, "Body", Cached("boss_truck_body", [] {
    // Boxes are given by centre and full size. The strongbox spans z -1.5 to 0.8, exactly where
    // the cab begins, and its roof is at 1.7, where the ribs rest. Thin details straddle a face so
    // that they show: the badge at x 0.66, 0.02 thick, reaches 0.01 beyond the side at 0.65.
    // Resizing the box means moving these too.
    MeshBuilder b;
    // The strongbox: a tall steel box with ribs and an open back door.
    b.AddBox({0, 1.05f, -0.35f}, {1.3f, 1.3f, 2.3f}, kSteel);
    for (float z : {-1.2f, -0.6f, 0.0f, 0.6f}) b.AddBox({0, 1.72f, z}, {1.34f, 0.04f, 0.06f}, kDark);
    b.AddBox({0, 1.0f, -1.52f}, {0.9f, 1.0f, 0.04f}, kDark);  // the dark doorway
    b.AddBox({0.72f, 1.0f, -1.45f}, {0.06f, 1.0f, 0.5f}, kSteel);  // the door swung open
    // The cab in front, lower, with a slit windscreen.
    b.AddBox({0, 0.75f, 1.25f}, {1.3f, 0.9f, 0.9f}, kSteel);
    b.AddWedge({0, 1.32f, 1.25f}, {1.3f, 0.25f, 0.9f}, kSteel);
    b.AddBox({0, 1.0f, 1.71f}, {1.1f, 0.16f, 0.04f}, kGlass);
    b.AddBox({0, 0.42f, 1.75f}, {1.2f, 0.3f, 0.1f}, kDark);  // the ram bumper
    b.AddBox({0, 0.45f, -1.6f}, {1.34f, 0.16f, 0.1f}, kDark);
    b.AddBox({0.45f, 0.65f, -1.56f}, {0.18f, 0.1f, 0.04f}, kTail);
    b.AddBox({-0.45f, 0.65f, -1.56f}, {0.18f, 0.1f, 0.04f}, kTail);
    for (float side : {1.0f, -1.0f}) b.AddBox({side * 0.66f, 1.15f, -0.35f}, {0.02f, 0.3f, 0.3f}, kGold);  // the bank badge
    return b.Build("boss_truck_body");
  }));
  Wheels(model, 0.3f, 0.62f, {1.2f, -0.3f, -1.1f});
  CreateShadow(model, 1.6f, 3.8f);
  // The launch point lies in the doorway, so barrels seem to come out of the strongbox.
  AddBomber(root, kTruckTuning, {0, 1.3f, -1.5f}, {0.5f, 0.35f, -1.65f});
  return root;
}

GameObject* BuildPickup() {
  GameObject* root = GameObject::Create("BossPickup");
  GameObject* model = Child(root, "Model");
  MeshChild(model, "Body", Cached("boss_pickup_body", [] {
    MeshBuilder b;
    b.AddBox({0, 0.5f, 0}, {1.2f, 0.45f, 3.0f}, kRed);
    b.AddBox({0, 1.0f, 0.5f}, {1.1f, 0.55f, 0.95f}, kRed);  // the cab
    b.AddBox({0, 1.02f, 0.99f}, {1.0f, 0.38f, 0.04f}, kGlass);
    b.AddBox({0, 1.02f, 0.01f}, {1.0f, 0.3f, 0.04f}, kGlass);
    for (float side : {1.0f, -1.0f}) {
      b.AddBox({side * 0.56f, 1.02f, 0.5f}, {0.02f, 0.36f, 0.8f}, kGlass);
      b.AddBox({side * 0.57f, 0.85f, -0.8f}, {0.06f, 0.25f, 1.3f}, kRed);  // the bed's sides
    }
    b.AddBox({0, 0.85f, -1.47f}, {1.2f, 0.25f, 0.06f}, kRed);  // the tailgate
    b.AddBox({0, 0.76f, -0.8f}, {1.08f, 0.06f, 1.3f}, kDark);   // the bed floor
    b.AddBox({0, 0.35f, 1.55f}, {1.24f, 0.16f, 0.1f}, kChrome);
    b.AddBox({0, 0.35f, -1.55f}, {1.24f, 0.16f, 0.1f}, kChrome);
    b.AddBox({0.42f, 0.62f, -1.51f}, {0.16f, 0.1f, 0.04f}, kTail);
    b.AddBox({-0.42f, 0.62f, -1.51f}, {0.16f, 0.1f, 0.04f}, kTail);
    // Spare barrels stacked in the bed.
    b.AddCylinder({0.3f, 1.0f, -0.5f}, 0.2f, 0.5f, kBarrel, 10);
    b.AddCylinder({0.3f, 1.0f, -1.0f}, 0.2f, 0.5f, kBarrel, 10);
    return b.Build("boss_pickup_body");
  }));
  // The thrower, masked, standing in the bed facing back.
  MeshChild(model, "Thrower", Cached("boss_thrower", [] {
    return MeshBuilder()
        .AddBox({0, 1.05f, 0}, {0.26f, 0.45f, 0.18f}, kDark)   // legs
        .AddBox({0, 1.5f, 0}, {0.4f, 0.45f, 0.24f}, kShirt)   // body
        .AddBox({0.26f, 1.6f, -0.05f}, {0.1f, 0.4f, 0.1f}, kShirt)
        .AddBox({-0.26f, 1.6f, -0.05f}, {0.1f, 0.4f, 0.1f}, kShirt)
        .AddBox({0, 1.86f, 0}, {0.22f, 0.24f, 0.22f}, kSkin)
        .AddBox({0, 1.9f, -0.11f}, {0.23f, 0.09f, 0.03f}, kMask)
        .Build("boss_thrower");
  }), Lit(), {-0.25f, -0.25f, -0.9f});
  Wheels(model, 0.28f, 0.6f, {1.0f, -1.0f});
  CreateShadow(model, 1.5f, 3.4f);
  // The launch point shares the thrower's x and sits just above and behind the head, whose centre
  // ends up at 1.86 - 0.25 = 1.61; move the thrower and this point together.
  AddBomber(root, kPickupTuning, {-0.25f, 1.9f, -1.1f}, {0.45f, 0.3f, -1.6f});
  return root;
}

// A road item the car drives into: tag, layer and a trigger box standing on the road.
GameObject* ItemRoot(const char* name, const vec3& box) {
  GameObject* root = GameObject::Create(name);
  root->SetTag("Item");
  root->SetLayer(layers::Item);
  // Raising the centre by half the height puts the bottom at y = 0: the barrel's 0.8 tall box is
  // centred at 0.4, like its drum.
  Box(root, box, {0, box.y * 0.5f, 0}, true);
  return root;
}

GameObject* BuildBarrel() {
  GameObject* root = ItemRoot("BossBarrel", {0.6f, 0.8f, 0.6f});
  GameObject* model = MeshChild(root, "Model", Cached("boss_barrel", [] {
    return MeshBuilder()
        .AddCylinder({0, 0.4f, 0}, 0.3f, 0.8f, kBarrel, 12)
        .AddCylinder({0, 0.2f, 0}, 0.31f, 0.06f, kDark, 12)
        .AddCylinder({0, 0.6f, 0}, 0.31f, 0.06f, kDark, 12)
        .AddBox({0, 0.4f, 0.3f}, {0.22f, 0.22f, 0.02f}, kHazard)
        .AddBox({0, 0.4f, -0.3f}, {0.22f, 0.22f, 0.02f}, kHazard)
        .Build("boss_barrel");
  }));
  auto* bomb = root->AddComponent<Bomb>();
  bomb->decreaseLife = 1;
  bomb->model = model;
  bomb->shadow = CreateShadow(root, 0.7f, 0.7f);
  // The shadow object gets a reference back to the barrel's root, while the bomb holds the shadow.
  bomb->shadow->AddComponent<ShadowActivate>()->bomb = root;
  GameObject* blast = Child(root, "Explossion", {0, 0.5f, 0});
  Emitter(blast, Rgb(1, 0.55f, 0.1f), {0.3f, 0.6f}, {2, 5}, {0.3f, 0.7f}, 0.3f, 0, 30);
  // The blast starts switched off, so a fresh barrel shows no explosion; Bomb gets the reference
  // to it.
  blast->SetActive(false);
  bomb->explossionParticles = blast;
  root->AddComponent<BarrelFlight>();
  return root;
}

GameObject* BuildRewardBag() {
  // The trigger is wider than the sack, 1.2 against 0.84, so a car touches it 0.18 before the
  // visible side. No coin amount is set here: the reward curve sits on the boss.
  GameObject* root = ItemRoot("BossRewardBag", {1.2f, 1.2f, 1.2f});
  GameObject* model = MeshChild(root, "Model", Cached("boss_bag", [] {
    return MeshBuilder()
        .AddSphere({0, 0.45f, 0}, 0.42f, kSack, 10)
        .AddCylinder({0, 0.9f, 0}, 0.14f, 0.18f, kSack, 8)
        .AddBox({0, 0.5f, 0.41f}, {0.26f, 0.3f, 0.03f}, kGold)
        .Build("boss_bag");
  }), Glow());
  auto* coin = root->AddComponent<Coin>();
  coin->model = model;
  coin->itemRotate = true;
  GameObject* sparkle = Child(root, "Sparkle", {0, 0.6f, 0});
  // Sparkles drift with the bag, not left behind in the world.
  Emitter(sparkle, kGold, {0.4f, 0.8f}, {0.5f, 1.5f}, {0.08f, 0.16f}, 0.5f, 20, 0)->simulationSpace =
      engine::SimulationSpace::Local;
  return root;
}

}  // namespace

// Can be called repeatedly: a name that is already registered is skipped, and its existing
// template stays.
void RegisterBossTemplates() {
  // The barrel first: the bosses' barrel pools copy it.
  const std::pair<const char*, GameObject* (*)()> kinds[] = {{"Bosses/Barrel", BuildBarrel},
                                                              {"Bosses/ArmouredTruck", BuildArmouredTruck},
                                                              {"Bosses/Pickup", BuildPickup},
                                                              {"Bosses/RewardBag", BuildRewardBag}};
  for (const auto& [name, build] : kinds)
    if (!engine::Templates::Find(name)) engine::Templates::Register(name, build);
}

// Returns the manager, which belongs to the newly created BossManager object. A new boss needs an
// entry both in bossPrefabs here and in the table of RegisterBossTemplates, under the same name.
BossManager* BuildBosses() {
  RegisterBossTemplates();
  auto* bosses = GameObject::Create("BossManager")->AddComponent<BossManager>();
  bosses->minimunTimeUntilFirstTimeBossAppears = 75;
  bosses->minimunTimeBetweenBossAppearances = 100;
  bosses->bossAppearanceProbability = 2;
  bosses->bossPrefabs = {"Bosses/ArmouredTruck", "Bosses/Pickup"};
  return bosses;
}

}  // namespace game
