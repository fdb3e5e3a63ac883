/*
 * Builds the police cars as templates and sets up the pool that refers to them by name. A
 * PoliceShape holds the measurements, and the mesh functions derive each part from it, so the
 * cruiser and the van share one set of building code. Every car is put together in the same order:
 * root with physics, then the model, then effects, and last the driving script, which needs the
 * finished lamps and light bar. Random cars also get an item to ram, coin props and a magnet,
 * while the chaser gets larger flares and a sound source on its light bar. BuildPolice registers
 * the templates and fills in the pool while its holder is switched off.
 */
#include "game/content/police/police_cars.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/lens_flare.h"
#include "engine/render/particle_system.h"
#include "game/content/cars.h"
#include "game/content/layers.h"
#include "game/content/track_model_kit.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/enemy_manager.h"
#include "game/race/enemy_particles_controller.h"
#include "game/race/player_police_siren.h"
#include "game/race/police_stop_sound_controller.h"
#include "game/track/obstacle_type.h"
#include "game/track/pickup_sensors.h"
#include "game/track/wheel_rotation.h"

namespace game {

using namespace trackkit;

namespace {

const vec4 kBlack = Rgb(0.08f, 0.08f, 0.1f), kWhite = Rgb(0.93f, 0.93f, 0.95f), kGlass = Rgb(0.3f, 0.45f, 0.6f),
           kChrome = Rgb(0.7f, 0.7f, 0.74f), kTire = Rgb(0.07f, 0.07f, 0.08f), kHead = Rgb(1, 0.97f, 0.8f),
           kTail = Rgb(0.9f, 0.05f, 0.05f), kBlue = Rgb(0.15f, 0.35f, 1), kRed = Rgb(1, 0.12f, 0.1f),
           kGold = Rgb(1, 0.8f, 0.2f), kStar = Rgb(0.95f, 0.75f, 0.2f);

// What differs between the cruiser and the XL van: sizes in units.
struct PoliceShape {
  // Goes into the mesh cache names, so each shape needs its own key; with a shared one the van
  // could end up with the cruiser's meshes.
  const char* key;
  vec3 body;         // lower body box (centre y = body.y / 2 + 0.17)
  vec3 cabin;        // cabin box on the body
  float cabinZ;      // cabin offset along z
  float wheelRadius, wheelX, wheelZ;
  float barWidth;    // light bar across the roof
  // Full size of the trigger box, measured up from the ground. It is as wide and long as the body
  // and slightly higher than the roof: 0.95 against 0.91 for the cruiser, 1.45 against 1.37 for
  // the van.
  vec3 collider;
};

const PoliceShape kCruiser{"cruiser", {1.0f, 0.4f, 2.1f}, {0.86f, 0.34f, 1.05f}, -0.12f, 0.2f, 0.5f, 0.68f, 0.6f,
                           {1.0f, 0.95f, 2.1f}};
const PoliceShape kVan{"xl", {1.2f, 0.7f, 2.6f}, {1.14f, 0.5f, 1.8f}, -0.25f, 0.27f, 0.6f, 0.85f, 0.9f,
                       {1.2f, 1.45f, 2.6f}};

// Ground clearance, the same for both shapes. The heights of body, cabin, lamps and light bar all
// build on it.
float BodyBottom() { return 0.17f; }
float BodyTop(const PoliceShape& s) { return BodyBottom() + s.body.y; }
// For the cruiser 0.17 + 0.4 + 0.34 = 0.91, for the van 0.17 + 0.7 + 0.5 = 1.37. The light bar
// stands at this height.
float Roof(const PoliceShape& s) { return BodyTop(s) + s.cabin.y; }

MeshPtr BodyMesh(const PoliceShape& s) {
  return Cached(std::string("police_body_") + s.key, [&s] {
    MeshBuilder b;
    const float cy = BodyBottom() + s.body.y * 0.5f;
    // Black hood and boot, white doors: the classic two-tone livery.
    const float doorLength = s.body.z * 0.45f;
    // The black ends share what the doors leave. For the cruiser the doors take 2.1 * 0.45 = 0.945
    // and each end (2.1 - 0.945) / 2 = 0.5775; an end centred at 0.76125 then runs from 0.4725,
    // where the doors stop, to 1.05, the end of the body.
    const float endLength = (s.body.z - doorLength) * 0.5f;
    b.AddBox({0, cy, 0}, {s.body.x, s.body.y, doorLength}, kWhite);
    b.AddBox({0, cy, (doorLength + endLength) * 0.5f}, {s.body.x, s.body.y, endLength}, kBlack);
    b.AddBox({0, cy, -(doorLength + endLength) * 0.5f}, {s.body.x, s.body.y, endLength}, kBlack);
    const float cabinY = BodyTop(s) + s.cabin.y * 0.5f;
    b.AddBox({0, cabinY, s.cabinZ}, s.cabin, kWhite);
    const float glassH = s.cabin.y * 0.75f;
    // Pushed 0.01 beyond the cabin face, so the 0.04 thick pane stands out by 0.03 and is not
    // hidden inside the cabin.
    b.AddBox({0, cabinY, s.cabinZ + s.cabin.z * 0.5f + 0.01f}, {s.cabin.x - 0.08f, glassH, 0.04f}, kGlass);
    b.AddBox({0, cabinY, s.cabinZ - s.cabin.z * 0.5f - 0.01f}, {s.cabin.x - 0.08f, glassH, 0.04f}, kGlass);
    for (float side : {1.0f, -1.0f}) {
      // Half the pane's thickness, 0.01, is added to half the cabin width, so the pane lies on the
      // outside of the wall. The badge below is placed on the door in the same way.
      b.AddBox({side * (s.cabin.x * 0.5f + 0.01f), cabinY, s.cabinZ}, {0.02f, glassH, s.cabin.z - 0.15f}, kGlass);
      // The door badge.
      b.AddBox({side * (s.body.x * 0.5f + 0.01f), cy, 0}, {0.02f, 0.16f, 0.16f}, kStar);
    }
    b.AddBox({0, BodyBottom() + 0.08f, s.body.z * 0.5f + 0.03f}, {s.body.x + 0.04f, 0.14f, 0.08f}, kChrome);
    b.AddBox({0, BodyBottom() + 0.08f, -s.body.z * 0.5f - 0.03f}, {s.body.x + 0.04f, 0.14f, 0.08f}, kChrome);
    // The push bar in front of the grille.
    b.AddBox({0, BodyBottom() + 0.2f, s.body.z * 0.5f + 0.1f}, {s.body.x * 0.7f, 0.26f, 0.05f}, kBlack);
    return b.Build(std::string("police_body_") + s.key);
  });
}

// The cache name holds the end and the shape but not the colour, so one end of a shape must always
// be asked for in the same colour: kHead in front, kTail behind.
MeshPtr LightsMesh(const PoliceShape& s, bool front, const vec4& color) {
  return Cached(std::string("police_") + (front ? "head_" : "tail_") + s.key, [&s, front, color] {
    // The sign follows the end: on the cruiser the front lamps sit at z = 1.06 and the rear ones
    // at -1.06, half sunk into the body's end faces at 1.05 and -1.05 or nearly so.
    const float z = (front ? 0.5f : -0.5f) * s.body.z + (front ? 0.01f : -0.01f);
    const float y = BodyTop(s) - 0.1f;
    const float x = s.body.x * 0.32f;
    return MeshBuilder()
        .AddBox({x, y, z}, {0.2f, 0.09f, 0.04f}, color)
        .AddBox({-x, y, z}, {0.2f, 0.09f, 0.04f}, color)
        .Build(std::string("police_lights_") + s.key);
  });
}

MeshPtr BarMesh(const PoliceShape& s) {
  return Cached(std::string("police_bar_") + s.key, [&s] {
    // Half the bar, the share of one lamp. On the cruiser w = 0.3, so the blue lamp is centred at
    // 0.15 and 0.28 wide, from 0.01 to 0.29; the red one mirrors it, leaving a gap of 0.02 in the
    // middle.
    const float w = s.barWidth * 0.5f;
    return MeshBuilder()
        .AddBox({0, 0.02f, 0}, {s.barWidth + 0.04f, 0.04f, 0.2f}, kBlack)
        .AddBox({w * 0.5f, 0.08f, 0}, {w - 0.02f, 0.09f, 0.16f}, kBlue)
        .AddBox({-w * 0.5f, 0.08f, 0}, {w - 0.02f, 0.09f, 0.16f}, kRed)
        .Build(std::string("police_bar_") + s.key);
  });
}

GameObject* Flare(GameObject* bar, const char* name, const vec4& color, float x, float size) {
  GameObject* o = Child(bar, name, {x, 0.12f, 0});
  auto* flare = o->AddComponent<engine::LensFlare>();
  flare->color = color;
  flare->size = size;
  // Starts dark; the flare shows nothing until its brightness is raised.
  flare->brightness = 0;
  return o;
}

// The children that are wired up after the model is built. The pointers don't own anything: the
// objects belong to the car's tree.
struct PoliceParts {
  GameObject* model = nullptr;
  GameObject* headLights = nullptr;
  GameObject* bar = nullptr;
  GameObject* blueFlare = nullptr;
  GameObject* redFlare = nullptr;
};

// flareSize: units across a roof flare at full brightness.
PoliceParts BuildPoliceModel(GameObject* root, const PoliceShape& s, float flareSize) {
  PoliceParts parts;
  GameObject* model = Child(root, "Model");
  // The same tag as the model child of the player's car, so it marks a car's model and doesn't
  // tell whose car it is.
  model->SetTag("PlayerModel");
  parts.model = model;
  MeshChild(model, "Body", BodyMesh(s));
  // Modelled with radius 1 and length 1 so that one mesh fits both shapes; each wheel is scaled to
  // its size below. That is why the cache name has no shape key.
  MeshPtr wheel = Cached("police_wheel", [] {
    return MeshBuilder()
        .AddCylinder(vec3(0.0f), 1.0f, 1.0f, kTire, 10)
        .AddCylinder(vec3(0, 0.02f, 0), 0.55f, 1.0f, kChrome, 8)
        .Build("police_wheel");
  });
  for (float z : {s.wheelZ, -s.wheelZ})
    for (float side : {1.0f, -1.0f}) {
      // The centre is one radius above the ground, so the tyre touches y = 0, and the turn about z
      // lays the axle along x.
      GameObject* w = MeshChild(model, "Wheel", wheel, Lit(), {side * s.wheelX, s.wheelRadius, z}, Euler(0, 0, 90));
      // Scale applies before the rotation, so y is still the cylinder's axis here: 0.18 is the
      // tyre's width, x and z its radius.
      w->transform()->SetLocalScale({s.wheelRadius, 0.18f, s.wheelRadius});
      w->AddComponent<WheelRotation>();
    }
  parts.headLights = MeshChild(model, "HeadLights", LightsMesh(s, true, kHead), Glow());
  MeshChild(model, "TailLights", LightsMesh(s, false, kTail), Glow());
  // The bar mesh starts at y = 0, so placing its origin at the roof height stands it on the cabin.
  parts.bar = MeshChild(model, "PoliceLights", BarMesh(s), Glow(), {0, Roof(s), s.cabinZ});
  // A quarter of the bar's width is the middle of one lamp, so each flare sits over the lamp of
  // its own colour: 0.15 on the cruiser, matching BarMesh.
  const float flareX = s.barWidth * 0.25f;
  parts.blueFlare = Flare(parts.bar, "BlueFlare", kBlue, flareX, flareSize);
  parts.redFlare = Flare(parts.bar, "RedFlare", kRed, -flareX, flareSize);
  auto* siren = parts.bar->AddComponent<PlayerPoliceSiren>();
  siren->blueLight = parts.blueFlare;
  siren->redLight = parts.redFlare;
  // Switched off only after the siren has both its flares. The flares are children of the bar, so
  // they go on and off with it.
  parts.bar->SetActive(false);
  CreateShadow(model, s.body.x + 0.2f, s.body.z + 0.2f);
  return parts;
}

// The car body every police kind shares: tag, layer, trigger box, kinematic body.
GameObject* PoliceRoot(const char* name, const PoliceShape& s) {
  GameObject* root = GameObject::Create(name);
  root->SetTag("Enemy");
  root->SetLayer(layers::Enemy);
  // The centre is raised by half the height, so the box stands on the ground like the model, whose
  // origin is at the road.
  Box(root, s.collider, {0, s.collider.y * 0.5f, 0}, true);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetMass(1.0f);
  return root;
}

// One short burst of particles, not looping: a crash's sparks or a landing's dust.
GameObject* Burst(GameObject* parent, const char* name, const vec4& color, int count, float speed, float seconds) {
  GameObject* o = Child(parent, name);
  auto* fx = o->AddComponent<engine::ParticleSystem>();
  fx->duration = seconds;
  fx->loop = false;
  // Each particle lives between half the given time and all of it, so a 0.8 second crash fades out
  // between 0.4 and 0.8 seconds.
  fx->startLifetime = {seconds * 0.5f, seconds};
  fx->startSpeed = {speed * 0.5f, speed};
  fx->startSize = {0.12f, 0.3f};
  fx->startColor = color;
  fx->gravityModifier = 0.3f;
  // World space leaves the particles where they were thrown out instead of dragging them along
  // with the moving car.
  fx->simulationSpace = engine::SimulationSpace::World;
  // No steady stream: the whole count comes from the single burst at time 0.
  fx->emission.rateOverTime = 0;
  fx->emission.bursts = {{0.0f, count}};
  fx->shape.type = engine::ParticleShape::Sphere;
  fx->shape.radius = 0.3f;
  // Waits switched off until it is needed, so a new car doesn't throw sparks when it appears.
  o->SetActive(false);
  return o;
}

void AddPoliceEffects(GameObject* root, const PoliceShape& s) {
  auto* fx = root->AddComponent<EnemyParticlesController>();
  fx->crash = Burst(root, "Crash", Rgb(1, 0.75f, 0.3f), 24, 4, 0.8f);
  fx->fallRamp = Burst(root, "FallRamp", Rgb(0.6f, 0.58f, 0.55f), 14, 1.5f, 0.6f);
  // Offsets from the root's origin to the middle of the box's front face and of its +x side; for
  // the cruiser (0, 0.475, 1.05) and (0.5, 0.475, 0).
  fx->crashFrontPos = {0, s.collider.y * 0.5f, s.collider.z * 0.5f};
  fx->crashSidePos = {s.collider.x * 0.5f, s.collider.y * 0.5f, 0};
  fx->fallRamp->transform()->SetLocalPosition({0, 0.1f, 0});
}

// Works for any driving script with groundMask, headLights and policeLights. Call it after
// BuildPoliceModel, which fills the parts it hands over.
template <typename T>
T* AddCar(GameObject* root, const PoliceParts& parts) {
  T* car = root->AddComponent<T>();
  car->groundMask = layers::Mask(layers::Ground);
  car->headLights = {parts.headLights};
  car->policeLights = parts.bar;
  return car;
}

// The flag has to agree with the shape: it sets the object's name, the number of coins and the
// script's XL setting, while all sizes come from s.
GameObject* BuildRandomPolice(const PoliceShape& s, bool xl) {
  GameObject* root = PoliceRoot(xl ? "PoliceXL" : "PoliceCruiser", s);
  root->AddComponent<engine::AudioSource>();
  PoliceParts parts = BuildPoliceModel(root, s, 1.3f);

  // The road item the player rams: a trigger of the car's own size, tagged like every item.
  GameObject* itemObject = Child(root, "EnemyItem");
  itemObject->SetTag("Item");
  Box(itemObject, s.collider, {0, s.collider.y * 0.5f, 0}, true);
  auto* item = itemObject->AddComponent<Enemy>();
  item->decreaseLife = 1;

  // Coin props on the boot, thrown to the player when rammed.
  MeshPtr coin = Cached("police_coin", [] { return MeshBuilder().AddCylinder(vec3(0.0f), 0.14f, 0.04f, kGold, 10).Build("police_coin"); });
  std::vector<engine::Ref<GameObject>> coins;
  for (int i = 0; i < (xl ? 5 : 3); ++i) {
    // Centres the row on the car in steps of 0.2: three coins sit at -0.2, 0 and 0.2, five run
    // from -0.4 to 0.4. The subtracted number must be the middle index, so change it along with
    // the count.
    const float x = (static_cast<float>(i) - (xl ? 2.0f : 1.0f)) * 0.2f;
    GameObject* c = MeshChild(root, "CoinProp", coin, Glow(), {x, BodyTop(s) + 0.05f, -s.body.z * 0.36f});
    coins.emplace_back(c);
  }

  GameObject* magnet = Child(root, "Magnet", {0, 0.5f, 0});
  // The centre is 3 units ahead with a radius of 5, so the pull reaches 8 units in front of the
  // car but only 2 behind it.
  auto* pull = magnet->AddComponent<engine::SphereCollider>(5.0f, vec3(0, 0, 3.0f));
  pull->SetIsTrigger(true);
  magnet->AddComponent<Magnet>();
  magnet->SetActive(false);

  AddPoliceEffects(root, s);
  auto* car = AddCar<ControllerEnemyRandom>(root, parts);
  car->isEnemyRandomXL = xl;
  car->giveCoin = coins;
  car->magnet = magnet;
  return root;
}

GameObject* BuildChaser() {
  GameObject* root = PoliceRoot("PoliceChaser", kCruiser);
  // The chaser rides just in front of the camera, its roof under the picture's edge: larger
  // flares glow up into view, so the chase reads at a glance (kept small: a
  // screen-wide flash at this rate would strobe).
  PoliceParts parts = BuildPoliceModel(root, kCruiser, 2.0f);
  // The wail comes from the light bar, so it stops with the lights.
  auto* wail = parts.bar->AddComponent<engine::AudioSource>();
  wail->SetVolume(0.6f);
  AddPoliceEffects(root, kCruiser);
  AddCar<ControllerEnemyFollow>(root, parts);
  return root;
}

}  // namespace

// Can be called repeatedly: names already registered are left alone. The lambdas fix shape and
// flag, because a template's builder takes no arguments.
void RegisterPoliceTemplates() {
  if (!engine::Templates::Find("Police/Cruiser"))
    engine::Templates::Register("Police/Cruiser", [] { return BuildRandomPolice(kCruiser, false); });
  if (!engine::Templates::Find("Police/XL"))
    engine::Templates::Register("Police/XL", [] { return BuildRandomPolice(kVan, true); });
  if (!engine::Templates::Find("Police/Chaser")) engine::Templates::Register("Police/Chaser", BuildChaser);
}

EnemyManager* BuildPolice() {
  RegisterPoliceTemplates();
  GameObject* holder = GameObject::Create("EnemyManager");
  // The pool is made in Awake: fill in the templates first.
  holder->SetActive(false);
  auto* pool = holder->AddComponent<EnemyManager>();
  // These names must match the ones registered in RegisterPoliceTemplates, which has already run
  // at this point.
  pool->randomEnemyPrefabs = {"Police/Cruiser"};
  pool->followerEnemyPrefab = "Police/Chaser";
  pool->specialEnemyPrefab = "Police/XL";
  auto* warning = holder->AddComponent<PoliceStopSoundController>();
  warning->minimunTimeBetweenStopSounds = 12;
  warning->minimunNumberOfEnemiesForReproducingSound = 2;
  warning->maximunDistanceToPlayer = 25;
  // Comes last so that both the pool and the radio warning have all their settings before they
  // start.
  holder->SetActive(true);
  return pool;
}

}  // namespace game
