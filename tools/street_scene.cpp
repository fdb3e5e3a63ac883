/*
 * Builds a small street from code-made box meshes and gives it motion, with no asset files read.
 * BuildStreetScene sets up the shared materials, light, fog and sky first, then lays floors,
 * buildings, road items, cars, smoke and a chase camera. It returns a StreetScene that holds the
 * pieces a caller may want to touch later: coins, traffic, siren flares and the materials that
 * carry the bend. AnimateStreetScene then takes that same scene with a running time and moves
 * those pieces. Layout choices come from fixed-seed generators, so equal definitions give equal
 * streets.
 */
#include "tools/street_scene.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace tools {

using namespace engine;

namespace {

// ---- look ---------------------------------------------------------------------------------
constexpr float kFloorLength = 32.0f;  // units per floor
// The street starts behind the camera, which stands at z = -3, so the near edge of the first floor
// stays out of view. With 4 floors it covers z from -8 to 120.
constexpr float kStreetStart = -8.0f;  // z of the first floor's start
constexpr float kRoadHalfWidth = 2.7f;
constexpr float kBuildingLine = 3.0f;  // x of the facades
constexpr float kDayBrightness = 2.78f;

const glm::vec4 kAsphalt{0.24f, 0.25f, 0.29f, 1};
const glm::vec4 kLaneMark{0.96f, 0.96f, 0.9f, 1};
const glm::vec4 kCurb{0.92f, 0.9f, 0.84f, 1};
const glm::vec4 kSidewalk{0.66f, 0.64f, 0.62f, 1};
const glm::vec4 kGlass{0.16f, 0.24f, 0.4f, 1};
const glm::vec4 kTyre{0.09f, 0.09f, 0.1f, 1};
const glm::vec4 kFogColor{0.78f, 0.86f, 0.95f, 1};
const glm::vec4 kZenith{0.22f, 0.48f, 0.9f, 1};

// BuildingMesh picks from this table with variant % 8 and from the awnings with variant % 4. A
// changed table length needs the matching divisor changed too.
const glm::vec4 kFacades[] = {{0.95f, 0.55f, 0.32f, 1}, {0.36f, 0.62f, 0.88f, 1}, {0.98f, 0.83f, 0.42f, 1},
                              {0.52f, 0.8f, 0.5f, 1},   {0.9f, 0.42f, 0.48f, 1},  {0.78f, 0.74f, 0.86f, 1},
                              {0.95f, 0.95f, 0.92f, 1}, {0.55f, 0.5f, 0.62f, 1}};
const glm::vec4 kAwnings[] = {{0.85f, 0.15f, 0.15f, 1}, {0.1f, 0.55f, 0.45f, 1}, {0.15f, 0.3f, 0.7f, 1},
                              {0.95f, 0.7f, 0.1f, 1}};

// Scales the colour only and keeps alpha, so a darkened trim stays opaque.
glm::vec4 Shade(const glm::vec4& c, float f) { return glm::vec4(glm::vec3(c) * f, c.a); }

// Small linear congruential generator whose state wraps modulo 2^32 as unsigned arithmetic does.
// It keeps the layout independent of any shared random source.
struct Lcg {
  uint32_t s = 12345u;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // The low 8 bits are dropped and the remaining 24 fit a float exactly, so the result lies in
    // [0, 1) and can't round up to 1. From the default seed the first state is 87628868, which
    // gives 342300 / 16777216, about 0.0204.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  // n must be positive. The remainder guards the upper end in case the float product rounds up to
  // n.
  int Below(int n) { return static_cast<int>(Next() * n) % n; }
};

GameObject* Spawn(const std::string& name, MeshPtr mesh, MaterialPtr material, const glm::vec3& pos,
                  const glm::quat& rot = glm::quat(1, 0, 0, 0), Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  // With a parent, pos is an offset in the parent's space; without one it is a world position. Car
  // lamps are therefore spawned at {0, 0, 0} and still sit on their car.
  if (parent) o->transform()->SetLocalPosition(pos); else o->transform()->SetPosition(pos);
  o->transform()->SetLocalRotation(rot);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// ---- meshes -------------------------------------------------------------------------------

MeshPtr FloorMesh() {
  MeshBuilder b;
  // The box is centred 0.1 down with a height of 0.2, so the road surface lies exactly at y = 0,
  // where the cars' wheels and the items stand.
  b.AddBox({0, -0.1f, kFloorLength / 2}, {kRoadHalfWidth * 2, 0.2f, kFloorLength}, kAsphalt);
  // Lines at -0.9 and 0.9 cut the 5.4 wide road into three lanes of 1.8. Dashes are 2 long and
  // repeat every 4, and 32 is a multiple of 4, so the pattern runs on unbroken from one floor to
  // the next. Their tops stand 0.015 above the asphalt so the two surfaces don't flicker through
  // each other.
  for (float x : {-0.9f, 0.9f})
    for (float z = 1.0f; z < kFloorLength; z += 4.0f) b.AddBox({x, 0.005f, z}, {0.12f, 0.02f, 2.0f}, kLaneMark);
  for (float side : {-1.0f, 1.0f}) {
    b.AddBox({side * (kRoadHalfWidth + 0.1f), 0.06f, kFloorLength / 2}, {0.2f, 0.32f, kFloorLength}, kCurb);
    b.AddBox({side * (kRoadHalfWidth + 0.2f + 0.35f), 0.04f, kFloorLength / 2}, {0.7f, 0.28f, kFloorLength},
             kSidewalk);
    b.AddBox({side * 12.0f, -0.15f, kFloorLength / 2}, {17.0f, 0.2f, kFloorLength}, {0.45f, 0.5f, 0.42f, 1});
    // Street lamps on the sidewalk.
    for (float z = 6.0f; z < kFloorLength; z += 16.0f) {
      float x = side * (kRoadHalfWidth + 0.45f);
      b.AddBox({x, 1.6f, z}, {0.1f, 3.2f, 0.1f}, {0.3f, 0.32f, 0.35f, 1});
      b.AddBox({x - side * 0.35f, 3.2f, z}, {0.8f, 0.08f, 0.14f}, {0.3f, 0.32f, 0.35f, 1});
    }
  }
  return b.Build("floor");
}

MeshPtr BuildingMesh(int variant, float length) {
  // Seeding from the variant makes each variant look the same whatever was drawn elsewhere. Draws
  // go to depth, height, then the windows in order, so an extra draw up here changes all that
  // follow.
  Lcg rng{static_cast<uint32_t>(variant * 7919 + 17)};
  float depth = 5.0f + rng.Next() * 3.0f;
  // Variants step through four height classes before the random part: variant 0 is 5 to 7 high,
  // variant 3 is 14 to 16.
  float height = 5.0f + (variant % 4) * 3.0f + rng.Next() * 2.0f;
  glm::vec4 wall = kFacades[variant % 8];
  glm::vec4 trim = Shade(wall, 0.7f);
  MeshBuilder b;
  // Facade at local x = 0 facing -x (toward a road on the building's -x side).
  b.AddBox({depth / 2, height / 2, 0}, {depth, height, length}, wall);
  // Shifted by half its extra depth, the roof trim sticks out 0.2 over the facade and ends flush
  // at the back.
  b.AddBox({depth / 2 - 0.1f, height + 0.15f, 0}, {depth + 0.2f, 0.3f, length + 0.15f}, trim);
  b.AddBox({depth * 0.6f, height + 0.6f, length * 0.2f}, {1.2f, 0.6f, 1.0f}, {0.7f, 0.72f, 0.75f, 1});
  // Ground floor: shop window under a bold awning.
  glm::vec4 awning = kAwnings[variant % 4];
  b.AddBox({-0.02f, 1.1f, 0}, {0.08f, 1.5f, length * 0.7f}, kGlass);
  b.AddBox({-0.28f, 2.15f, 0}, {0.56f, 0.14f, length * 0.8f}, awning);
  int columns = length > 4.5f ? 3 : 2;
  float colStep = length / columns;
  // Rows start above the awning and stop short of the roof: a height of 8 gives a limit of 7.2 and
  // rows at 3.4, 5.1 and 6.8. A window reaches 0.5 above its y, so it stays clear of the trim.
  for (float y = 3.4f; y < height - 0.8f; y += 1.7f)
    for (int c = 0; c < columns; ++c) {
      // Centres each window in its column: length 6 makes 3 columns of 2, at z = -2, 0 and 2.
      float z = -length / 2 + colStep * (c + 0.5f);
      // About one window in five is lit in warm yellow.
      glm::vec4 glass = rng.Next() < 0.2f ? glm::vec4(0.95f, 0.85f, 0.55f, 1) : kGlass;
      b.AddBox({-0.03f, y, z}, {0.1f, 1.0f, colStep * 0.55f}, glass);
      b.AddBox({-0.06f, y - 0.56f, z}, {0.14f, 0.1f, colStep * 0.7f}, trim);
    }
  return b.Build("building" + std::to_string(variant));
}

MeshPtr CoinMesh() {
  // Both discs are turned a quarter about x so their faces look along z, toward the camera. The
  // smaller one is 0.02 thicker, which lets it show on both sides of the larger.
  return MeshBuilder()
      .AddCylinder({0, 0, 0}, 0.3f, 0.08f, {1.0f, 0.8f, 0.12f, 1}, 12, glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)))
      .AddCylinder({0, 0, 0}, 0.18f, 0.1f, {1.0f, 0.9f, 0.45f, 1}, 12, glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)))
      .Build("coin");
}

MeshPtr ConeMesh() {
  const glm::vec4 orange{1.0f, 0.45f, 0.08f, 1};
  // Each part begins where the one below ends: 0.06, 0.38 and 0.5, with the tip at 0.66. A changed
  // height means moving all the parts above it.
  return MeshBuilder()
      .AddBox({0, 0.03f, 0}, {0.5f, 0.06f, 0.5f}, Shade(orange, 0.6f))
      .AddCylinder({0, 0.22f, 0}, 0.17f, 0.32f, orange, 8)
      .AddCylinder({0, 0.44f, 0}, 0.12f, 0.12f, {0.97f, 0.97f, 0.97f, 1}, 8)
      .AddCylinder({0, 0.58f, 0}, 0.08f, 0.16f, orange, 8)
      .Build("cone");
}

MeshPtr BarrierMesh() {
  MeshBuilder b;
  for (int i = 0; i < 5; ++i)
    b.AddBox({-0.6f + i * 0.3f, 0.55f, 0}, {0.3f, 0.3f, 0.12f},
             i % 2 ? glm::vec4(0.97f, 0.97f, 0.97f, 1) : glm::vec4(0.9f, 0.12f, 0.1f, 1));
  b.AddBox({-0.6f, 0.2f, 0}, {0.1f, 0.4f, 0.1f}, {0.3f, 0.3f, 0.3f, 1});
  b.AddBox({0.6f, 0.2f, 0}, {0.1f, 0.4f, 0.1f}, {0.3f, 0.3f, 0.3f, 1});
  return b.Build("barrier");
}

MeshPtr RampMesh() {
  return MeshBuilder()
      .AddWedge({0, 0.3f, 0}, {1.6f, 0.6f, 2.4f}, {0.98f, 0.78f, 0.1f, 1})
      .AddBox({-0.84f, 0.3f, 0.6f}, {0.08f, 0.6f, 1.2f}, {0.1f, 0.1f, 0.1f, 1})
      .AddBox({0.84f, 0.3f, 0.6f}, {0.08f, 0.6f, 1.2f}, {0.1f, 0.1f, 0.1f, 1})
      .Build("ramp");
}

// A car from a few boxes: body, cabin glass, roof, wheels, bumpers.
MeshPtr CarBodyMesh(const glm::vec4& paint, bool police) {
  MeshBuilder b;
  glm::vec4 lower = police ? glm::vec4(0.08f, 0.08f, 0.1f, 1) : Shade(paint, 0.8f);
  b.AddBox({0, 0.42f, 0}, {1.5f, 0.36f, 3.2f}, lower);
  b.AddBox({0, 0.68f, 0}, {1.5f, 0.2f, 3.1f}, paint);
  b.AddBox({0, 0.95f, -0.2f}, {1.3f, 0.36f, 1.6f}, kGlass);
  b.AddBox({0, 1.16f, -0.25f}, {1.32f, 0.08f, 1.35f}, paint);
  for (float z : {-1.6f, 1.6f}) b.AddBox({0, 0.36f, z}, {1.52f, 0.16f, 0.12f}, {0.55f, 0.56f, 0.58f, 1});
  // The quarter turn about z lays the wheel's axis along x. Centre height equals the radius, 0.32,
  // so the tyres touch y = 0.
  auto wheelTurn = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
  for (float x : {-0.7f, 0.7f})
    for (float z : {-1.05f, 1.05f}) b.AddCylinder({x, 0.32f, z}, 0.32f, 0.24f, kTyre, 10, wheelTurn);
  return b.Build(police ? "police body" : "car body");
}

// Kept apart from the body because the lamps need the other material. Cars face +z, so the
// headlights are at +1.62 and the tail lights at -1.62, just proud of the body's ends at 1.6.
MeshPtr CarLightsMesh() {
  MeshBuilder b;
  for (float x : {-0.55f, 0.55f}) {
    b.AddBox({x, 0.62f, -1.62f}, {0.32f, 0.14f, 0.06f}, {1.0f, 0.12f, 0.1f, 1});   // tail
    b.AddBox({x, 0.62f, 1.62f}, {0.32f, 0.14f, 0.06f}, {1.0f, 0.96f, 0.75f, 1});  // head
  }
  return b.Build("car lights");
}

// ---- sky ----------------------------------------------------------------------------------

TexturePtr SkySide() {
  const int h = 64;
  std::vector<uint8_t> px(4 * 4 * h);
  for (int y = 0; y < h; ++y) {
    float v = static_cast<float>(y) / (h - 1);  // 0 straight down, 1 straight up
    // The whole lower half stays at the fog colour, so the far street fades into the same colour
    // it meets at the horizon. Above that the exponent speeds the change: v = 0.75 gives t = 0.5
    // and a mix of about 0.66.
    float t = std::clamp((v - 0.5f) * 2.0f, 0.0f, 1.0f);
    glm::vec4 c = glm::mix(kFogColor, kZenith, std::pow(t, 0.6f));
    for (int x = 0; x < 4; ++x)
      for (int i = 0; i < 4; ++i) px[(y * 4 + x) * 4 + i] = static_cast<uint8_t>(c[i] * 255.0f);
  }
  auto t = Texture::Create(4, h, px);
  // Clamping keeps filtering at the top edge from blending in the bottom row.
  t->SetWrap(TextureWrap::Clamp);
  return t;
}

}  // namespace

// ---- scene --------------------------------------------------------------------------------

StreetScene BuildStreetScene(const StreetSceneDef& def) {
  StreetScene scene;
  // One generator serves the buildings first and the road items after, so a different building
  // count also changes the item layout.
  Lcg rng;

  auto world = Material::Create("Street");
  world->name = "world";
  auto lights = Material::Create("Unlit");
  lights->name = "lights";
  for (auto& m : {world, lights}) {
    m->SetVector("_QOffset", def.bend);
    m->SetFloat("_Dist", def.bendDistance);
    m->SetFloat("_Brightness", kDayBrightness);
  }
  // Has to follow the loop above, which gave both materials the day brightness. Lamps keep their
  // own colours at 1.0.
  lights->SetFloat("_Brightness", 1.0f);
  Materials::Register("Materials/World", world);
  Materials::Register("Materials/Lights", lights);
  scene.curvedMaterials = {world, lights};
  // Flares read the bend from these globals rather than from a material, so code that changes the
  // bend later must update them as well as curvedMaterials.
  Shader::SetGlobalVector("_QOffset_Flare", def.bend);
  Shader::SetGlobalFloat("_Dist_Flare", def.bendDistance);

  // Light levels sit low because the street shader multiplies by the day brightness (2.78).
  RenderSettings::ambientLight = {0.2f, 0.2f, 0.22f, 1};
  // RenderSettings is shared state: these values stay in force after the function returns and
  // replace what was set before.
  RenderSettings::sunDirection = {-0.5f, -0.75f, 0.45f};
  RenderSettings::sunColor = {1.0f, 0.96f, 0.88f, 1};
  RenderSettings::sunIntensity = 0.17f;
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogStartDistance = 25.0f;
  // Fog is complete well before the camera's far plane at 220, so geometry has faded out before it
  // is clipped.
  RenderSettings::fogEndDistance = 115.0f;
  RenderSettings::SetFogColor(kFogColor);
  auto sky = std::make_shared<Material>("Skybox");
  TexturePtr side = SkySide();
  for (const char* face : {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex"}) sky->SetTexture(face, side);
  // The top and bottom faces match the end colours of the side texture, which hides the edges of
  // the sky box.
  sky->SetTexture("_UpTex", Texture::Gradient(kZenith, kZenith, 2));
  sky->SetTexture("_DownTex", Texture::Gradient(kFogColor, kFogColor, 2));
  RenderSettings::skybox = sky;

  // Floors.
  MeshPtr floor = FloorMesh();
  for (int i = 0; i < def.floors; ++i)
    Spawn("floor" + std::to_string(i), floor, world, {0, 0, kStreetStart + i * kFloorLength});

  // Buildings: a few shared variants, instanced down both sides.
  float streetLength = def.floors * kFloorLength;
  // At least one slot per side, so the division below can't be by zero.
  int perSide = std::max(1, def.buildings / 2);
  float slot = streetLength / perSide;
  std::vector<MeshPtr> variants;
  // Each building is 0.4 shorter than its slot, which leaves a gap between neighbours.
  for (int v = 0; v < 8; ++v) variants.push_back(BuildingMesh(v, slot - 0.4f));
  for (int i = 0; i < def.buildings; ++i) {
    int side = i % 2 ? -1 : 1;
    // Integer division puts buildings 0 and 1 in the same slot on opposite sides. With 5 floors
    // and 20 buildings a slot is 16 long and the first pair is centred at z = 0.
    float z = kStreetStart + slot * (static_cast<float>(i / 2) + 0.5f);
    // The mesh extends from its facade toward +x, so the left side needs a half turn to face the
    // road. Below(8) must match the number of variants built above.
    Spawn("building", variants[rng.Below(8)], world, {side * kBuildingLine, 0, z}, Yaw(side > 0 ? 0.0f : 180.0f));
  }

  // Road items along the lanes, ahead of the player.
  MeshPtr coin = CoinMesh(), cone = ConeMesh(), barrier = BarrierMesh(), ramp = RampMesh();
  const float lanes[3] = {-1.8f, 0.0f, 1.8f};
  float z = 14.0f;
  // The header has no increment because each branch counts what it places. Coin and cone groups
  // also test the limit, so a group is cut short when the total is reached.
  for (int placed = 0; placed < def.roadItems;) {
    int lane = rng.Below(3);
    float kind = rng.Next();
    if (kind < 0.6f) {
      for (int k = 0; k < 6 && placed < def.roadItems; ++k, ++placed) {
        GameObject* c = Spawn("coin", coin, world, {lanes[lane], 0.55f, z + k * 1.4f});
        scene.coins.push_back(c->transform());
      }
    } else if (kind < 0.8f) {
      for (int k = 0; k < 3 && placed < def.roadItems; ++k, ++placed)
        Spawn("cone", cone, world, {lanes[lane] - 0.5f + k * 0.5f, 0, z});
    } else if (kind < 0.93f) {
      Spawn("barrier", barrier, world, {lanes[lane], 0, z});
      ++placed;
    } else {
      Spawn("ramp", ramp, world, {lanes[lane], 0, z});
      ++placed;
    }
    z += 2.5f + rng.Next() * 2.0f;
    // Past the last 4 units of the street, placing starts again near the front, so any number of
    // items fits on a short street.
    if (z > kStreetStart + streetLength - 4.0f) z = 14.0f + rng.Next() * 3.0f;
  }

  // Cars: body (world material) plus an unlit child for the lamps.
  MeshPtr lamps = CarLightsMesh();
  auto makeCar = [&](const std::string& name, const glm::vec4& paint, bool police, const glm::vec3& pos) {
    GameObject* car = Spawn(name, CarBodyMesh(paint, police), world, pos);
    Spawn("lights", lamps, lights, {0, 0, 0}, glm::quat(1, 0, 0, 0), car->transform());
    return car;
  };
  scene.player = makeCar("player", {0.92f, 0.14f, 0.1f, 1}, false, {0, 0, 6.5f});
  scene.police = makeCar("police", {0.96f, 0.96f, 0.96f, 1}, true, {-1.8f, 0, 2.6f});
  {
    MeshBuilder bar;
    bar.AddBox({0, 1.23f, -0.25f}, {0.9f, 0.06f, 0.3f}, {0.2f, 0.2f, 0.22f, 1});
    MeshPtr barMesh = bar.Build("siren bar");
    Spawn("siren", barMesh, world, {0, 0, 0}, glm::quat(1, 0, 0, 0), scene.police->transform());
    MeshPtr blueLamp = Mesh::Box({0.3f, 0.14f, 0.26f}, {0.15f, 0.35f, 1.0f, 1});
    MeshPtr redLamp = Mesh::Box({0.3f, 0.14f, 0.26f}, {1.0f, 0.12f, 0.12f, 1});
    for (int i = 0; i < 2; ++i) {
      GameObject* lamp = Spawn(i == 0 ? "blueLight" : "redLight", i == 0 ? blueLamp : redLamp, lights,
                               {i == 0 ? -0.25f : 0.25f, 1.32f, -0.25f}, glm::quat(1, 0, 0, 0),
                               scene.police->transform());
      auto* flare = lamp->AddComponent<LensFlare>();
      flare->color = i == 0 ? glm::vec4(0.25f, 0.45f, 1.0f, 1) : glm::vec4(1.0f, 0.2f, 0.15f, 1);
      flare->size = 2.6f;
      flare->fadeSpeed = 10.0f;
      // Order matters: AnimateStreetScene takes index 0 as blue and index 1 as red.
      scene.sirenFlares.push_back(flare);
    }
  }
  const glm::vec4 paints[] = {{0.98f, 0.8f, 0.1f, 1}, {0.2f, 0.75f, 0.45f, 1}, {0.25f, 0.45f, 0.95f, 1},
                              {0.95f, 0.5f, 0.1f, 1}};
  for (int i = 0; i < def.trafficCars; ++i)
    scene.traffic.push_back(makeCar("traffic", paints[i % 4], false, {lanes[(i + 2) % 3], 0, 20.0f + i * 13.0f}));

  // Exhaust smoke behind the player.
  if (def.particles) {
    GameObject* smoke = GameObject::Create("smoke", scene.player->transform());
    smoke->transform()->SetLocalPosition({0.45f, 0.35f, -1.7f});
    // Turned to point behind the car, so the smoke leaves the exhaust backwards.
    smoke->transform()->SetLocalRotation(Yaw(180.0f));
    auto* ps = smoke->AddComponent<ParticleSystem>();
    // In world space the puffs already released stay put when the player's car sways.
    ps->simulationSpace = SimulationSpace::World;
    ps->startColor = {0.85f, 0.85f, 0.88f, 0.55f};
    ps->startSize = ParticleRange(0.18f, 0.3f);
    ps->endSize = 4.0f;
    ps->startLifetime = ParticleRange(0.6f, 1.0f);
    ps->startSpeed = ParticleRange(1.0f, 2.0f);
    ps->gravityModifier = -0.05f;
    ps->emission.rateOverTime = 40.0f;
    ps->shape.type = ParticleShape::Cone;
    ps->shape.radius = 0.05f;
    ps->shape.angle = 15.0f;
    auto smokeMat = std::make_shared<Material>("Particle");
    smokeMat->SetVector("_QOffset", def.bend);
    smokeMat->SetFloat("_Dist", def.bendDistance);
    ps->material = smokeMat;
    // Listed with the other bent materials so a later change of bend reaches the smoke too.
    scene.curvedMaterials.push_back(smokeMat);
  }

  // Chase camera behind and above the player.
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 3.6f, -3.0f});
  camObj->transform()->SetRotation(EulerToQuat({13.0f, 0, 0}));
  scene.camera = camObj->AddComponent<Camera>();
  scene.camera->fieldOfView = 60.0f;
  scene.camera->farClipPlane = 220.0f;
  scene.camera->backgroundColor = kFogColor;
  return scene;
}

// Coins, player and siren are set from t alone, while traffic adds to its present position and so
// depends on how often this is called.
void AnimateStreetScene(StreetScene& scene, float t) {
  for (size_t i = 0; i < scene.coins.size(); ++i)
    scene.coins[i]->SetLocalRotation(Yaw(t * 180.0f + static_cast<float>(i) * 12.0f));
  for (size_t i = 0; i < scene.traffic.size(); ++i) {
    Transform* tr = scene.traffic[i]->transform();
    glm::vec3 p = tr->position();
    // A step of at most 0.004 per call, with i as phase so the cars don't drift in unison. At 60
    // calls per unit of t the swing is about 0.37 wide.
    p.x += std::sin(t * 1.3f + static_cast<float>(i)) * 0.004f;
    tr->SetPosition(p);
  }
  if (scene.player) {
    Transform* tr = scene.player->transform();
    tr->SetRotation(Yaw(std::sin(t * 2.0f) * 3.0f));
  }
  // Siren: blue and red take turns.
  bool blue = std::fmod(t, 0.5f) < 0.25f;
  if (scene.sirenFlares.size() == 2) {
    scene.sirenFlares[0]->brightness = blue ? 1.0f : 0.15f;
    scene.sirenFlares[1]->brightness = blue ? 0.15f : 1.0f;
  }
}

}  // namespace tools
