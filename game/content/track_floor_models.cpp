// The floor segment (32 units of street: asphalt, lane markings, kerbs, sidewalks, lots) and
// the floor materials by theme. The street pieces carry their colours per vertex; a floor
// material tints them (the theme's asphalt, the dark tunnel, the lighter tunnel mouth).
#include "game/content/layers.h"
#include "game/content/track_model_kit.h"
#include "game/content/track_models.h"

namespace game {

using namespace trackkit;

namespace {

constexpr float kHalfLength = 16;   // a floor covers z -16..16
constexpr float kRoadHalf = 3.0f;   // asphalt to the kerb
constexpr float kWalkOuter = 5.0f;  // sidewalk out to the building fronts
constexpr float kLotOuter = 22.0f;  // flat ground behind the buildings
constexpr float kWalkTop = 0.15f;

// One piece of street from z0 to z1, with the lane dashes that fall inside it.
MeshPtr StreetPiece(float z0, float z1) {
  const vec4 asphalt = Rgb(0.27f, 0.27f, 0.29f), line = Rgb(0.92f, 0.92f, 0.88f), kerb = Rgb(0.7f, 0.7f, 0.68f),
             walk = Rgb(0.62f, 0.6f, 0.58f), joint = Rgb(0.52f, 0.5f, 0.49f), lot = Rgb(0.4f, 0.42f, 0.36f);
  const float len = z1 - z0, zc = (z0 + z1) * 0.5f;
  MeshBuilder b;
  b.AddBox({0, -0.05f, zc}, {kRoadHalf * 2, 0.1f, len}, asphalt);
  // Edge lines and the dashed lane borders at x -0.9 and 0.9 (2 on, 2 off).
  for (float x : {-2.75f, 2.75f}) b.AddBox({x, 0.004f, zc}, {0.1f, 0.01f, len}, line);
  for (float z = -kHalfLength; z < kHalfLength; z += 4)
    if (z + 1 > z0 && z + 1 < z1)
      for (float x : {-0.9f, 0.9f}) b.AddBox({x, 0.004f, z + 1}, {0.1f, 0.01f, 2}, line);
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({s * (kRoadHalf + 0.1f), kWalkTop * 0.5f, zc}, {0.2f, kWalkTop, len}, kerb);
    b.AddBox({s * (kRoadHalf + 0.2f + (kWalkOuter - kRoadHalf - 0.2f) * 0.5f), kWalkTop * 0.5f, zc},
             {kWalkOuter - kRoadHalf - 0.2f, kWalkTop, len}, walk);
    for (float z = -kHalfLength + 2; z < kHalfLength; z += 2)
      if (z > z0 && z < z1) b.AddBox({s * (kRoadHalf + 1.1f), kWalkTop + 0.002f, z}, {1.8f, 0.005f, 0.05f}, joint);
    b.AddBox({s * (kWalkOuter + (kLotOuter - kWalkOuter) * 0.5f), kWalkTop * 0.5f - 0.01f, zc},
             {kLotOuter - kWalkOuter, kWalkTop, len}, lot);
  }
  return b.Build("street");
}

engine::MaterialPtr FloorMaterial(const std::string& path, const vec4& tint) {
  if (engine::Materials::Has(path)) return engine::Materials::Load(path);
  auto m = engine::Material::Create("Street", tint);
  m->name = path;
  engine::Materials::Register(path, m);
  return m;
}

const vec4 kThemeTints[] = {Rgb(1.0f, 1.0f, 1.0f), Rgb(1.04f, 0.95f, 0.86f), Rgb(0.88f, 0.95f, 1.02f)};
constexpr int kThemeCount = 3;

}  // namespace

void BuildFloorModel(GameObject* root) {
  // Hierarchy order matters: the first piece is the near end, the last the far end (tunnel
  // mouths are drawn on them).
  const float cuts[4] = {-kHalfLength, -12, 12, kHalfLength};
  const char* names[3] = {"StreetNear", "StreetMiddle", "StreetFar"};
  for (int i = 0; i < 3; ++i) {
    MeshPtr mesh = Cached(std::string("floor_") + names[i], [&] { return StreetPiece(cuts[i], cuts[i + 1]); });
    GameObject* piece = MeshChild(root, names[i], mesh, FloorThemeMaterial(0));
    piece->SetTag("Floor");
  }
  GameObject* ground = Child(root, "Ground");
  ground->SetLayer(layers::Ground);
  Box(ground, {kWalkOuter * 2, 1.0f, kHalfLength * 2}, {0, -0.5f, 0}, false);
}

int FloorThemeCount() { return kThemeCount; }

engine::MaterialPtr FloorThemeMaterial(int theme) {
  const int t = ((theme % kThemeCount) + kThemeCount) % kThemeCount;
  return FloorMaterial("track/floor/theme" + std::to_string(t), kThemeTints[t]);
}

engine::MaterialPtr FloorTransitionMaterial(int theme) {
  const int t = ((theme % kThemeCount) + kThemeCount) % kThemeCount;
  return FloorMaterial("track/floor/transition" + std::to_string(t), Shade(kThemeTints[t], 0.72f));
}

engine::MaterialPtr FloorCrossCenterMaterial(int theme) {
  const int t = ((theme % kThemeCount) + kThemeCount) % kThemeCount;
  return FloorMaterial("track/floor/cross_center" + std::to_string(t), Shade(kThemeTints[t], 0.92f));
}

engine::MaterialPtr FloorCrossSideMaterial(int theme) {
  const int t = ((theme % kThemeCount) + kThemeCount) % kThemeCount;
  return FloorMaterial("track/floor/cross_side" + std::to_string(t), Shade(kThemeTints[t], 0.96f));
}

engine::MaterialPtr FloorTunnelMaterial() { return FloorMaterial("track/floor/tunnel", Rgb(0.45f, 0.45f, 0.5f)); }

}  // namespace game
