#include "game/content/menu_scene/menu_scene.h"

#include <memory>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "game/content/track_model_kit.h"
#include "game/race/game_controller.h"
#include "game/screens/main_menu_scene_controller.h"

namespace game {

using namespace trackkit;
using engine::AnimationClip;
using engine::AnimationCurve;

namespace {

// ---- the set's numbers (units, degrees, seconds) ------------------------------------------

constexpr float kCarZ = 0;           // the selected car stands here, on the middle lane
constexpr float kCarRideHeight = 0.1f;
constexpr float kBankFront = -12;    // the bank's facade across the street's end
constexpr float kBankHalfWidth = 10;
constexpr float kBankHeight = 6.5f;
constexpr float kDoorHalfGap = 1.2f;  // each door leaf is this wide
constexpr float kIntroSeconds = 3.5f;  // the camera's "Ini" clip; the run intro takes as long

// Menu view: from the street ahead of the car, a little to its left, looking back at it and
// the bank; the car sits low on the left, clear of the title, Play and the bottom bar.
// (The distance is measured from a point far below and behind the car: the camera stands at
// about (-2.9, 1.7, 5.1).)
const vec3 kCameraRotation{6, 176, 0};
constexpr float kCameraDistance = 41.33f, kCameraSwing = 0.5f, kCameraHeight = -2.582f, kCameraZ = -35.87f;
constexpr float kPixelSize = 0.25f;  // desktop profile: 0.002 units of swing per frame

const vec4 kStone = Rgb(0.86f, 0.82f, 0.74f), kStoneDark = Rgb(0.7f, 0.66f, 0.6f), kGold = Rgb(0.95f, 0.75f, 0.2f),
           kSignGreen = Rgb(0.08f, 0.3f, 0.2f), kBronze = Rgb(0.42f, 0.28f, 0.14f), kInside = Rgb(0.05f, 0.04f, 0.03f),
           kNavy = Rgb(0.1f, 0.14f, 0.32f), kSkin = Rgb(0.93f, 0.72f, 0.56f), kIron = Rgb(0.16f, 0.17f, 0.2f),
           kLamp = Rgb(1.0f, 0.9f, 0.6f), kSack = Rgb(0.45f, 0.55f, 0.3f);

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  AnimationCurve c;
  for (const auto& [time, value] : keys) c.AddKey(time, value);
  return c;
}

// ---- the bank -----------------------------------------------------------------------------

// "BANK" in block letters, 3 x 5 cells each, rows from the top.
void AddSignLetters(MeshBuilder& b, const vec3& center, float cell) {
  static const char* kLetters[4][5] = {{"XX.", "X.X", "XX.", "X.X", "XX."},
                                       {".X.", "X.X", "XXX", "X.X", "X.X"},
                                       {"X.X", "XXX", "XXX", "XXX", "X.X"},
                                       {"X.X", "XX.", "X..", "XX.", "X.X"}};
  const float letterWidth = 4 * cell, left = center.x - 2 * letterWidth + cell * 0.5f;
  for (int l = 0; l < 4; ++l)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kLetters[l][row][col] == 'X')
          b.AddBox({left + l * letterWidth + col * cell + cell * 0.5f, center.y + (2 - row) * cell, center.z},
                   {cell, cell, 0.06f}, kGold);
}

MeshPtr BankMesh() {
  MeshBuilder b;
  const float depth = 8, back = kBankFront - depth;
  // Body, with the doorway left open in the middle of the front.
  b.AddBox({0, kBankHeight * 0.5f, back + depth * 0.5f - 0.1f}, {kBankHalfWidth * 2, kBankHeight, depth - 0.2f}, kStone);
  b.AddBox({0, 1.4f, kBankFront - 0.6f}, {kDoorHalfGap * 2 + 0.1f, 2.8f, 1.0f}, kInside);  // the hall behind the doors
  // Plinth, steps and cornice.
  b.AddBox({0, 0.35f, kBankFront + 0.05f}, {kBankHalfWidth * 2 + 0.4f, 0.7f, 0.3f}, kStoneDark);
  b.AddBox({0, 0.08f, kBankFront + 0.7f}, {7.0f, 0.16f, 1.1f}, kStoneDark);
  b.AddBox({0, 0.2f, kBankFront + 0.4f}, {6.0f, 0.24f, 0.6f}, kStoneDark);
  b.AddBox({0, kBankHeight + 0.15f, kBankFront + 0.2f}, {kBankHalfWidth * 2 + 0.6f, 0.3f, 0.8f}, kStoneDark);
  b.AddBox({0, kBankHeight + 0.7f, kBankFront - 0.2f}, {kBankHalfWidth * 2 - 2, 0.8f, 1.2f}, kStone);
  b.AddWedge({0, kBankHeight + 1.6f, kBankFront - 0.2f}, {8, 1.0f, 1.2f}, kStone, Euler(0, 90, 0));
  // Columns in pairs either side of the doors, a door frame, windows between the columns.
  for (float x : {-8.5f, -6.0f, -3.4f, 3.4f, 6.0f, 8.5f}) {
    b.AddCylinder({x, 3.3f, kBankFront + 0.45f}, 0.32f, 5.4f, kStone, 10);
    b.AddBox({x, 0.85f, kBankFront + 0.45f}, {0.8f, 0.3f, 0.8f}, kStoneDark);
    b.AddBox({x, 6.15f, kBankFront + 0.45f}, {0.8f, 0.3f, 0.8f}, kStoneDark);
  }
  b.AddBox({0, 3.05f, kBankFront + 0.12f}, {kDoorHalfGap * 2 + 0.6f, 0.5f, 0.25f}, kBronze);
  for (float side : {-1.0f, 1.0f}) {
    b.AddBox({side * (kDoorHalfGap + 0.15f), 1.4f, kBankFront + 0.12f}, {0.3f, 2.8f, 0.25f}, kBronze);
    for (float x : {4.7f, 7.25f}) {
      b.AddBox({side * x, 3.2f, kBankFront + 0.06f}, {1.3f, 2.4f, 0.1f}, kIron);
      b.AddBox({side * x, 3.2f, kBankFront + 0.08f}, {1.1f, 0.08f, 0.1f}, kStoneDark);
    }
  }
  // The sign band over the doors.
  b.AddBox({0, 4.55f, kBankFront + 0.15f}, {5.6f, 1.5f, 0.2f}, kSignGreen);
  AddSignLetters(b, {0, 4.55f, kBankFront + 0.28f}, 0.24f);
  return b.Build("menu_bank");
}

// A door leaf hinged at its outer edge; its clip swings it open into the hall.
engine::Animation* BuildDoor(GameObject* bank, float side) {
  GameObject* hinge = Child(bank, side < 0 ? "DoorLeft" : "DoorRight", {side * kDoorHalfGap, 0, kBankFront + 0.05f});
  // The leaf runs from the hinge towards the middle; its face looks at the street.
  const float in = -side;
  MeshPtr leaf = Cached(side < 0 ? "menu_bank_door_l" : "menu_bank_door_r", [in] {
    return MeshBuilder()
        .AddBox({in * 0.5f * kDoorHalfGap, 1.35f, 0}, {kDoorHalfGap - 0.04f, 2.7f, 0.08f}, kBronze)
        .AddBox({in * 0.5f * kDoorHalfGap, 1.35f, 0.05f}, {kDoorHalfGap * 0.6f, 1.6f, 0.04f}, kGold)
        .AddBox({in * 0.85f * kDoorHalfGap, 1.3f, 0.09f}, {0.08f, 0.3f, 0.06f}, kIron)
        .Build("menu_bank_door");
  });
  MeshChild(hinge, "Leaf", leaf);
  auto clip = std::make_shared<AnimationClip>("BankDoorOpen");
  clip->SetCurve("", "localEulerAngles.y", Keys({{0, 0}, {0.25f, 0}, {1.1f, side * 100.0f}}));
  clip->SetWrapMode(engine::WrapMode::Once);  // ends holding its last pose: nothing to write every frame
  auto* a = hinge->AddComponent<engine::Animation>();
  a->SetPlayAutomatically(false);
  a->SetClip(clip);
  return a;
}

// A police officer on the pavement in front of the bank; the clip runs them towards the
// street with an arm raised.
engine::Animation* BuildOfficer(GameObject* parent, const vec3& at, float yaw, float delay) {
  GameObject* root = Child(parent, "Officer", at, Euler(0, yaw, 0));
  MeshPtr body = Cached("menu_officer_body", [] {
    return MeshBuilder()
        .AddBox({-0.11f, 0.42f, 0}, {0.17f, 0.84f, 0.2f}, kNavy)
        .AddBox({0.11f, 0.42f, 0}, {0.17f, 0.84f, 0.2f}, kNavy)
        .AddBox({0, 1.15f, 0}, {0.5f, 0.66f, 0.28f}, kNavy)
        .AddBox({0, 0.86f, 0}, {0.5f, 0.07f, 0.29f}, kIron)
        .AddBox({0.14f, 1.3f, 0.145f}, {0.09f, 0.1f, 0.02f}, kGold)
        .AddSphere({0, 1.68f, 0}, 0.17f, kSkin, 10)
        .AddCylinder({0, 1.86f, 0}, 0.19f, 0.1f, kNavy, 10)
        .AddBox({0, 1.82f, 0.14f}, {0.3f, 0.03f, 0.14f}, kIron)
        .Build("menu_officer_body");
  });
  MeshPtr arm = Cached("menu_officer_arm", [] {
    return MeshBuilder().AddBox({0, -0.3f, 0}, {0.13f, 0.6f, 0.15f}, kNavy).AddBox({0, -0.64f, 0}, {0.11f, 0.1f, 0.12f}, kSkin).Build("menu_officer_arm");
  });
  MeshChild(root, "Body", body);
  MeshChild(root, "ArmLeft", arm, Lit(), {-0.32f, 1.44f, 0});
  MeshChild(root, "ArmRight", arm, Lit(), {0.32f, 1.44f, 0});
  const float t0 = delay, t1 = delay + 1.3f;
  auto clip = std::make_shared<AnimationClip>("OfficerAlert");
  clip->SetCurve("", "localPosition.z", Keys({{0, at.z}, {t0, at.z}, {t1, at.z + 2.4f}}));
  clip->SetCurve("", "localPosition.y", Keys({{0, at.y}, {t0 + 0.2f, at.y + 0.08f}, {t0 + 0.4f, at.y}, {t0 + 0.6f, at.y + 0.08f},
                                              {t0 + 0.8f, at.y}, {t0 + 1.0f, at.y + 0.08f}, {t1, at.y}}));
  clip->SetCurve("ArmRight", "localEulerAngles.x", Keys({{0, 0}, {t0, 0}, {t0 + 0.4f, -160}, {t1 + 1.0f, -150}}));
  clip->SetCurve("ArmLeft", "localEulerAngles.x", Keys({{0, 0}, {t0, 0}, {t0 + 0.5f, -70}, {t1, -40}}));
  clip->SetWrapMode(engine::WrapMode::Once);
  auto* a = root->AddComponent<engine::Animation>();
  a->SetPlayAutomatically(false);
  a->SetClip(clip);
  return a;
}

// Street lamps, bollards and the loot left on the steps.
void BuildForecourt(GameObject* set) {
  MeshPtr lamp = Cached("menu_lamp_post", [] {
    return MeshBuilder()
        .AddCylinder({0, 2.1f, 0}, 0.08f, 4.2f, kIron, 8)
        .AddCylinder({0, 0.15f, 0}, 0.18f, 0.3f, kIron, 8)
        .AddBox({0, 4.2f, 0.35f}, {0.08f, 0.08f, 0.8f}, kIron)
        .Build("menu_lamp_post");
  });
  MeshPtr bulb = Cached("menu_lamp_bulb", [] { return MeshBuilder().AddBox({0, 4.1f, 0.7f}, {0.34f, 0.16f, 0.34f}, kLamp).Build("menu_lamp_bulb"); });
  for (const vec3& p : {vec3(-3.4f, 0, kBankFront + 4), vec3(3.4f, 0, kBankFront + 4)}) {
    const float yaw = p.x < 0 ? 90.0f : -90.0f;
    GameObject* post = MeshChild(set, "Lamp", lamp, Lit(), p, Euler(0, yaw, 0));
    MeshChild(post, "Bulb", bulb, Glow());
  }
  MeshBuilder bits;
  for (float x : {-9.0f, -7.4f, -5.0f, 5.0f, 7.4f, 9.0f}) {
    bits.AddCylinder({x, 0.4f, kBankFront + 2.0f}, 0.14f, 0.8f, kIron, 8);
    bits.AddSphere({x, 0.82f, kBankFront + 2.0f}, 0.15f, kGold, 8);
  }
  // Money sacks dropped on the steps, with a few bundles of bills.
  for (const vec3& p : {vec3(-2.0f, 0.5f, kBankFront + 0.6f), vec3(-1.55f, 0.45f, kBankFront + 0.9f), vec3(2.1f, 0.5f, kBankFront + 0.7f)}) {
    bits.AddSphere(p, 0.32f, kSack, 10);
    bits.AddCylinder(p + vec3(0, 0.3f, 0), 0.08f, 0.14f, kSack * vec4(0.8f, 0.8f, 0.8f, 1), 6);
  }
  for (const vec3& p : {vec3(-1.0f, 0.34f, kBankFront + 1.0f), vec3(1.3f, 0.34f, kBankFront + 1.05f), vec3(0.9f, 0.17f, kBankFront + 1.6f)})
    bits.AddBox(p, {0.3f, 0.06f, 0.14f}, Rgb(0.35f, 0.7f, 0.35f), Euler(0, p.x * 30, 0));
  MeshChild(set, "Forecourt", bits.Build("menu_forecourt"));
}

// ---- the particles ------------------------------------------------------------------------

// A 16 x 16 sprite: a rectangle of `paper` with a `mark` in the middle, clear around it.
engine::TexturePtr Sprite(const vec4& paper, const vec4& mark, int rows) {
  std::vector<uint8_t> px(16 * 16 * 4, 0);
  for (int y = 8 - rows / 2; y < 8 + rows / 2; ++y)
    for (int x = 1; x < 15; ++x) {
      const bool edge = x == 1 || x == 14 || y == 8 - rows / 2 || y == 8 + rows / 2 - 1;
      const bool centre = x >= 6 && x <= 9 && y >= 8 - rows / 4 && y < 8 + rows / 4;
      const vec4 c = centre || edge ? mark : paper;
      for (int k = 0; k < 4; ++k) px[static_cast<size_t>((y * 16 + x) * 4 + k)] = static_cast<uint8_t>(c[k] * 255);
    }
  return engine::Texture::Create(16, 16, px);
}

engine::ParticleSystem* Particles(GameObject* owner, const char* name, const vec3& at) {
  GameObject* o = GameObject::Create(name, owner->transform());
  o->transform()->SetPosition(at);
  auto* ps = o->AddComponent<engine::ParticleSystem>();
  ps->simulationSpace = engine::SimulationSpace::World;
  ps->shape.type = engine::ParticleShape::Box;
  return ps;
}

void BuildParticles(GameController* director, GameObject* set) {
  // Bills fluttering down just ahead of the camera.
  engine::ParticleSystem* bills = Particles(set, "BillParticles", {-2.5f, 5.5f, 0});
  bills->shape.boxSize = {9, 0.5f, 3};
  bills->startLifetime = {5, 7};
  bills->startSpeed = {0.05f, 0.2f};
  bills->startSize = {0.18f, 0.26f};
  bills->endColor = {1, 1, 1, 1};
  bills->endSize = 1;
  bills->gravityModifier = 0.07f;
  bills->emission.rateOverTime = 4;
  bills->maxParticles = 32;
  bills->material = engine::Material::Create("Particle", vec4(1.0f));
  bills->material->SetMainTexture(Sprite(Rgb(0.45f, 0.75f, 0.4f), Rgb(0.2f, 0.45f, 0.2f), 8));
  director->billParticles = bills->gameObject();
  // Road dust drifting up around the car.
  engine::ParticleSystem* road = Particles(set, "RoadParticles", {0, 0.1f, kCarZ});
  road->shape.boxSize = {7, 0.1f, 8};
  road->startLifetime = {2.5f, 4};
  road->startSpeed = {0.1f, 0.3f};
  road->startSize = {0.3f, 0.5f};
  road->startColor = {0.75f, 0.72f, 0.66f, 0.3f};
  road->endSize = 1.6f;
  road->gravityModifier = -0.01f;
  road->emission.rateOverTime = 2;
  road->maxParticles = 10;
  director->roadParticles = road->gameObject();
  // Newspapers blowing across the street in front of the bank.
  engine::ParticleSystem* papers = Particles(set, "NewspaperParticles", {-7, 0.4f, -6});
  papers->transform()->SetRotation(Euler(-8, 90, 0));  // emits along +x
  papers->shape.type = engine::ParticleShape::Cone;
  papers->shape.angle = 12;
  papers->shape.radius = 1.5f;
  papers->startLifetime = {7, 9};
  papers->startSpeed = {1.6f, 2.4f};
  papers->startSize = {0.3f, 0.4f};
  papers->endColor = {1, 1, 1, 0.6f};
  papers->emission.rateOverTime = 0.7f;
  papers->maxParticles = 12;
  papers->material = engine::Material::Create("Particle", vec4(1.0f));
  papers->material->SetMainTexture(Sprite(Rgb(0.93f, 0.92f, 0.87f), Rgb(0.55f, 0.55f, 0.55f), 12));
  director->newspaperParticles = papers->gameObject();
  // Specks of dust catching the light around the camera.
  engine::ParticleSystem* dust = Particles(set, "DustParticles", {-2, 2.2f, 0});
  dust->shape.boxSize = {10, 4, 5};
  dust->startLifetime = {3, 5};
  dust->startSpeed = {0.05f, 0.15f};
  dust->startSize = {0.03f, 0.06f};
  dust->startColor = {1, 0.95f, 0.8f, 0.7f};
  dust->emission.rateOverTime = 6;
  dust->maxParticles = 30;
  director->dustParticles = dust->gameObject();
  for (GameObject* o : {bills->gameObject(), road->gameObject(), papers->gameObject(), dust->gameObject()}) o->SetActive(false);
}

// ---- the camera's intro clip --------------------------------------------------------------

// World poses: from the menu view round the car's left side to the chase view behind it.
std::shared_ptr<AnimationClip> CameraIntroClip(const vec3& menuPosition) {
  const float t1 = kIntroSeconds * 0.34f, t2 = kIntroSeconds * 0.7f, t3 = kIntroSeconds;
  auto clip = std::make_shared<AnimationClip>("Ini");
  clip->SetCurve("", "localPosition.x", Keys({{0, menuPosition.x}, {t1, -2.7f}, {t2, -1.8f}, {t3, 0}}));
  clip->SetCurve("", "localPosition.y", Keys({{0, menuPosition.y}, {t1, 2.0f}, {t2, 2.3f}, {t3, 2.5f}}));
  clip->SetCurve("", "localPosition.z", Keys({{0, menuPosition.z}, {t1, kCarZ + 0.6f}, {t2, kCarZ - 3.5f}, {t3, kCarZ - 4.2f}}));
  clip->SetCurve("", "localEulerAngles.x", Keys({{0, kCameraRotation.x}, {t1, 22}, {t2, 17}, {t3, 15}}));
  clip->SetCurve("", "localEulerAngles.y", Keys({{0, kCameraRotation.y}, {t1, 100}, {t2, 28}, {t3, 0}}));
  clip->SetCurve("", "localEulerAngles.z", Keys({{0, 0}, {t3, 0}}));
  clip->SetLength(kIntroSeconds);
  clip->SetWrapMode(engine::WrapMode::ClampForever);
  return clip;
}

}  // namespace

void BuildMenuScene(GameController* director, GameObject* camera) {
  GameObject* set = GameObject::Create("MainMenuScene");
  GameObject* bank = MeshChild(set, "Bank", BankMesh());
  auto* menu = set->AddComponent<MainMenuSceneController>();
  menu->vehicleInitialPositionZ = kCarZ;
  menu->vehicleRideHeight = kCarRideHeight;
  menu->cameraRotation = kCameraRotation;
  menu->cameraInitialZ = kCameraZ;
  menu->cameraInitialDistanceToVehicles = kCameraDistance;
  menu->cameraMinDistanceToVehicles = kCameraDistance - kCameraSwing;
  menu->cameraMaxDistanceToVehicles = kCameraDistance + kCameraSwing;
  menu->cameraHeight = kCameraHeight;
  menu->devicePixelSize = kPixelSize;
  menu->buildingsBehind = bank;
  menu->bankDoors = {BuildDoor(bank, -1), BuildDoor(bank, 1)};
  menu->bankPolices = {BuildOfficer(set, {-2.6f, 0, kBankFront + 1.6f}, 10, 0.2f),
                       BuildOfficer(set, {2.5f, 0, kBankFront + 1.5f}, -15, 0.0f),
                       BuildOfficer(set, {5.8f, 0, kBankFront + 2.6f}, -30, 0.35f)};
  BuildForecourt(set);
  BuildParticles(director, set);
  // The menu view at the swing's middle, where InitMainMenuScene puts the camera.
  const glm::quat rotation = engine::EulerToQuat(kCameraRotation);
  const vec3 f = rotation * vec3(0, 0, 1);
  const vec3 menuPosition = vec3(0, kCameraHeight, kCarZ) - f * kCameraDistance + vec3(0, 0, kCameraZ);
  if (auto* clips = camera ? camera->GetComponent<engine::Animation>() : nullptr) clips->AddClip(CameraIntroClip(menuPosition), "Ini");
}

}  // namespace game
