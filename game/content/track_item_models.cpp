// Road-item models: coins and bills, obstacles, ramps and platforms, vehicles, pick-ups,
// mission symbols, tunnel walls and the nine tunnel pieces. Sizes follow the lanes: a lane is
// 1.8 wide, so standing obstacles are at most 1.6 wide; pick-ups float at about 0.6.
#include <cmath>
#include <map>

#include "game/content/layers.h"
#include "game/content/props/props_kit.h"
#include "game/content/track_model_kit.h"
#include "game/content/track_item_kinds.h"
#include "game/content/track_models.h"
#include "game/track/item.h"
#include "game/track/material_selector.h"
#include "game/track/ramp.h"
#include "game/track/track_data.h"
#include "game/track/wheel_rotation.h"

namespace game {

using namespace trackkit;
using Kind = Item::TypeItem;

namespace {

// ---- palette -----------------------------------------------------------------------------
const vec4 kGold = Rgb(1.0f, 0.78f, 0.15f);
const vec4 kGoldDark = Rgb(0.85f, 0.58f, 0.08f);
const vec4 kBillGreen = Rgb(0.35f, 0.68f, 0.35f);
const vec4 kOrange = Rgb(1.0f, 0.45f, 0.05f);
const vec4 kWhite = Rgb(0.95f, 0.95f, 0.95f);
const vec4 kRed = Rgb(0.85f, 0.12f, 0.1f);
const vec4 kTyre = Rgb(0.1f, 0.1f, 0.11f);
const vec4 kGlass = Rgb(0.3f, 0.45f, 0.6f);
const vec4 kConcrete = Rgb(0.62f, 0.62f, 0.6f);
const vec4 kHazard = Rgb(0.95f, 0.8f, 0.1f);
const vec4 kBlack = Rgb(0.12f, 0.12f, 0.12f);

const vec3 kPickupBox(0.8f, 0.8f, 0.6f);
constexpr float kPickupY = 0.6f;  // units above the road

void ItemTrigger(GameObject* root, const vec3& size, const vec3& center) { Box(root, size, center, true); }

// A coloured disc behind a pick-up, facing the car: the backdrop that turns and pulses.
void Backdrop(GameObject* root, const vec4& color) {
  MeshPtr mesh = Cached("back" + std::to_string(int(color.r * 255)) + std::to_string(int(color.g * 255)) +
                            std::to_string(int(color.b * 255)),
                        [&] {
                          // An unlit disc in the icon's colour with a white rim: it reads from
                          // far down the street and in the tunnels.
                          return MeshBuilder()
                              .AddCylinder({0, 0, 0.01f}, 0.5f, 0.02f, Rgb(1, 1, 1), 24, Euler(90, 0, 0))
                              .AddCylinder({0, 0, 0}, 0.44f, 0.03f, color, 24, Euler(90, 0, 0))
                              .AddCylinder({0, 0, -0.01f}, 0.3f, 0.03f, Shade(color, 0.7f), 24, Euler(90, 0, 0))
                              .Build("pickup_back");
                        });
  MeshChild(root, "Back", mesh, Glow(), {0, kPickupY, 0.2f});
}

GameObject* ModelChild(GameObject* root, const std::string& key, const std::function<MeshPtr()>& make,
                       const vec3& pos = {0, kPickupY, 0}, const engine::MaterialPtr& material = Lit()) {
  return MeshChild(root, "Model", Cached(key, make), material, pos);
}

// The model of an obstacle: a smashed obstacle throws a copy of it (tag "ThrowModel").
GameObject* ObstacleModel(GameObject* root, const std::string& key, const std::function<MeshPtr()>& make) {
  GameObject* model = ModelChild(root, key, make, {0, 0, 0});
  model->SetTag("ThrowModel");
  return model;
}

// Car paints: the body is white where the paint goes; a selector picks one per placement.
const std::vector<engine::MaterialPtr>& CarPaints() {
  static const std::vector<engine::MaterialPtr> paints = [] {
    const vec4 colors[] = {Rgb(0.2f, 0.35f, 0.75f), Rgb(0.92f, 0.92f, 0.9f), Rgb(0.25f, 0.6f, 0.3f),
                           Rgb(0.6f, 0.12f, 0.5f),  Rgb(0.95f, 0.6f, 0.1f),  Rgb(0.4f, 0.4f, 0.44f),
                           Rgb(0.75f, 0.12f, 0.12f)};
    std::vector<engine::MaterialPtr> list;
    for (const vec4& c : colors) {
      auto m = engine::Material::Create("Street", c);
      m->name = "track_car_paint";
      list.push_back(m);
    }
    return list;
  }();
  return paints;
}

// A four-wheeled car body along +z, 1.0 wide and 2.0 long, with spinning wheels. The body is
// painted by its material (see CarPaints); glass, bumpers and lamps keep their own colours.
void CarBody(GameObject* parent) {
  MeshPtr body = Cached("car_body", [] {
    MeshBuilder b;
    b.AddBox({0, 0.38f, 0}, {1.0f, 0.38f, 2.0f}, kWhite)
        .AddBox({0, 0.72f, -0.1f}, {0.86f, 0.32f, 1.0f}, kWhite)
        .AddBox({0, 0.58f, 0.62f}, {0.96f, 0.04f, 0.7f}, Shade(kWhite, 0.9f));
    return b.Build("car_body");
  });
  MeshChild(parent, "Body", body, CarPaints().front());
  MeshPtr trim = Cached("car_trim", [] {
    return MeshBuilder()
        .AddBox({0, 0.72f, 0.41f}, {0.8f, 0.26f, 0.03f}, kGlass)
        .AddBox({0, 0.72f, -0.61f}, {0.8f, 0.26f, 0.03f}, kGlass)
        .AddBox({0.44f, 0.72f, -0.1f}, {0.02f, 0.24f, 0.86f}, kGlass)
        .AddBox({-0.44f, 0.72f, -0.1f}, {0.02f, 0.24f, 0.86f}, kGlass)
        .AddBox({0, 0.26f, 1.01f}, {1.02f, 0.12f, 0.05f}, Rgb(0.7f, 0.7f, 0.72f))
        .AddBox({0, 0.26f, -1.01f}, {1.02f, 0.12f, 0.05f}, Rgb(0.7f, 0.7f, 0.72f))
        .AddBox({0, 0.3f, 1.04f}, {0.3f, 0.1f, 0.02f}, Rgb(0.95f, 0.85f, 0.2f))
        .Build("car_trim");
  });
  MeshChild(parent, "Trim", trim);
  MeshPtr lamps = Cached("car_lamps", [] {
    return MeshBuilder()
        .AddBox({0.32f, 0.42f, 1.02f}, {0.2f, 0.09f, 0.03f}, Rgb(1, 0.97f, 0.8f))
        .AddBox({-0.32f, 0.42f, 1.02f}, {0.2f, 0.09f, 0.03f}, Rgb(1, 0.97f, 0.8f))
        .AddBox({0.34f, 0.44f, -1.02f}, {0.2f, 0.08f, 0.03f}, kRed)
        .AddBox({-0.34f, 0.44f, -1.02f}, {0.2f, 0.08f, 0.03f}, kRed)
        .Build("car_lamps");
  });
  MeshChild(parent, "Lights", lamps, Glow());
  MeshPtr wheel = Cached("car_wheel", [] { return engine::Mesh::Cylinder(0.2f, 0.16f, 10, kTyre); });
  const vec3 wheels[4] = {{0.5f, 0.2f, 0.65f}, {-0.5f, 0.2f, 0.65f}, {0.5f, 0.2f, -0.65f}, {-0.5f, 0.2f, -0.65f}};
  for (const vec3& p : wheels) {
    GameObject* w = MeshChild(parent, "Wheel", wheel, Lit(), p, Euler(0, 0, 90));
    w->AddComponent<WheelRotation>()->DisableRotation();
  }
}

// Ramp pieces: entry trigger (first Ramp-layer child, as the obstacle's ramp test expects),
// inclined ground, exit trigger. The slope rises toward +z from (zStart, 0) to (zEnd, height).
void RampPieces(GameObject* root, float width, float height, float zStart, float zEnd) {
  const float length = zEnd - zStart;
  const float angle = std::atan2(height, length) * 57.29578f;
  const float slopeLength = std::sqrt(height * height + length * length);
  GameObject* ini = Child(root, "RampIni", {0, 0.4f, zStart + 0.3f});
  ini->SetLayer(layers::Ramp);
  ini->SetTag("Ramp");
  ini->AddComponent<Ramp>()->ini = true;
  Box(ini, {width, 0.8f, 0.6f}, {0, 0, 0}, true);
  GameObject* ground = Child(root, "GroundRamp", {0, height * 0.5f, (zStart + zEnd) * 0.5f}, Euler(-angle, 0, 0));
  ground->SetLayer(layers::Ground);
  ground->SetTag("Ramp");
  ground->AddComponent<Ramp>()->groundRamp = true;
  Box(ground, {width, 0.1f, slopeLength}, {0, -0.05f, 0}, false);
  GameObject* fin = Child(root, "RampFin", {0, height + 0.5f, zEnd - 0.15f});
  fin->SetLayer(layers::Ramp);
  fin->SetTag("Ramp");
  fin->AddComponent<Ramp>()->fin = true;
  Box(fin, {width, 1.0f, 0.3f}, {0, 0, 0}, true);
}

MeshPtr RampMesh(float width, float height, float zStart, float zEnd) {
  const float length = zEnd - zStart;
  MeshBuilder b;
  b.AddWedge({0, height * 0.5f, (zStart + zEnd) * 0.5f}, {width, height, length}, Rgb(0.55f, 0.55f, 0.58f));
  // Hazard chevrons on the sides and a yellow lip at the top.
  for (int i = 0; i < 4; ++i) {
    const float z = zStart + length * (0.2f + 0.2f * static_cast<float>(i));
    const float y = height * (z - zStart) / length * 0.5f;
    b.AddBox({width * 0.5f + 0.01f, y, z}, {0.02f, std::max(0.1f, y * 1.6f), 0.35f}, i % 2 ? kBlack : kHazard);
    b.AddBox({-width * 0.5f - 0.01f, y, z}, {0.02f, std::max(0.1f, y * 1.6f), 0.35f}, i % 2 ? kBlack : kHazard);
  }
  b.AddBox({0, height - 0.03f, zEnd - 0.05f}, {width, 0.06f, 0.1f}, kHazard);
  // On the slope itself, seen from the car behind: hazard edge bands, a dark deck with white
  // arrows pointing up it, and yellow bars across its foot, so that it reads as a ramp, not a wall.
  const float angle = std::atan2(height, length) * 57.29578f;
  auto onSlope = [&](float x, float t, const vec3& size, const vec4& c, float yaw = 0) {
    const float z = zStart + length * t, y = height * t + 0.015f;
    b.AddBox({x, y, z}, size, c, Euler(-angle, yaw, 0));
  };
  const float slopeLength = std::sqrt(height * height + length * length);
  for (float x : {-0.5f, 0.5f}) onSlope(x * (width - 0.16f), 0.5f, {0.16f, 0.02f, slopeLength}, kHazard);
  for (int i = 0; i < 3; ++i) {
    const float t = 0.3f + 0.22f * static_cast<float>(i);
    // The two arms meet up the slope: the chevron points the way the car drives.
    onSlope(-0.16f, t, {0.1f, 0.025f, 0.55f}, kWhite, 35);
    onSlope(0.16f, t, {0.1f, 0.025f, 0.55f}, kWhite, -35);
  }
  for (int i = 0; i < 4; ++i)
    onSlope(0, 0.04f + 0.045f * static_cast<float>(i), {width - 0.34f, 0.02f, 0.12f}, i % 2 ? kBlack : kHazard);
  return b.Build("ramp");
}

// ---- builders ----------------------------------------------------------------------------

using Builder = void (*)(GameObject*, const TrackItemTemplate&);

// A gold coin standing face-on to the car, with a raised star on both faces and a white glint
// across the front that flashes as the coin spins. The multiplier coin is the same coin in
// the multiplier's colour (a shared material the coin multiplier tints).
MeshPtr CoinMesh(const char* key, const vec4& rim, const vec4& face, const vec4& star) {
  return Cached(key, [&] {
    MeshBuilder b;
    b.AddCylinder({0, 0, 0}, 0.34f, 0.08f, rim, 20, Euler(90, 0, 0))
        .AddCylinder({0, 0, 0}, 0.27f, 0.1f, face, 20, Euler(90, 0, 0));
    for (float z : {-0.055f, 0.055f})
      b.AddBox({0, 0, z}, {0.16f, 0.16f, 0.02f}, star).AddBox({0, 0, z}, {0.16f, 0.16f, 0.02f}, star, Euler(0, 0, 45));
    return b.Build(key);
  });
}

void CoinGlint(GameObject* coin) {
  MeshPtr glint = Cached("coin_glint", [] {
    return MeshBuilder()
        .AddBox({-0.08f, 0.1f, -0.072f}, {0.05f, 0.2f, 0.01f}, Rgb(1, 1, 0.92f), Euler(0, 0, -40))
        .AddBox({0.02f, 0.16f, -0.072f}, {0.03f, 0.09f, 0.01f}, Rgb(1, 1, 0.92f), Euler(0, 0, -40))
        .Build("coin_glint");
  });
  MeshChild(coin, "Glint", glint, Glow());
}

void BuildCoin(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {0.75f, 0.75f, 0.5f}, {0, kPickupY, 0});
  GameObject* model = Child(root, "Model", {0, kPickupY, 0});
  GameObject* standard =
      MeshChild(model, "StandardCoin", CoinMesh("coin_standard", kGoldDark, kGold, Rgb(1.0f, 0.9f, 0.45f)));
  CoinGlint(standard);
  GameObject* multiplier = MeshChild(model, "MultiplierCoin",
                                     CoinMesh("coin_multiplier", Rgb(0.75f, 0.75f, 0.75f), kWhite, Rgb(1, 1, 1)),
                                     MultiplierCoinMaterial());
  CoinGlint(multiplier);
  multiplier->SetActive(false);
}

// A banknote held up to the car: two fanned notes with the portrait medallion and corners.
void BuildBill(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {0.8f, 0.7f, 0.5f}, {0, 0.55f, 0});
  GameObject* model = ModelChild(root, "bill", [] {
    const vec4 dark = Rgb(0.2f, 0.45f, 0.22f), light = Rgb(0.62f, 0.86f, 0.6f);
    MeshBuilder b;
    b.AddBox({0.03f, -0.02f, 0.02f}, {0.72f, 0.36f, 0.015f}, Shade(kBillGreen, 0.8f), Euler(0, 0, -8));
    b.AddBox({0, 0, 0}, {0.72f, 0.36f, 0.02f}, kBillGreen);
    b.AddBox({0, 0, -0.012f}, {0.6f, 0.26f, 0.005f}, light);
    b.AddCylinder({0, 0, -0.016f}, 0.1f, 0.005f, dark, 14, Euler(90, 0, 0));
    for (float x : {-0.26f, 0.26f})
      for (float y : {-0.1f, 0.1f}) b.AddBox({x, y, -0.016f}, {0.07f, 0.06f, 0.005f}, dark);
    return b.Build("bill");
  }, {0, 0.55f, 0});
  model->transform()->SetLocalRotation(Euler(-15, 0, 0));
}

void BuildCones(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {1.5f, 0.9f, 0.6f}, {0, 0.45f, 0});
  ObstacleModel(root, "cones", [] {
    MeshBuilder b;
    for (float x : {-0.5f, 0.0f, 0.5f}) {
      b.AddBox({x, 0.03f, 0}, {0.42f, 0.06f, 0.42f}, kOrange);
      b.AddCylinder({x, 0.2f, 0}, 0.15f, 0.26f, kOrange, 10);
      b.AddCylinder({x, 0.42f, 0}, 0.11f, 0.18f, kWhite, 10);
      b.AddCylinder({x, 0.62f, 0}, 0.07f, 0.22f, kOrange, 10);
    }
    return b.Build("cones");
  });
}

void BuildBarrier(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {1.6f, 1.0f, 0.4f}, {0, 0.5f, 0});
  ObstacleModel(root, "barrier", [] {
    MeshBuilder b;
    b.AddBox({-0.7f, 0.45f, 0}, {0.08f, 0.9f, 0.08f}, kConcrete).AddBox({0.7f, 0.45f, 0}, {0.08f, 0.9f, 0.08f}, kConcrete);
    b.AddBox({-0.7f, 0.02f, 0}, {0.12f, 0.04f, 0.5f}, kBlack).AddBox({0.7f, 0.02f, 0}, {0.12f, 0.04f, 0.5f}, kBlack);
    for (int board = 0; board < 2; ++board)
      for (int i = 0; i < 6; ++i)
        b.AddBox({-0.65f + 0.26f * static_cast<float>(i) + 0.13f, 0.5f + 0.3f * static_cast<float>(board), 0.05f},
                 {0.26f, 0.18f, 0.04f}, (i + board) % 2 ? kWhite : kRed);
    return b.Build("barrier");
  });
}

void BuildDumpster(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {1.5f, 1.15f, 1.0f}, {0, 0.58f, 0});
  ObstacleModel(root, "dumpster", [] {
    const vec4 green = Rgb(0.18f, 0.45f, 0.25f);
    return MeshBuilder()
        .AddBox({0, 0.6f, 0}, {1.5f, 0.9f, 1.0f}, green)
        .AddBox({0, 1.08f, 0.05f}, {1.52f, 0.06f, 1.05f}, Shade(green, 0.7f))
        .AddBox({0, 0.6f, -0.51f}, {1.2f, 0.5f, 0.02f}, Shade(green, 1.25f))
        .AddCylinder({-0.6f, 0.08f, 0.35f}, 0.08f, 0.08f, kTyre, 8, Euler(0, 0, 90))
        .AddCylinder({0.6f, 0.08f, 0.35f}, 0.08f, 0.08f, kTyre, 8, Euler(0, 0, 90))
        .AddCylinder({-0.6f, 0.08f, -0.35f}, 0.08f, 0.08f, kTyre, 8, Euler(0, 0, 90))
        .AddCylinder({0.6f, 0.08f, -0.35f}, 0.08f, 0.08f, kTyre, 8, Euler(0, 0, 90))
        .Build("dumpster");
  });
}

constexpr float kRampWidth = 1.6f, kRampHeight = 1.6f, kRampLength = 5.0f;

void BuildRamp(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {kRampWidth, kRampHeight, kRampLength}, {0, kRampHeight * 0.5f, 0});
  MeshChild(root, "Model", Cached("ramp", [] { return RampMesh(kRampWidth, kRampHeight, -kRampLength * 0.5f, kRampLength * 0.5f); }));
  RampPieces(root, kRampWidth, kRampHeight, -kRampLength * 0.5f, kRampLength * 0.5f);
}

// A bus with a ramp against its back: the car climbs onto the roof (the platform) and drops
// off the front. The ramp runs z -8..-2, the bus -2..10.
void BuildBusRamp(GameObject* root, const TrackItemTemplate&) {
  constexpr float roof = 2.0f;
  ItemTrigger(root, {1.8f, roof, 18.0f}, {0, roof * 0.5f, 1.0f});
  MeshChild(root, "Model", Cached("bus_ramp", [] {
    MeshBuilder b;
    b.AddMesh(*RampMesh(1.7f, roof, -8.0f, -2.0f), glm::mat4(1.0f));
    const vec4 paint = Rgb(0.95f, 0.72f, 0.1f);
    b.AddBox({0, 1.05f, 4}, {1.9f, 1.9f, 12}, paint);
    b.AddBox({0, 1.97f, 4}, {1.7f, 0.06f, 11.6f}, Shade(paint, 0.85f));
    for (int i = 0; i < 6; ++i) {
      const float z = -0.6f + 1.9f * static_cast<float>(i);
      b.AddBox({0.96f, 1.35f, z}, {0.02f, 0.6f, 1.5f}, kGlass).AddBox({-0.96f, 1.35f, z}, {0.02f, 0.6f, 1.5f}, kGlass);
    }
    b.AddBox({0, 1.35f, 10.02f}, {1.7f, 0.8f, 0.02f}, kGlass);
    // Livery: a red band under the windows and a white skirt, the rear window and lamps, the
    // front bumper and route sign, and wheels with hubs.
    const vec4 band = Rgb(0.8f, 0.15f, 0.12f);
    for (float x : {0.965f, -0.965f}) {
      b.AddBox({x, 0.95f, 4}, {0.02f, 0.18f, 11.8f}, band);
      b.AddBox({x * 0.997f, 0.32f, 4}, {0.02f, 0.22f, 11.8f}, kWhite);
    }
    b.AddBox({0, 1.35f, -2.02f}, {1.4f, 0.55f, 0.02f}, kGlass);
    for (float x : {-0.7f, 0.7f}) b.AddBox({x, 0.6f, -2.03f}, {0.22f, 0.12f, 0.02f}, Rgb(0.9f, 0.1f, 0.08f));
    b.AddBox({0, 0.25f, 10.06f}, {1.9f, 0.2f, 0.1f}, kBlack);
    b.AddBox({0, 1.85f, 10.03f}, {1.2f, 0.16f, 0.02f}, Rgb(1.0f, 0.6f, 0.1f));
    for (float z : {0.0f, 8.0f})
      for (float x : {-0.85f, 0.85f}) {
        b.AddCylinder({x, 0.35f, z}, 0.35f, 0.25f, kTyre, 10, Euler(0, 0, 90));
        b.AddCylinder({x * 1.17f, 0.35f, z}, 0.16f, 0.02f, Rgb(0.7f, 0.7f, 0.72f), 8, Euler(0, 0, 90));
      }
    return b.Build("bus_ramp");
  }));
  RampPieces(root, 1.7f, roof, -8.0f, -2.0f);
  GameObject* platform = Child(root, "Platform", {0, roof - 0.05f, 4});
  platform->SetLayer(layers::Ground);
  platform->AddComponent<Ramp>()->groundPlatform = true;
  Box(platform, {1.8f, 0.1f, 12}, {0, 0, 0}, false);
  props::HornAndFlashers(root, 1.9f, -2.0f, 10.0f, 2.12f);
}

// A shipping container whose roof is ground; leaving it over the far edge tips the car.
void BuildContainer(GameObject* root, const TrackItemTemplate&) {
  constexpr float height = 1.5f, length = 7.0f;
  // The hit box stops a little under the roof: a car rolling off the far edge dips below the
  // roof before it is clear of it, and that is a fall, not a crash.
  constexpr float hitHeight = height - 0.3f;
  ItemTrigger(root, {1.7f, hitHeight, length}, {0, hitHeight * 0.5f, 0});
  ObstacleModel(root, "container", [] {
    const vec4 paint = Rgb(0.15f, 0.45f, 0.6f);
    MeshBuilder b;
    b.AddBox({0, height * 0.5f, 0}, {1.7f, height, length}, paint);
    for (int i = 0; i < 14; ++i) {
      const float z = -length * 0.5f + 0.25f + 0.5f * static_cast<float>(i);
      b.AddBox({0.86f, height * 0.5f, z}, {0.03f, height * 0.9f, 0.12f}, Shade(paint, 0.8f));
      b.AddBox({-0.86f, height * 0.5f, z}, {0.03f, height * 0.9f, 0.12f}, Shade(paint, 0.8f));
    }
    b.AddBox({0, height * 0.5f, -length * 0.5f - 0.02f}, {1.6f, height * 0.9f, 0.04f}, Shade(paint, 0.7f));
    return b.Build("container");
  });
  GameObject* top = Child(root, "Top", {0, height - 0.05f, 0});
  top->SetLayer(layers::Ground);
  Box(top, {1.7f, 0.1f, length}, {0, 0, 0}, false);
  // Tall enough that a car flying over the roof from a ramp never leaves it through the top.
  constexpr float edgeHeight = 4.5f;
  GameObject* edge = Child(root, "FallEdge", {0, height + edgeHeight * 0.5f, 0});
  edge->AddComponent<ObstacleFall>();
  Box(edge, {1.7f, edgeHeight, length}, {0, 0, 0}, true);
}

void BuildBarricade(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {1.6f, 1.1f, 0.5f}, {0, 0.55f, 0});
  const vec4 blue = Rgb(0.15f, 0.3f, 0.8f);
  ObstacleModel(root, "barricade", [&] {
    MeshBuilder b;
    for (float x : {-0.65f, 0.65f}) {
      b.AddBox({x, 0.45f, 0.12f}, {0.06f, 0.95f, 0.06f}, kConcrete, Euler(-15, 0, 0));
      b.AddBox({x, 0.45f, -0.12f}, {0.06f, 0.95f, 0.06f}, kConcrete, Euler(15, 0, 0));
    }
    for (int i = 0; i < 6; ++i)
      b.AddBox({-0.65f + 0.26f * static_cast<float>(i) + 0.13f, 0.75f, 0.0f}, {0.26f, 0.22f, 0.05f}, i % 2 ? kWhite : blue);
    b.AddBox({0, 0.35f, 0.0f}, {1.5f, 0.12f, 0.05f}, kWhite);
    return b.Build("barricade");
  });
  GameObject* lights = MeshChild(root, "Lights", Cached("barricade_lamps", [] {
    return MeshBuilder()
        .AddBox({-0.65f, 0.98f, 0}, {0.12f, 0.1f, 0.1f}, kOrange)
        .AddBox({0.65f, 0.98f, 0}, {0.12f, 0.1f, 0.1f}, kOrange)
        .Build("barricade_lamps");
  }), Glow());
  lights->SetActive(false);
}


// A car in its lane; oncoming ones (negative speed) face the player. Each placement gets
// its own paint.
void BuildCar(GameObject* root, const TrackItemTemplate& data) {
  ItemTrigger(root, {1.0f, 1.0f, 2.1f}, {0, 0.5f, 0});
  const bool oncoming = data.Param("speed", 1) < 0;
  GameObject* model = Child(root, "Model", {0, 0, 0}, oncoming ? Euler(0, 180, 0) : glm::quat(1, 0, 0, 0));
  model->SetTag("ThrowModel");
  CarBody(model);
  auto* selector = root->AddComponent<MaterialSelector>();
  selector->meshRenderer = model->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>();
  selector->materials = CarPaints();
}

void BuildBoxes(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {1.2f, 0.9f, 0.8f}, {0, 0.45f, 0});
  ObstacleModel(root, "boxes", [] {
    const vec4 card = Rgb(0.72f, 0.55f, 0.33f);
    return MeshBuilder()
        .AddBox({-0.3f, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, card)
        .AddBox({0.3f, 0.22f, 0.05f}, {0.45f, 0.44f, 0.45f}, Shade(card, 0.9f), Euler(0, 12, 0))
        .AddBox({-0.05f, 0.7f, 0}, {0.4f, 0.4f, 0.4f}, Shade(card, 1.1f), Euler(0, -20, 0))
        .AddBox({-0.3f, 0.505f, 0}, {0.1f, 0.01f, 0.5f}, Rgb(0.85f, 0.78f, 0.6f))
        .Build("boxes");
  });
}

// The falling safe's trail of smoke, its dust on impact and the dent it leaves in the road.
void FallEffects(GameObject* root) {
  GameObject* trail = Child(root, "FallingTrail", {0, 1.2f, 0});
  Emitter(trail, Rgb(0.75f, 0.75f, 0.78f), {0.4f, 0.7f}, {0.2f, 0.6f}, {0.3f, 0.6f}, 0.4f, 40, 0);
  trail->SetActive(false);
  GameObject* dust = Child(root, "CrashDust", {0, 0.2f, 0});
  Emitter(dust, Rgb(0.6f, 0.55f, 0.48f), {0.3f, 0.6f}, {1.5f, 3.0f}, {0.2f, 0.45f}, 0.6f, 60, 0);
  dust->SetActive(false);
  GameObject* mark = MeshChild(root, "CrashMark", Cached("crash_mark", [] {
    return MeshBuilder()
        .AddPlane({0, 0, 0}, {1.6f, 1.6f}, Rgb(0.1f, 0.1f, 0.1f))
        .AddPlane({0, 0.002f, 0}, {1.1f, 1.1f}, Rgb(0.05f, 0.05f, 0.05f))
        .Build("crash_mark");
  }));
  mark->SetActive(false);
}

void BuildSafe(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {1.0f, 1.0f, 1.0f}, {0, 0.5f, 0});
  ObstacleModel(root, "safe", [] {
    const vec4 steel = Rgb(0.3f, 0.32f, 0.35f);
    return MeshBuilder()
        .AddBox({0, 0.5f, 0}, {0.95f, 1.0f, 0.95f}, steel)
        .AddBox({0, 0.5f, -0.48f}, {0.75f, 0.8f, 0.02f}, Shade(steel, 1.3f))
        .AddCylinder({0.15f, 0.55f, -0.5f}, 0.12f, 0.04f, kGold, 12, Euler(90, 0, 0))
        .AddBox({-0.25f, 0.5f, -0.5f}, {0.06f, 0.25f, 0.03f}, kGold)
        .Build("safe");
  });
  FallEffects(root);
}

void BuildCoinBag(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {0.9f, 1.0f, 0.9f}, {0, 0.5f, 0});
  ObstacleModel(root, "coin_bag", [] {
    const vec4 sack = Rgb(0.6f, 0.42f, 0.22f);
    return MeshBuilder()
        .AddSphere({0, 0.38f, 0}, 0.4f, sack, 12)
        .AddCylinder({0, 0.82f, 0}, 0.12f, 0.18f, Shade(sack, 0.8f), 10)
        .AddCylinder({0, 0.94f, 0}, 0.18f, 0.06f, sack, 10)
        .AddBox({0, 0.42f, -0.4f}, {0.08f, 0.3f, 0.02f}, kGold)
        .AddBox({0, 0.48f, -0.4f}, {0.22f, 0.06f, 0.02f}, kGold)
        .AddBox({0, 0.36f, -0.4f}, {0.22f, 0.06f, 0.02f}, kGold)
        .Build("coin_bag");
  });
  // Gold dust the bag throws on the road as it lands.
  GameObject* dust = Child(root, "CoinDust", {0, 0, 0});
  Emitter(dust, kGold, {0.3f, 0.6f}, {1.0f, 2.5f}, {0.08f, 0.16f}, 0.5f, 50, 0);
  dust->SetActive(false);
}

void Pickup(GameObject* root, const vec4& back) {
  ItemTrigger(root, kPickupBox, {0, kPickupY, 0});
  Backdrop(root, back);
}

void BuildNitro(GameObject* root, const TrackItemTemplate&) {
  Pickup(root, Rgb(0.2f, 0.45f, 0.95f));
  ModelChild(root, "nitro", [] {
    return MeshBuilder()
        .AddCylinder({0, 0, 0}, 0.13f, 0.45f, Rgb(0.2f, 0.35f, 0.85f), 12, Euler(0, 0, 90))
        .AddCylinder({0.27f, 0, 0}, 0.07f, 0.1f, kConcrete, 8, Euler(0, 0, 90))
        .AddBox({-0.05f, 0, -0.13f}, {0.2f, 0.16f, 0.01f}, kWhite)
        .AddWedge({0.0f, 0.2f, 0}, {0.14f, 0.2f, 0.14f}, kOrange)
        .Build("nitro");
  });
}

void BuildMagnet(GameObject* root, const TrackItemTemplate&) {
  Pickup(root, Rgb(0.9f, 0.25f, 0.25f));
  ModelChild(root, "magnet", [] {
    return MeshBuilder()
        .AddBox({0, -0.18f, 0}, {0.42f, 0.1f, 0.12f}, kRed)
        .AddBox({-0.16f, 0.02f, 0}, {0.1f, 0.32f, 0.12f}, kRed)
        .AddBox({0.16f, 0.02f, 0}, {0.1f, 0.32f, 0.12f}, kRed)
        .AddBox({-0.16f, 0.22f, 0}, {0.1f, 0.1f, 0.12f}, kConcrete)
        .AddBox({0.16f, 0.22f, 0}, {0.1f, 0.1f, 0.12f}, kConcrete)
        .Build("magnet");
  });
}

// Factor 2, 5 or 10 by the effect value: one, two or three rings, and its own colour.
vec4 FactorColor(int factor) {
  if (factor >= 10) return Rgb(0.65f, 0.25f, 0.85f);
  if (factor >= 5) return Rgb(0.2f, 0.55f, 0.95f);
  return Rgb(0.25f, 0.8f, 0.35f);
}

int FactorRings(int factor) { return factor >= 10 ? 3 : factor >= 5 ? 2 : 1; }

void BuildScoreMultiplier(GameObject* root, const TrackItemTemplate& data) {
  const int factor = static_cast<int>(data.Param("effect", 2));
  const vec4 color = FactorColor(factor);
  Pickup(root, color);
  ModelChild(root, "score_x" + std::to_string(factor), [&] {
    MeshBuilder b;
    b.AddBox({0, 0, 0}, {0.34f, 0.34f, 0.08f}, kGold, Euler(0, 0, 45)).AddBox({0, 0, 0}, {0.34f, 0.34f, 0.08f}, kGold);
    for (int i = 0; i < FactorRings(factor); ++i)
      b.AddCylinder({0, 0, -0.05f - 0.02f * static_cast<float>(i)}, 0.1f + 0.06f * static_cast<float>(i), 0.02f,
                    i % 2 ? kWhite : color, 14, Euler(90, 0, 0));
    return b.Build("score_multiplier");
  });
}

void BuildCoinMultiplier(GameObject* root, const TrackItemTemplate& data) {
  const int factor = static_cast<int>(data.Param("effect", 2));
  Pickup(root, FactorColor(factor));
  ModelChild(root, "coin_x" + std::to_string(factor), [&] {
    MeshBuilder b;
    const int coins = FactorRings(factor) + 1;
    for (int i = 0; i < coins; ++i)
      b.AddCylinder({0, -0.15f + 0.09f * static_cast<float>(i), 0}, 0.2f, 0.07f, i % 2 ? kGoldDark : kGold, 14);
    return b.Build("coin_multiplier");
  });
}

void BuildBillMultiplier(GameObject* root, const TrackItemTemplate&) {
  Pickup(root, Rgb(0.3f, 0.7f, 0.3f));
  ModelChild(root, "bill_multiplier", [] {
    MeshBuilder b;
    for (int i = 0; i < 4; ++i)
      b.AddBox({0, -0.12f + 0.06f * static_cast<float>(i), 0}, {0.44f, 0.05f, 0.24f}, i % 2 ? kBillGreen : Shade(kBillGreen, 1.2f),
               Euler(0, 8.0f * static_cast<float>(i), 0));
    b.AddBox({0, 0.0f, 0}, {0.06f, 0.3f, 0.26f}, kWhite);
    return b.Build("bill_multiplier");
  });
}

void BuildShield(GameObject* root, const TrackItemTemplate&) {
  Pickup(root, Rgb(0.2f, 0.85f, 0.9f));
  ModelChild(root, "shield", [] {
    return MeshBuilder()
        .AddBox({0, 0.05f, 0}, {0.36f, 0.3f, 0.08f}, Rgb(0.2f, 0.75f, 0.85f))
        .AddWedge({0, -0.17f, 0}, {0.36f, 0.14f, 0.08f}, Rgb(0.2f, 0.75f, 0.85f), Euler(90, 0, 0))
        .AddBox({0, 0.05f, -0.05f}, {0.06f, 0.26f, 0.02f}, kWhite)
        .AddBox({0, 0.08f, -0.05f}, {0.26f, 0.06f, 0.02f}, kWhite)
        .Build("shield");
  });
}

// The booster crate: an open wooden cage with a question mark on top; the pick-up it shows
// (a child of the crate, added with the crate's component) floats inside. The cage itself
// has no trigger: the car picks up the child.
void BuildCrate(GameObject* root, const TrackItemTemplate&) {
  ModelChild(root, "crate", [] {
    const vec4 wood = Rgb(0.7f, 0.48f, 0.22f), dark = Shade(wood, 0.65f);
    constexpr float h = 0.48f, t = 0.07f;  // half size of the cage, beam thickness
    MeshBuilder b;
    for (float x : {-h, h})
      for (float z : {-h, h}) b.AddBox({x, 0, z}, {t, 2 * h + t, t}, wood);
    for (float y : {-h, h})
      for (float s : {-h, h}) {
        b.AddBox({0, y, s}, {2 * h, t, t}, dark);
        b.AddBox({s, y, 0}, {t, t, 2 * h}, dark);
      }
    b.AddBox({0, -h - 0.02f, 0}, {2 * h + 0.1f, 0.04f, 2 * h + 0.1f}, kHazard);
    // "?" on the lid
    b.AddBox({0, h + 0.24f, 0}, {0.2f, 0.05f, 0.05f}, kHazard)
        .AddBox({0.1f, h + 0.17f, 0}, {0.05f, 0.14f, 0.05f}, kHazard)
        .AddBox({0.03f, h + 0.1f, 0}, {0.12f, 0.05f, 0.05f}, kHazard)
        .AddBox({0, h + 0.05f, 0}, {0.05f, 0.06f, 0.05f}, kHazard);
    return b.Build("crate");
  }, {0, kPickupY, 0});
}

void BuildMagicBox(GameObject* root, const TrackItemTemplate&) {
  Pickup(root, Rgb(0.6f, 0.2f, 0.8f));
  ModelChild(root, "magic_box", [] {
    const vec4 purple = Rgb(0.45f, 0.15f, 0.65f);
    return MeshBuilder()
        .AddBox({0, 0, 0}, {0.4f, 0.4f, 0.4f}, purple)
        .AddBox({0, 0, 0}, {0.42f, 0.42f, 0.08f}, kGold)
        .AddBox({0, 0, 0}, {0.08f, 0.42f, 0.42f}, kGold)
        .AddSphere({0, 0.24f, 0}, 0.07f, kGold, 8)
        .Build("magic_box");
  });
}

void BuildCollect(GameObject* root, const TrackItemTemplate&) {
  Pickup(root, Rgb(0.95f, 0.55f, 0.15f));
  ModelChild(root, "collect", [] {
    return MeshBuilder()
        .AddCylinder({0, -0.2f, 0}, 0.14f, 0.06f, kGoldDark, 12)
        .AddCylinder({0, -0.1f, 0}, 0.04f, 0.16f, kGold, 8)
        .AddCylinder({0, 0.08f, 0}, 0.16f, 0.22f, kGold, 12)
        .AddBox({-0.2f, 0.1f, 0}, {0.06f, 0.12f, 0.03f}, kGold)
        .AddBox({0.2f, 0.1f, 0}, {0.06f, 0.12f, 0.03f}, kGold)
        .Build("collect");
  });
}

// The ten daily-mission symbols: a shape and a colour per symbol number (effect 1..10).
void BuildSymbol(GameObject* root, const TrackItemTemplate& data) {
  const int symbol = static_cast<int>(data.Param("effect", 1));
  static const vec4 colors[10] = {Rgb(0.9f, 0.2f, 0.2f), Rgb(0.2f, 0.5f, 0.95f), Rgb(0.25f, 0.8f, 0.3f),
                                  Rgb(0.95f, 0.8f, 0.1f), Rgb(0.7f, 0.3f, 0.9f), Rgb(0.1f, 0.8f, 0.8f),
                                  Rgb(1.0f, 0.5f, 0.1f), Rgb(0.95f, 0.45f, 0.7f), Rgb(0.55f, 0.35f, 0.2f),
                                  Rgb(0.9f, 0.9f, 0.9f)};
  const vec4 color = colors[(std::max(symbol, 1) - 1) % 10];
  Pickup(root, Shade(color, 0.6f));
  ModelChild(root, "symbol" + std::to_string(symbol), [&] {
    MeshBuilder b;
    switch ((std::max(symbol, 1) - 1) % 5) {
      case 0: b.AddSphere({0, 0, 0}, 0.2f, color, 12); break;
      case 1: b.AddBox({0, 0, 0}, {0.32f, 0.32f, 0.32f}, color, Euler(0, 0, 45)); break;
      case 2: b.AddCylinder({0, 0, 0}, 0.2f, 0.12f, color, 6, Euler(90, 0, 0)); break;
      case 3: b.AddWedge({0, 0, 0}, {0.36f, 0.36f, 0.12f}, color, Euler(-90, 0, 0)); break;
      default: b.AddCylinder({0, 0, 0}, 0.2f, 0.12f, color, 3, Euler(90, 0, 0)); break;
    }
    // Symbols 6 to 10 carry a white core to tell them from 1 to 5.
    if (symbol > 5) b.AddSphere({0, 0, -0.1f}, 0.08f, kWhite, 8);
    return b.Build("symbol");
  });
}

void BuildTunnelWall(GameObject* root, const TrackItemTemplate&) {
  ItemTrigger(root, {1.8f, 3.4f, 8.0f}, {0, 1.7f, 0});
  ObstacleModel(root, "tunnel_wall", [] {
    MeshBuilder b;
    b.AddBox({0, 1.7f, 0}, {1.8f, 3.4f, 8.0f}, kConcrete);
    for (int i = 0; i < 8; ++i)
      for (float x : {-0.91f, 0.91f})
        b.AddBox({x, 0.25f, -3.5f + static_cast<float>(i)}, {0.02f, 0.5f, 0.5f}, i % 2 ? kBlack : kHazard);
    return b.Build("tunnel_wall");
  });
}

// ---- tunnels -----------------------------------------------------------------------------
// A tunnel piece spans its whole floor (local z -16..16; it stands on the middle lane's
// centre slot). The open width is the three lanes, or two of them with the third filled in.

constexpr float kTunnelHalfLength = 16, kTunnelInnerHeight = 3.6f, kTunnelWallOuter = 4.0f;  // the walls end where the hill begins

struct TunnelShape {
  bool entrance = false, exit = false;
  float openMin = -3.3f, openMax = 3.3f;  // x span of the open bore
};

TunnelShape ShapeOf(Kind kind) {
  TunnelShape s;
  switch (kind) {
    case Kind::TunnelEntrance: case Kind::TunnelEntrance2L: case Kind::TunnelEntrance2R: s.entrance = true; break;
    case Kind::TunnelExit: case Kind::TunnelExit2L: case Kind::TunnelExit2R: s.exit = true; break;
    default: break;
  }
  if (kind == Kind::TunnelEntrance2L || kind == Kind::TunnelCorridor2L || kind == Kind::TunnelExit2L) s.openMax = 0.9f;
  if (kind == Kind::TunnelEntrance2R || kind == Kind::TunnelCorridor2R || kind == Kind::TunnelExit2R) s.openMin = -0.9f;
  return s;
}

MeshPtr TunnelMesh(const TunnelShape& s) {
  const vec4 bore = Rgb(0.5f, 0.5f, 0.52f), outer = Rgb(0.42f, 0.4f, 0.38f), face = Rgb(0.58f, 0.55f, 0.5f);
  const float L = kTunnelHalfLength * 2, H = kTunnelInnerHeight;
  MeshBuilder b;
  // Side walls and roof of the bore, and the hill of earth and concrete over it.
  b.AddBox({(s.openMin - kTunnelWallOuter) * 0.5f, H * 0.5f, 0}, {s.openMin + kTunnelWallOuter, H, L}, bore);
  b.AddBox({(s.openMax + kTunnelWallOuter) * 0.5f, H * 0.5f, 0}, {kTunnelWallOuter - s.openMax, H, L}, bore);
  b.AddBox({0, H + 0.4f, 0}, {2 * kTunnelWallOuter, 0.8f, L}, bore);
  b.AddBox({0, H + 2.6f, 0}, {30, 3.6f, L}, outer);
  b.AddBox({-9.5f, H * 0.5f, 0}, {11, H, L}, outer);
  b.AddBox({9.5f, H * 0.5f, 0}, {11, H, L}, outer);
  // Kerb strips along the open bore: wide and tall enough to swallow the street's own kerb
  // whole (two kerbs sharing faces break into steps and flicker).
  b.AddBox({s.openMin + 0.16f, 0.09f, 0}, {0.32f, 0.18f, L}, kHazard);
  b.AddBox({s.openMax - 0.16f, 0.09f, 0}, {0.32f, 0.18f, L}, kHazard);
  // The portal stands a little out of the bore's ends, so no two faces share its plane.
  auto portal = [&](float z, float facing) {
    z += 0.03f * facing;
    b.AddBox({0, H + 1.6f, z}, {30.1f, 3.2f + 1.0f, 0.6f}, face);
    b.AddBox({(s.openMin - 15.0f) * 0.5f, H * 0.5f, z}, {15.0f + s.openMin, H, 0.6f}, face);
    b.AddBox({(s.openMax + 15.0f) * 0.5f, H * 0.5f, z}, {15.0f - s.openMax, H, 0.6f}, face);
    b.AddBox({(s.openMin + s.openMax) * 0.5f, H + 0.15f, z + 0.31f * facing}, {s.openMax - s.openMin, 0.3f, 0.02f}, kHazard);
  };
  if (s.entrance) portal(-kTunnelHalfLength + 0.3f, -1);
  if (s.exit) portal(kTunnelHalfLength - 0.3f, 1);
  return b.Build("tunnel");
}

MeshPtr TunnelLamps(const TunnelShape& s) {
  MeshBuilder b;
  const float x = (s.openMin + s.openMax) * 0.5f;
  for (int i = 0; i < 8; ++i)
    b.AddBox({x, kTunnelInnerHeight - 0.02f, -kTunnelHalfLength + 2 + 4.0f * static_cast<float>(i)}, {0.5f, 0.05f, 1.2f},
             Rgb(1.0f, 0.85f, 0.55f));
  return b.Build("tunnel_lamps");
}

void BuildTunnel(GameObject* root, const TrackItemTemplate& data) {
  const TunnelShape shape = ShapeOf(data.kind);
  const std::string key = std::string("tunnel") + (shape.entrance ? "E" : shape.exit ? "X" : "C") +
                          std::to_string(static_cast<int>(shape.openMin * 10)) + std::to_string(static_cast<int>(shape.openMax * 10));
  MeshChild(root, "Model", Cached(key, [&] { return TunnelMesh(shape); }));
  MeshChild(root, "Lamps", Cached(key + "lamps", [&] { return TunnelLamps(shape); }), Glow());
  // The cars read the tunnel's kind from the item two levels above the trigger.
  if (shape.entrance || shape.exit) {
    GameObject* holder = Child(root, "Trigger");
    GameObject* trigger = Child(holder, shape.entrance ? "Entrance" : "Exit",
                                {(shape.openMin + shape.openMax) * 0.5f, 1.2f, shape.entrance ? -12.0f : 14.0f});
    trigger->SetLayer(shape.entrance ? layers::TunnelEntrance : layers::TunnelExit);
    Box(trigger, {shape.openMax - shape.openMin, 2.4f, shape.entrance ? 8.0f : 4.0f}, {0, 0, 0}, true);
  }
}

const std::map<std::string, Builder>& Builders() {
  static const std::map<std::string, Builder> builders{
      {"coin", BuildCoin},
      {"bill", BuildBill},
      {"cones", BuildCones},
      {"barrier", BuildBarrier},
      {"dumpster", BuildDumpster},
      {"ramp", BuildRamp},
      {"bus_ramp", BuildBusRamp},
      {"container", BuildContainer},
      {"barricade", BuildBarricade},
      {"car", BuildCar},
      {"boxes", BuildBoxes},
      {"safe", BuildSafe},
      {"coin_bag", BuildCoinBag},
      {"nitro", BuildNitro},
      {"magnet", BuildMagnet},
      {"score_multiplier", BuildScoreMultiplier},
      {"coin_multiplier", BuildCoinMultiplier},
      {"bill_multiplier", BuildBillMultiplier},
      {"shield", BuildShield},
      {"crate", BuildCrate},
      {"magic_box", BuildMagicBox},
      {"collect", BuildCollect},
      {"symbol", BuildSymbol},
      {"tunnel_wall", BuildTunnelWall},
      {"tunnel", BuildTunnel},
  };
  return builders;
}

}  // namespace

bool IsKnownItemModel(const std::string& model) { return Builders().count(model) > 0; }

std::vector<std::string> KnownItemModels() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Builders()) names.push_back(name);
  return names;
}

bool BuildItemModel(GameObject* root, const TrackItemTemplate& data) {
  auto it = Builders().find(data.model);
  if (it == Builders().end()) return false;
  it->second(root, data);
  return true;
}

}  // namespace game
