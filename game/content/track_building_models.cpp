// Road-side building models by style, coloured by a palette per district: glass towers and
// offices downtown, brick and gables in the old town, sheds, silos and containers at the docks,
// and the crossroad piece (a side street across the road with its crossing traffic).
// Local frame: the front faces the road at x 2 (the sidewalk lies between x 0 and 2); the
// building runs along z from -length to 0.
#include <cmath>
#include <map>

#include "game/content/layers.h"
#include "game/content/track_item_classes.h"
#include "game/content/track_model_kit.h"
#include "game/content/track_models.h"
#include "game/track/item.h"
#include "game/track/track_data.h"

namespace game {

using namespace trackkit;

namespace {

constexpr float kFront = 2.0f;  // local x of the facade

struct Palette {
  vec4 walls[3];
  vec4 accent;
  vec4 roof;
  vec4 glass;
  vec4 trim;
};

const Palette kPalettes[] = {
    // 0 downtown: steel, concrete and blue glass
    {{Rgb(0.55f, 0.6f, 0.66f), Rgb(0.72f, 0.72f, 0.7f), Rgb(0.36f, 0.42f, 0.5f)}, Rgb(0.1f, 0.55f, 0.75f),
     Rgb(0.3f, 0.32f, 0.35f), Rgb(0.25f, 0.45f, 0.62f), Rgb(0.85f, 0.86f, 0.88f)},
    // 1 old town: brick, cream plaster, terracotta roofs
    {{Rgb(0.66f, 0.3f, 0.22f), Rgb(0.9f, 0.82f, 0.62f), Rgb(0.55f, 0.62f, 0.45f)}, Rgb(0.2f, 0.45f, 0.3f),
     Rgb(0.62f, 0.26f, 0.16f), Rgb(0.22f, 0.3f, 0.38f), Rgb(0.95f, 0.93f, 0.86f)},
    // 2 docks: painted steel and rust
    {{Rgb(0.2f, 0.45f, 0.5f), Rgb(0.62f, 0.38f, 0.2f), Rgb(0.75f, 0.7f, 0.35f)}, Rgb(0.9f, 0.55f, 0.1f),
     Rgb(0.35f, 0.36f, 0.38f), Rgb(0.3f, 0.38f, 0.42f), Rgb(0.8f, 0.8f, 0.78f)},
};
constexpr int kPaletteCount = 3;

const Palette& PaletteOf(int index) { return kPalettes[((index % kPaletteCount) + kPaletteCount) % kPaletteCount]; }

void Block(MeshBuilder& b, float depth, float length, float height, float zEnd, const vec4& wall) {
  b.AddBox({kFront + depth * 0.5f, height * 0.5f, zEnd - length * 0.5f}, {depth, height, length}, wall);
}

// Windows on a block's road face: `rows` x `cols` panes between heights y0 and y1, `proud` units
// in front of the usual plane.
void Windows(MeshBuilder& b, float zStart, float zEnd, float y0, float y1, int rows, int cols, const vec4& glass,
             float inset = 0.35f, float paneFill = 0.6f, float proud = 0.0f) {
  const float rowStep = (y1 - y0) / static_cast<float>(rows), colStep = (zEnd - zStart) / static_cast<float>(cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      b.AddBox({kFront - 0.02f - proud, y0 + rowStep * (static_cast<float>(r) + 0.5f), zStart + colStep * (static_cast<float>(c) + 0.5f)},
               {0.04f, rowStep * paneFill, colStep * (1 - inset)}, glass);
}

void Door(MeshBuilder& b, float z, const vec4& color) { b.AddBox({kFront - 0.03f, 0.9f, z}, {0.05f, 1.8f, 0.9f}, color); }

using Style = float (*)(MeshBuilder&, const Palette&);  // returns the length along z

float Tower(MeshBuilder& b, const Palette& p) {
  Block(b, 5, 3.8f, 16, -0.1f, p.walls[2]);
  for (int i = 0; i < 10; ++i) b.AddBox({kFront - 0.02f, 1.2f + 1.5f * static_cast<float>(i), -2}, {0.05f, 0.9f, 3.4f}, p.glass);
  b.AddBox({kFront + 2.5f, 16.6f, -2}, {3, 1.2f, 2.4f}, p.roof);
  b.AddBox({kFront - 0.05f, 0.4f, -2}, {0.1f, 0.8f, 3.8f}, p.trim);
  return 4;
}

float Office(MeshBuilder& b, const Palette& p) {
  Block(b, 5, 3.8f, 9, -0.1f, p.walls[1]);
  Windows(b, -3.8f, -0.2f, 1.2f, 8.6f, 4, 3, p.glass);
  b.AddBox({kFront + 2.5f, 9.15f, -2}, {5.2f, 0.3f, 4.0f}, p.trim);
  Door(b, -2, p.roof);
  return 4;
}

float Shop(MeshBuilder& b, const Palette& p) {
  Block(b, 4, 3.8f, 4.2f, -0.1f, p.walls[0]);
  b.AddBox({kFront - 0.02f, 1.3f, -2}, {0.04f, 1.8f, 3.0f}, p.glass);
  // Awning: a slab over the shop window, sloping down toward the road.
  b.AddBox({kFront - 0.45f, 2.75f, -2}, {0.95f, 0.08f, 3.4f}, p.accent, Euler(0, 0, 20));
  b.AddBox({kFront - 0.03f, 3.55f, -2}, {0.04f, 0.6f, 2.6f}, p.trim);
  b.AddBox({kFront + 2, 4.3f, -2}, {4.1f, 0.2f, 4.0f}, p.roof);
  return 4;
}

float Hotel(MeshBuilder& b, const Palette& p) {
  Block(b, 5.5f, 3.8f, 6, -0.1f, p.walls[0]);
  b.AddBox({kFront + 1.2f + 2.5f, 6 + 5, -2}, {4.3f, 10, 3.6f}, p.walls[2]);
  Windows(b, -3.8f, -0.2f, 1.5f, 5.6f, 2, 3, p.glass);
  for (int i = 0; i < 5; ++i) b.AddBox({kFront + 1.18f, 7 + 2.0f * static_cast<float>(i), -2}, {0.04f, 1.2f, 3.0f}, p.glass);
  b.AddBox({kFront - 0.4f, 2.6f, -2}, {0.8f, 0.12f, 2.2f}, p.accent);
  return 4;
}

float Townhouse(MeshBuilder& b, const Palette& p) {
  Block(b, 4.5f, 3.8f, 7, -0.1f, p.walls[1]);
  b.AddWedge({kFront + 1.125f, 8.0f, -2}, {2.25f, 2.0f, 3.9f}, p.roof, Euler(0, 90, 0));
  b.AddWedge({kFront + 3.375f, 8.0f, -2}, {2.25f, 2.0f, 3.9f}, p.roof, Euler(0, -90, 0));
  Windows(b, -3.6f, -0.4f, 2.4f, 6.6f, 2, 2, p.glass, 0.45f);
  for (float z : {-2.8f, -1.2f}) b.AddBox({kFront - 0.03f, 2.1f, z}, {0.05f, 0.1f, 1.0f}, p.trim);
  Door(b, -2, p.accent);
  return 4;
}

float Brick(MeshBuilder& b, const Palette& p) {
  Block(b, 5, 3.8f, 10, -0.1f, p.walls[0]);
  Windows(b, -3.8f, -0.2f, 1.0f, 9.4f, 4, 3, p.trim, 0.4f, 0.7f);
  // The panes stand proud of their white frames: faces in one plane flicker.
  Windows(b, -3.8f, -0.2f, 1.0f, 9.4f, 4, 3, p.glass, 0.52f, 0.55f, 0.03f);
  b.AddBox({kFront + 2.5f, 10.2f, -2}, {5.2f, 0.4f, 4.0f}, p.trim);
  return 4;
}

float Rowhouse(MeshBuilder& b, const Palette& p) {
  for (int i = 0; i < 2; ++i) {
    const float z = -1.0f - 2.0f * static_cast<float>(i);
    const vec4& wall = p.walls[i ? 2 : 1];
    b.AddBox({kFront + 2, 3, z}, {4, 6, 1.95f}, wall);
    b.AddWedge({kFront + 2, 6.6f, z}, {4, 1.2f, 1.95f}, p.roof, Euler(0, 90, 0));
    b.AddBox({kFront - 0.02f, 4.2f, z}, {0.04f, 1.0f, 0.9f}, p.glass);
    Door(b, z, p.accent);
  }
  return 4;
}

float Warehouse(MeshBuilder& b, const Palette& p) {
  Block(b, 7, 7.8f, 5.5f, -0.1f, p.walls[0]);
  for (int i = 0; i < 16; ++i)
    b.AddBox({kFront - 0.02f, 2.75f, -7.7f + 0.48f * static_cast<float>(i) + 0.24f}, {0.04f, 5.3f, 0.1f}, Shade(p.walls[0], 0.8f));
  b.AddBox({kFront - 0.04f, 1.8f, -4}, {0.05f, 3.6f, 3.2f}, p.walls[2]);
  b.AddBox({kFront + 3.5f, 5.8f, -4}, {7.2f, 0.6f, 8.0f}, p.roof);
  b.AddBox({kFront - 0.05f, 4.4f, -4}, {0.05f, 0.6f, 4.0f}, p.accent);
  return 8;
}

float Silo(MeshBuilder& b, const Palette& p) {
  for (int i = 0; i < 2; ++i) {
    const float z = -1.0f - 2.0f * static_cast<float>(i);
    b.AddCylinder({kFront + 1.6f, 5, z}, 0.95f, 10, p.walls[i ? 1 : 2], 14);
    b.AddCylinder({kFront + 1.6f, 10.2f, z}, 0.6f, 0.4f, p.roof, 14);
  }
  b.AddBox({kFront + 1.6f, 0.3f, -2}, {2.4f, 0.6f, 4.0f}, p.roof);
  b.AddBox({kFront + 0.55f, 6, -2}, {0.1f, 9, 0.1f}, p.accent);
  return 4;
}

float Containers(MeshBuilder& b, const Palette& p) {
  const vec4 colors[4] = {p.walls[0], p.walls[1], p.accent, p.walls[2]};
  for (int level = 0; level < 3; ++level)
    for (int row = 0; row < 2; ++row) {
      const vec4& c = colors[(level * 2 + row) % 4];
      b.AddBox({kFront + 1.3f + 2.5f * static_cast<float>(row), 0.7f + 1.42f * static_cast<float>(level), -2}, {2.4f, 1.4f, 3.9f}, c);
      for (int s = 0; s < 7; ++s)
        b.AddBox({kFront + 0.09f + 2.5f * static_cast<float>(row), 0.7f + 1.42f * static_cast<float>(level), -3.6f + 0.55f * static_cast<float>(s)},
                 {0.03f, 1.25f, 0.1f}, Shade(c, 0.8f));
    }
  return 4;
}

float Depot(MeshBuilder& b, const Palette& p) {
  Block(b, 4.5f, 3.8f, 6.5f, -0.1f, p.walls[1]);
  Windows(b, -3.8f, -0.2f, 3.2f, 6.0f, 1, 4, p.glass, 0.3f);
  b.AddBox({kFront - 0.04f, 1.4f, -2}, {0.05f, 2.8f, 2.6f}, p.walls[2]);
  b.AddBox({kFront + 3.4f, 8.5f, -1}, {0.5f, 4.0f, 0.5f}, p.roof);
  b.AddBox({kFront - 0.05f, 6.3f, -2}, {0.05f, 0.3f, 3.8f}, p.accent);
  return 4;
}

const std::map<std::string, Style>& Styles() {
  static const std::map<std::string, Style> styles{
      {"tower", Tower},         {"office", Office},       {"shop", Shop},   {"hotel", Hotel},
      {"townhouse", Townhouse}, {"brick", Brick},         {"rowhouse", Rowhouse},
      {"warehouse", Warehouse}, {"silo", Silo},           {"containers", Containers},
      {"depot", Depot},
  };
  return styles;
}

// ---- crossroad ---------------------------------------------------------------------------
// Stands on a right-side slot; 8 long. Its side street crosses the whole road (local x -24
// to 16, world -21 to 19) with crossings and lights; its crossing cars wait in the side street.

constexpr float kCrossLength = 8;

MeshPtr CrossMesh(const Palette& p) {
  MeshBuilder b;
  const vec4 asphalt = Rgb(0.24f, 0.24f, 0.26f), stripe = Rgb(0.92f, 0.92f, 0.9f);
  const float zc = -kCrossLength * 0.5f;
  // Side street over the sidewalks (the main road's own asphalt shows between them).
  b.AddBox({kFront + 7, 0.16f, zc}, {14, 0.02f, kCrossLength - 1.0f}, asphalt);
  b.AddBox({-6 - kFront - 7, 0.16f, zc}, {14, 0.02f, kCrossLength - 1.0f}, asphalt);
  b.AddBox({1, 0.16f, zc}, {2, 0.02f, kCrossLength - 1.0f}, asphalt);
  b.AddBox({-7, 0.16f, zc}, {2, 0.02f, kCrossLength - 1.0f}, asphalt);
  // Zebra crossings on the main road at both edges of the side street.
  for (float z : {-kCrossLength + 0.9f, -0.9f})
    for (int i = 0; i < 8; ++i)
      b.AddBox({-5.6f + 0.75f * static_cast<float>(i), 0.012f, z}, {0.4f, 0.01f, 1.0f}, stripe);
  // Centre line of the side street.
  for (int i = 0; i < 6; ++i) b.AddBox({kFront + 2 + 2.2f * static_cast<float>(i), 0.18f, zc}, {1.0f, 0.01f, 0.12f}, stripe);
  // Traffic lights at the four corners.
  for (float x : {0.3f, -6.3f})
    for (float z : {-kCrossLength + 0.3f, -0.3f}) {
      b.AddBox({x, 1.5f, z}, {0.1f, 3.0f, 0.1f}, Rgb(0.2f, 0.2f, 0.22f));
      b.AddBox({x, 3.1f, z}, {0.3f, 0.8f, 0.3f}, Rgb(0.15f, 0.15f, 0.15f));
    }
  // Corner buildings set back from the side street.
  Block(b, 5, 0.5f, 5, 0, p.walls[1]);
  Block(b, 5, 0.5f, 5, -kCrossLength + 0.5f, p.walls[0]);
  return b.Build("cross");
}

MeshPtr CrossLamps() {
  MeshBuilder b;
  for (float x : {0.3f, -6.3f})
    for (float z : {-kCrossLength + 0.3f, -0.3f}) {
      // Red on top, lit only towards the side street, whose cars wait; green below, lit only
      // along the main road (each lamp's other faces stay inside the housing).
      b.AddBox({x, 3.3f, z}, {0.32f, 0.18f, 0.2f}, Rgb(0.9f, 0.15f, 0.1f));
      b.AddBox({x, 2.9f, z}, {0.2f, 0.18f, 0.32f}, Rgb(0.2f, 0.9f, 0.3f));
    }
  return b.Build("cross_lamps");
}

// A crossing car: a road item of the crossroad, waiting in the side street.
void CrossCar(GameObject* root, const std::string& name, const vec3& pos, float yaw, const vec4& paint) {
  GameObject* car = Child(root, name, pos, Euler(0, yaw, 0));
  car->SetTag("Item");
  car->SetLayer(layers::Item);
  Box(car, {1.0f, 1.0f, 2.1f}, {0, 0.5f, 0}, true);
  MeshChild(car, "Body", Cached("cross_car" + std::to_string(int(paint.r * 99)), [&] {
    return MeshBuilder()
        .AddBox({0, 0.38f, 0}, {1.0f, 0.38f, 2.0f}, paint)
        .AddBox({0, 0.72f, -0.1f}, {0.86f, 0.32f, 1.0f}, paint)
        .AddBox({0, 0.72f, 0.41f}, {0.8f, 0.26f, 0.03f}, Rgb(0.3f, 0.45f, 0.6f))
        .AddCylinder({0.5f, 0.2f, 0.65f}, 0.2f, 0.16f, Rgb(0.1f, 0.1f, 0.1f), 10, Euler(0, 0, 90))
        .AddCylinder({-0.5f, 0.2f, 0.65f}, 0.2f, 0.16f, Rgb(0.1f, 0.1f, 0.1f), 10, Euler(0, 0, 90))
        .AddCylinder({0.5f, 0.2f, -0.65f}, 0.2f, 0.16f, Rgb(0.1f, 0.1f, 0.1f), 10, Euler(0, 0, 90))
        .AddCylinder({-0.5f, 0.2f, -0.65f}, 0.2f, 0.16f, Rgb(0.1f, 0.1f, 0.1f), 10, Euler(0, 0, 90))
        .Build("cross_car");
  }));
  // Head and tail lamps, lit when the car honks.
  GameObject* lamps = MeshChild(car, "Lights", Cached("cross_car_lamps", [] {
    return MeshBuilder()
        .AddBox({0.32f, 0.42f, 1.02f}, {0.2f, 0.09f, 0.03f}, Rgb(1, 0.97f, 0.8f))
        .AddBox({-0.32f, 0.42f, 1.02f}, {0.2f, 0.09f, 0.03f}, Rgb(1, 0.97f, 0.8f))
        .AddBox({0.34f, 0.44f, -1.02f}, {0.2f, 0.08f, 0.03f}, Rgb(0.85f, 0.12f, 0.1f))
        .AddBox({-0.34f, 0.44f, -1.02f}, {0.2f, 0.08f, 0.03f}, Rgb(0.85f, 0.12f, 0.1f))
        .Build("cross_car_lamps");
  }), Glow());
  lamps->SetActive(false);
  TrackItemTemplate data;
  data.name = name;
  data.className = "CrossMovingObstacle";
  data.kind = Item::TypeItem::Cross_Moving_Obstacle;
  AddItemComponent(car, data);
}

void BuildCross(GameObject* root, const Palette& p) {
  MeshChild(root, "Model", Cached("cross" + std::to_string(&p - kPalettes), [&] { return CrossMesh(p); }));
  MeshChild(root, "Lamps", Cached("cross_lamps", CrossLamps), Glow());
  Child(root, "Min", {-3, 0, -kCrossLength});
  Child(root, "Max", {-3, 0, 0});
  // One car each way; they start in the side street and cross once the building is placed.
  CrossCar(root, "CrossCarLeft", {kFront + 6, 0.16f, -kCrossLength * 0.5f + 1.0f}, -90, Rgb(0.85f, 0.2f, 0.2f));
  CrossCar(root, "CrossCarRight", {-6 - kFront - 6, 0.16f, -kCrossLength * 0.5f - 1.0f}, 90, Rgb(0.2f, 0.4f, 0.85f));
}

}  // namespace

bool IsKnownBuildingModel(const std::string& model) { return model == "cross" || Styles().count(model) > 0; }

std::vector<std::string> KnownBuildingModels() {
  std::vector<std::string> names{"cross"};
  for (const auto& [name, style] : Styles()) names.push_back(name);
  return names;
}

int BuildingPaletteCount() { return kPaletteCount; }

bool BuildBuildingModel(GameObject* root, const TrackBuildingTemplate& data) {
  const Palette& palette = PaletteOf(data.palette);
  if (data.model == "cross") {
    BuildCross(root, palette);
    return true;
  }
  auto it = Styles().find(data.model);
  if (it == Styles().end()) return false;
  Style style = it->second;
  MeshChild(root, "Model", Cached("building_" + data.model + std::to_string(data.palette), [&] {
    MeshBuilder b;
    style(b, palette);
    return b.Build("building_" + data.model);
  }));
  return true;
}

}  // namespace game
