/*
 * Builds the cars from coloured boxes. A function per kind returns a CarShape, MeshesOf bakes it
 * into merged meshes once and caches them, and BuildCarModel hangs those meshes under a "Model"
 * object. BuildVehicle wraps that model in a collider, a kinematic body and the Controller for
 * driving, while the previews use the bare model. RegisterCarTemplates ties these builders to the
 * catalogue's resource paths, so the catalogue must be filled before it runs. The mesh cache and
 * the registered paint material are state shared by the cars, so a change to either shows on each
 * car using it.
 */
#include "game/content/cars.h"

#include <map>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/cars/car_animations.h"
#include "game/content/effects/character_effects.h"
#include "game/content/layers.h"
#include "game/content/track_item_kinds.h"
#include "game/core/purchases_manager.h"
#include "game/race/animator_controller.h"
#include "game/race/controller.h"
#include "game/track/wheel_rotation.h"

namespace game {

using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPtr;
using glm::vec3;
using glm::vec4;

namespace {

// The key under which the paint is both registered and loaded; the two uses have to agree.
constexpr const char* kPaintMaterial = "Materials/CarPaint";
// CarShape heights are measured from the street, while the root floats this much above it. A shape
// height used relative to the root therefore needs this subtracted.
constexpr float kRideHeight = 0.1f;  // units

// These colours are baked into the meshes, which are then drawn with plain white materials so that
// they are not tinted.
const vec4 kGlass(0.35f, 0.55f, 0.75f, 1), kDark(0.12f, 0.12f, 0.14f, 1), kChrome(0.75f, 0.75f, 0.78f, 1),
    kTire(0.08f, 0.08f, 0.09f, 1), kHead(1, 0.97f, 0.8f, 1), kTail(0.9f, 0.05f, 0.05f, 1),
    kSign(0.98f, 0.92f, 0.55f, 1);

// One box (or wedge, sloping down toward the front) of a model: painted panels take the skin,
// trim keeps its own colour.
struct Part {
  // Size is the full extent, not the half: the sedan's cabin at y 0.72 with height 0.34 ends at
  // 0.72 + 0.17 = 0.89, its roof.
  vec3 center, size;
  bool painted;
  // Painted parts leave this white so that the skin's own colours come through.
  vec4 color = vec4(1.0f);
  bool wedge = false;
};

// Describes a right-hand wheel; BuildCarModel adds the left one. The centre height equals the
// radius in each shape, which puts the tyre's lowest point at y = 0.
struct Wheel {
  vec3 position;
  float radius, width;
};

// Model space: x across, y up from the street, +z toward the front, with the origin in the middle
// of the car at street level.
struct CarShape {
  std::vector<Part> parts;
  std::vector<Wheel> wheels;
  vec3 headLight, headLightSize;  // the right one; the left one mirrors it
  vec3 tailLight, tailLightSize;
  // It also gives the effect anchors their height, so it must follow the highest fixed part when a
  // shape changes.
  float roof;  // top of the roof (units): the police lights sit on it
  // Centre of the bundle of loot, which is modelled around its own origin.
  vec3 loot;
  // Width and length of the shadow quad, a little larger than the body so that a dark rim shows
  // around it.
  glm::vec2 shadow;
  // Full size of the collision box; BuildVehicle sets its bottom at street level.
  vec3 collider;
};

// Mirrors a part's x onto both sides.
void Pair(std::vector<Part>& parts, Part p) {
  // The part is taken by value, so flipping x changes just this copy. It should have a non-zero x,
  // otherwise two identical boxes land on the same spot.
  parts.push_back(p);
  p.center.x = -p.center.x;
  parts.push_back(p);
}

// Besides being a kind of its own, this is the base of the taxi, the fallback for unknown kinds
// and the body that skin previews wear.
CarShape Sedan() {
  CarShape s;
  s.parts = {{{0, 0.38f, 0}, {1.0f, 0.38f, 2.0f}, true},
             {{0, 0.72f, -0.12f}, {0.86f, 0.34f, 1.05f}, true},
             {{0, 0.74f, 0.42f}, {0.8f, 0.26f, 0.04f}, false, kGlass},
             {{0, 0.74f, -0.66f}, {0.8f, 0.26f, 0.04f}, false, kGlass},
             {{0, 0.26f, 1.02f}, {1.02f, 0.14f, 0.06f}, false, kChrome},
             {{0, 0.26f, -1.02f}, {1.02f, 0.14f, 0.06f}, false, kChrome}};
  Pair(s.parts, {{0.44f, 0.74f, -0.12f}, {0.02f, 0.24f, 0.9f}, false, kGlass});
  s.wheels = {{{0.5f, 0.2f, 0.65f}, 0.2f, 0.16f}, {{0.5f, 0.2f, -0.65f}, 0.2f, 0.16f}};
  s.headLight = {0.32f, 0.42f, 1.01f};
  s.headLightSize = {0.2f, 0.1f, 0.04f};
  s.tailLight = {0.34f, 0.44f, -1.01f};
  s.tailLightSize = {0.22f, 0.08f, 0.04f};
  s.roof = 0.89f;
  s.loot = {0, 0.62f, -0.5f};
  s.shadow = {1.2f, 2.3f};
  s.collider = {1.0f, 0.9f, 2.0f};
  return s;
}

// The rear tyres are larger than the front ones (0.23 against 0.21), and their centres are raised
// by the same 0.02 to keep them on the street.
CarShape Muscle() {
  CarShape s;
  s.parts = {{{0, 0.36f, 0}, {1.06f, 0.36f, 2.2f}, true},
             {{0, 0.58f, 0.55f}, {0.34f, 0.08f, 0.5f}, true},
             {{0, 0.66f, -0.3f}, {0.84f, 0.26f, 0.8f}, true},
             {{0, 0.68f, 0.11f}, {0.78f, 0.2f, 0.04f}, false, kGlass},
             {{0, 0.68f, -0.71f}, {0.78f, 0.2f, 0.04f}, false, kGlass},
             {{0, 0.62f, -1.06f}, {0.96f, 0.05f, 0.14f}, false, kDark},
             {{0, 0.24f, 1.11f}, {1.06f, 0.12f, 0.06f}, false, kDark},
             {{0, 0.24f, -1.11f}, {1.06f, 0.12f, 0.06f}, false, kDark}};
  Pair(s.parts, {{0.43f, 0.67f, -0.3f}, {0.02f, 0.18f, 0.66f}, false, kGlass});
  Pair(s.parts, {{0.38f, 0.58f, -1.06f}, {0.05f, 0.1f, 0.05f}, false, kDark});
  s.wheels = {{{0.52f, 0.21f, 0.72f}, 0.21f, 0.16f}, {{0.52f, 0.23f, -0.72f}, 0.23f, 0.2f}};
  s.headLight = {0.34f, 0.4f, 1.11f};
  s.headLightSize = {0.18f, 0.09f, 0.04f};
  s.tailLight = {0.36f, 0.42f, -1.11f};
  s.tailLightSize = {0.24f, 0.07f, 0.04f};
  s.roof = 0.79f;
  s.loot = {0, 0.55f, -0.35f};
  s.shadow = {1.25f, 2.5f};
  s.collider = {1.06f, 0.85f, 2.2f};
  return s;
}

CarShape Pickup() {
  CarShape s;
  // The bed is open: a dark floor lies on the body between the side walls. The body ends at 0.42 +
  // 0.22 = 0.64 and the floor's top is at 0.655, so the floor shows instead of flickering against
  // the paint. Its half width of 0.46 meets the inner faces of the walls at 0.49 - 0.03.
  s.parts = {{{0, 0.42f, 0}, {1.04f, 0.44f, 2.2f}, true},
             {{0, 0.86f, 0.3f}, {0.94f, 0.44f, 0.8f}, true},
             {{0, 0.76f, -1.08f}, {1.04f, 0.26f, 0.06f}, true},
             {{0, 0.645f, -0.6f}, {0.92f, 0.02f, 1.0f}, false, kDark},
             {{0, 0.88f, 0.71f}, {0.84f, 0.32f, 0.04f}, false, kGlass},
             {{0, 0.9f, -0.11f}, {0.8f, 0.24f, 0.04f}, false, kGlass},
             {{0, 0.5f, 1.105f}, {0.6f, 0.16f, 0.02f}, false, kDark},
             {{0, 0.28f, 1.12f}, {1.06f, 0.16f, 0.08f}, false, kChrome},
             {{0, 0.28f, -1.12f}, {1.06f, 0.16f, 0.08f}, false, kChrome}};
  Pair(s.parts, {{0.49f, 0.76f, -0.6f}, {0.06f, 0.26f, 1.0f}, true});
  Pair(s.parts, {{0.475f, 0.88f, 0.3f}, {0.02f, 0.28f, 0.62f}, false, kGlass});
  s.wheels = {{{0.52f, 0.24f, 0.7f}, 0.24f, 0.18f}, {{0.52f, 0.24f, -0.7f}, 0.24f, 0.18f}};
  s.headLight = {0.36f, 0.52f, 1.105f};
  s.headLightSize = {0.16f, 0.1f, 0.04f};
  s.tailLight = {0.42f, 0.56f, -1.11f};
  s.tailLightSize = {0.12f, 0.16f, 0.04f};
  s.roof = 1.08f;
  // Chosen so that the bundle lies on the bed: its boxes reach 0.09 below their centre, and 0.74 -
  // 0.09 = 0.65 is level with the floor.
  s.loot = {0, 0.74f, -0.6f};
  s.shadow = {1.25f, 2.5f};
  s.collider = {1.04f, 1.1f, 2.2f};
  return s;
}

CarShape Taxi() {
  CarShape s = Sedan();
  s.parts.push_back({{0, 0.96f, -0.12f}, {0.4f, 0.14f, 0.18f}, false, kSign});
  // The roof now means the top of the sign, 0.96 + 0.07 = 1.03, so the police lights clear it.
  s.roof = 1.03f;
  return s;
}

CarShape Van() {
  CarShape s;
  // The cargo box ends at z = -0.2 - 0.9 = -1.1; the thin dark strip at -1.105 starts exactly
  // there and draws the seam between the rear doors.
  s.parts = {{{0, 0.7f, -0.2f}, {1.06f, 1.04f, 1.8f}, true},
             {{0, 0.42f, 0.9f}, {1.04f, 0.44f, 0.4f}, true},
             {{0, 0.92f, 0.71f}, {0.9f, 0.34f, 0.04f}, false, kGlass},
             {{0, 0.7f, -1.105f}, {0.02f, 0.8f, 0.01f}, false, kDark},
             {{0, 0.24f, 1.12f}, {1.06f, 0.14f, 0.06f}, false, kDark},
             {{0, 0.24f, -1.12f}, {1.06f, 0.14f, 0.06f}, false, kDark}};
  Pair(s.parts, {{0.535f, 0.95f, 0.42f}, {0.02f, 0.26f, 0.46f}, false, kGlass});
  s.wheels = {{{0.52f, 0.22f, 0.72f}, 0.22f, 0.16f}, {{0.52f, 0.22f, -0.72f}, 0.22f, 0.16f}};
  s.headLight = {0.36f, 0.5f, 1.105f};
  s.headLightSize = {0.18f, 0.1f, 0.04f};
  s.tailLight = {0.45f, 0.6f, -1.105f};
  s.tailLightSize = {0.1f, 0.2f, 0.04f};
  s.roof = 1.22f;
  s.loot = {0, 0.9f, -0.6f};
  s.shadow = {1.3f, 2.5f};
  s.collider = {1.06f, 1.25f, 2.2f};
  return s;
}

CarShape Sports() {
  CarShape s;
  // The nose is a wedge. White is spelled out in its entry just to reach the wedge flag, which
  // comes after the colour in Part.
  s.parts = {{{0, 0.3f, -0.15f}, {1.04f, 0.28f, 1.9f}, true},
             {{0, 0.27f, 0.95f}, {1.0f, 0.22f, 0.3f}, true, vec4(1.0f), true},
             {{0, 0.52f, -0.35f}, {0.8f, 0.2f, 0.8f}, true},
             {{0, 0.53f, 0.06f}, {0.76f, 0.16f, 0.04f}, false, kGlass},
             {{0, 0.53f, -0.76f}, {0.76f, 0.16f, 0.04f}, false, kGlass},
             {{0, 0.56f, -1.02f}, {1.0f, 0.04f, 0.18f}, false, kDark}};
  Pair(s.parts, {{0.405f, 0.52f, -0.35f}, {0.02f, 0.14f, 0.6f}, false, kGlass});
  Pair(s.parts, {{0.35f, 0.49f, -1.02f}, {0.05f, 0.12f, 0.05f}, false, kDark});
  s.wheels = {{{0.52f, 0.19f, 0.66f}, 0.19f, 0.18f}, {{0.52f, 0.19f, -0.72f}, 0.19f, 0.18f}};
  s.headLight = {0.36f, 0.36f, 0.76f};
  s.headLightSize = {0.2f, 0.06f, 0.1f};
  s.tailLight = {0.36f, 0.36f, -1.105f};
  s.tailLightSize = {0.24f, 0.06f, 0.04f};
  s.roof = 0.62f;
  s.loot = {0, 0.45f, -0.65f};
  s.shadow = {1.2f, 2.4f};
  s.collider = {1.04f, 0.7f, 2.2f};
  return s;
}

CarShape Armored() {
  CarShape s;
  // The windscreen is the usual glass darkened to 60 percent, with alpha left at 1.
  s.parts = {{{0, 0.75f, -0.15f}, {1.12f, 1.0f, 1.9f}, true},
             {{0, 0.5f, 0.95f}, {1.1f, 0.5f, 0.3f}, true},
             {{0, 0.95f, 0.81f}, {0.9f, 0.22f, 0.04f}, false, kGlass * vec4(0.6f, 0.6f, 0.6f, 1)},
             {{0, 0.75f, -1.105f}, {0.02f, 0.9f, 0.01f}, false, kDark},
             {{0, 0.3f, 1.15f}, {1.16f, 0.2f, 0.1f}, false, kDark},
             {{0, 0.3f, -1.15f}, {1.16f, 0.2f, 0.1f}, false, kDark},
             {{0, 1.27f, -0.4f}, {0.5f, 0.05f, 0.5f}, false, kChrome}};
  Pair(s.parts, {{0.565f, 1.0f, 0.5f}, {0.02f, 0.12f, 0.3f}, false, kGlass});
  s.wheels = {{{0.56f, 0.26f, 0.75f}, 0.26f, 0.2f}, {{0.56f, 0.26f, -0.75f}, 0.26f, 0.2f}};
  s.headLight = {0.38f, 0.6f, 1.105f};
  s.headLightSize = {0.16f, 0.1f, 0.04f};
  s.tailLight = {0.46f, 0.7f, -1.105f};
  s.tailLightSize = {0.1f, 0.16f, 0.04f};
  // Measured over the chrome hatch (1.27 + 0.025, rounded up), not over the body, which ends at
  // 1.25. The police lights overlap the hatch lengthwise and would sink into it otherwise.
  s.roof = 1.3f;
  s.loot = {0, 1.0f, -0.5f};
  s.shadow = {1.35f, 2.6f};
  s.collider = {1.12f, 1.3f, 2.3f};
  return s;
}

// The lookup that decides whether a kind is known; names match exactly, including case. A new kind
// has to be added both here and in CarKinds, since nothing links the two lists.
const std::map<std::string, CarShape (*)()>& Shapes() {
  static const std::map<std::string, CarShape (*)()> shapes = {
      {"Sedan", Sedan}, {"Muscle", Muscle}, {"Pickup", Pickup},  {"Taxi", Taxi},
      {"Van", Van},     {"Sports", Sports}, {"Armored", Armored}};
  return shapes;
}

// Meshes of one kind, built once and shared by every copy.
struct CarMeshes {
  CarShape shape;
  MeshPtr paint, trim, wheel, head, tail, police, loot;
};

// The kind must be in Shapes, because at() throws for any other; callers replace unknown kinds
// with the sedan first. The returned reference stays valid as more kinds are added, since std::map
// does not move its elements.
const CarMeshes& MeshesOf(const std::string& kind) {
  static std::map<std::string, CarMeshes> cache;
  auto found = cache.find(kind);
  if (found != cache.end()) return found->second;
  CarMeshes m;
  m.shape = Shapes().at(kind)();
  const CarShape& s = m.shape;
  // Parts are merged into two meshes because a car needs two materials: the skin paint and the
  // plain trim. However many boxes a shape has, its body stays at two renderers.
  MeshBuilder paint, trim;
  for (const Part& p : s.parts) {
    MeshBuilder& b = p.painted ? paint : trim;
    if (p.wedge) {
      b.AddWedge(p.center, p.size, p.color);
    } else {
      b.AddBox(p.center, p.size, p.color);
    }
  }
  m.paint = paint.Build("car_paint_" + kind);
  m.trim = trim.Build("car_trim_" + kind);
  // A wheel of radius 1 and width 1, which BuildCarModel scales to each Wheel's measures.
  m.wheel = MeshBuilder()
                .AddCylinder(vec3(0.0f), 1.0f, 1.0f, kTire, 10)
                .AddCylinder(vec3(0, 0.02f, 0), 0.55f, 1.0f, kChrome, 8)
                .Build("car_wheel");
  // Both lamps go into one mesh, so one object switches the pair.
  auto pairOfLights = [](vec3 right, vec3 size, vec4 color, const std::string& name) {
    return MeshBuilder().AddBox(right, size, color).AddBox({-right.x, right.y, right.z}, size, color).Build(name);
  };
  m.head = pairOfLights(s.headLight, s.headLightSize, kHead, "car_headlights_" + kind);
  m.tail = pairOfLights(s.tailLight, s.tailLightSize, kTail, "car_taillights_" + kind);
  // The boxes are 0.08 high and centred 0.05 above the roof, which leaves a gap of 0.01 and keeps
  // their undersides from flickering against it.
  m.police = MeshBuilder()
                 .AddBox({0.14f, s.roof + 0.05f, -0.1f}, {0.2f, 0.08f, 0.16f}, {0.1f, 0.3f, 1, 1})
                 .AddBox({-0.14f, s.roof + 0.05f, -0.1f}, {0.2f, 0.08f, 0.16f}, {1, 0.1f, 0.1f, 1})
                 .Build("car_rooflights_" + kind);
  m.loot = MeshBuilder()
               .AddBox({0.15f, 0, 0}, {0.3f, 0.18f, 0.3f}, {0.25f, 0.6f, 0.25f, 1})
               .AddBox({-0.18f, 0.02f, 0.05f}, {0.26f, 0.22f, 0.28f}, {0.8f, 0.7f, 0.3f, 1})
               .Build("car_loot");
  // The shape moves into the cache along with the meshes, so the reference s must not be used
  // after this point.
  return cache.emplace(kind, std::move(m)).first->second;
}

// Makes a new material on each call, so a change to one object's material does not reach the
// others.
std::shared_ptr<engine::Material> White(const char* shader = "Street") {
  return engine::Material::Create(shader, vec4(1.0f));
}

GameObject* MeshChild(GameObject* parent, const char* name, MeshPtr mesh, std::shared_ptr<engine::Material> material,
                      vec3 localPosition = vec3(0.0f)) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->transform()->SetLocalPosition(localPosition);
  o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// The driveable car: the same body set-up as the player car template.
GameObject* BuildVehicle(const std::string& kind) {
  GameObject* root = GameObject::Create(kind);
  root->SetTag("Player");
  root->SetLayer(layers::Player);
  // The model comes first: its collider size shapes the box below, and its lights and loot are
  // handed to the Controller.
  CarModelParts parts = BuildCarModel(kind, root->transform());
  // A running car's root rides kRideHeight above the ground (the start and revive height); the
  // box and the model hang that much below it, so the car sits on the street and the slope
  // hold and the landings measure from the tyres.
  parts.model->transform()->SetLocalPosition({0, -kRideHeight, 0});
  // The clips write an absolute local height, so the machine has to know the rest height; with 0
  // the animation would lift the model back up by the ride height. Here the running bounce moves
  // between -0.1 and -0.085.
  parts.model->AddComponent<engine::Animator>()->SetController(CarAnimatorMachine(-kRideHeight));
  auto* box = root->AddComponent<engine::BoxCollider>();
  // Puts the bottom of the box on the street. For the sedan the centre is 0.9 * 0.5 - 0.1 = 0.35,
  // so the box spans -0.1 to 0.8 around the root.
  box->SetCenter({0, parts.colliderSize.y * 0.5f - kRideHeight, 0});
  box->SetSize(parts.colliderSize);
  box->SetIsTrigger(true);
  auto* body = root->AddComponent<engine::Rigidbody>();
  // The physics step must not push or drop the car; gravity is a setting of the Controller
  // instead.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetMass(1.0f);
  root->AddComponent<engine::AudioSource>();

  GameObject* magnetFx = MeshChild(root, "Magnet", engine::Mesh::Sphere(1.4f, 14, {0.6f, 0.8f, 1.0f, 0.25f}),
                                   White("Unlit"), {0, 0.5f, 0});
  // The sphere's colour has an alpha of 0.25, which needs blending to look like a translucent
  // bubble.
  magnetFx->GetComponent<engine::MeshRenderer>()->material()->SetBlendMode(engine::BlendMode::Alpha);
  magnetFx->SetActive(false);

  auto* car = root->AddComponent<Controller>();
  car->gravity = 20;
  car->groundMask = layers::Mask(layers::Ground);
  for (GameObject* light : parts.headLights) car->headLights.push_back(light);
  car->policeLights = parts.policeLights;
  car->money = {parts.money};
  car->magnet = magnetFx;
  // BuildCarModel falls back to the sedan without telling its caller, so the same choice is
  // repeated here. MeshesOf would throw on an unknown kind.
  const CarShape& shape = MeshesOf(Shapes().count(kind) ? kind : "Sedan").shape;
  CarEffectFrame frame;
  // The frame is in the root's space, hence the ride height taken off both heights: a sedan's 0.89
  // roof becomes 0.79. The exhausts sit slightly inside the tail lights, at 0.34 * 0.8 = 0.272 for
  // the sedan.
  frame.halfWidth = shape.collider.x * 0.5f;
  frame.frontZ = shape.collider.z * 0.5f;
  frame.rearZ = -shape.collider.z * 0.5f;
  frame.exhaustX = shape.tailLight.x * 0.8f;
  frame.exhaustY = 0.22f - kRideHeight;
  frame.height = shape.roof - kRideHeight;
  AddCharacterEffectAnchors(root, frame);
  root->AddComponent<AnimatorController>();
  AddItemSensors(root);
  return root;
}

}  // namespace

GameObject* CreateShadow(GameObject* parent, float width, float length) {
  // The darkness and the 0.35 alpha are in the mesh colour; the white material just passes them on
  // and has to blend for them to show.
  auto mesh = engine::Mesh::Plane({width, length}, {0, 0, 0, 0.35f});
  auto material = engine::Material::Create("Unlit", {1, 1, 1, 1});
  material->SetBlendMode(engine::BlendMode::Alpha);
  // Lifted slightly off the parent's origin so that the quad does not flicker against the road.
  GameObject* shadow = MeshChild(parent, "Shadow", mesh, material, {0, 0.03f, 0});
  shadow->SetTag("Shadow");
  return shadow;
}

// Written out by hand because the Shapes map iterates alphabetically and would lose this order.
const std::vector<std::string>& CarKinds() {
  static const std::vector<std::string> kinds = {"Sedan", "Muscle", "Pickup", "Taxi", "Van", "Sports", "Armored"};
  return kinds;
}

// Accepts both prefixes, and the rest must be a known kind: "CarModels/Van" gives "Van", while
// "Vehicles/Bus" gives an empty string.
std::string CarKindOfPath(const std::string& resourcePath) {
  for (const char* prefix : {"Vehicles/", "CarModels/"}) {
    std::string p = prefix;
    // rfind with position 0 can match just at the start, so this is a starts-with test.
    if (resourcePath.rfind(p, 0) == 0 && Shapes().count(resourcePath.substr(p.size())))
      return resourcePath.substr(p.size());
  }
  return "";
}

std::shared_ptr<engine::Material> CarPaintMaterial() {
  // A material already registered under this name is kept, so the order of first uses does not
  // matter.
  if (!engine::Materials::Has(kPaintMaterial)) {
    auto paint = White();
    paint->name = kPaintMaterial;
    engine::Materials::Register(kPaintMaterial, paint);
  }
  return engine::Materials::Load(kPaintMaterial);
}

CarModelParts BuildCarModel(const std::string& kind, engine::Transform* parent, std::shared_ptr<engine::Material> paint) {
  std::string known = kind;
  if (!Shapes().count(kind)) {
    // Logged under a key made from the kind, so spawning the same unknown kind repeatedly does not
    // flood the log.
    engine::Log::ErrorOnce("cars:" + kind, engine::Str("cars: no model for the kind \"", kind, "\"; using a sedan"));
    known = "Sedan";
  }
  const CarMeshes& m = MeshesOf(known);
  CarModelParts parts;
  parts.colliderSize = m.shape.collider;
  GameObject* model = GameObject::Create("Model", parent);
  model->SetTag("PlayerModel");
  parts.model = model;
  // Without a paint of its own the car wears the shared one and changes skin along with the
  // others.
  MeshChild(model, "Body", m.paint, paint ? paint : CarPaintMaterial());
  MeshChild(model, "Trim", m.trim, White());
  for (const Wheel& w : m.shape.wheels) {
    // Two entries in the shape give four wheels; the sign flips x alone.
    for (float side : {1.0f, -1.0f}) {
      GameObject* wheel = MeshChild(model, "Wheel", m.wheel, White(), {w.position.x * side, w.position.y, w.position.z});
      // The cylinder's axis is y, so a quarter turn about z lays it along the axle. The scale
      // works before that turn, which is why the width goes into y and the radius into x and z.
      wheel->transform()->SetLocalRotation(engine::EulerToQuat({0, 0, 90}));
      wheel->transform()->SetLocalScale({w.radius, w.width, w.radius});
      wheel->AddComponent<WheelRotation>();
    }
  }
  parts.headLights = {MeshChild(model, "HeadLights", m.head, White("Unlit"))};
  parts.tailLights = MeshChild(model, "TailLights", m.tail, White("Unlit"));
  parts.policeLights = MeshChild(model, "PoliceLights", m.police, White("Unlit"));
  parts.policeLights->SetActive(false);
  parts.money = MeshChild(model, "Money", m.loot, White(), m.shape.loot);
  parts.money->SetActive(false);
  // Parented to the model, so the shadow follows the animated body and not just the root.
  CreateShadow(model, m.shape.shadow.x, m.shape.shadow.y);
  return parts;
}

void RegisterCarTemplates() {
  PurchasesManager* catalogue = PurchasesManager::Instance();
  for (VehicleData& v : catalogue->vehicles) {
    std::string kind = CarKindOfPath(v.vehicleResourcesPath);
    if (kind.empty()) {
      // The sedan is still registered under the path the entry names, so a later lookup of that
      // path finds a car.
      engine::Log::Error(engine::Str("cars: car \"", v.id, "\" names the template \"", v.vehicleResourcesPath,
                                     "\", which is not Vehicles/<kind>; it gets a sedan"));
      kind = "Sedan";
    }
    // Entries may share a path; the first one registered wins.
    if (!engine::Templates::Find(v.vehicleResourcesPath))
      engine::Templates::Register(v.vehicleResourcesPath, [kind] { return BuildVehicle(kind); });
    const std::string& preview = v.shopInfo.modelResourcesPath;
    // The preview shows the kind taken from the vehicle path, whatever its own path says. The kind
    // is captured by value because the builder outlives this loop.
    if (!preview.empty() && !engine::Templates::Find(preview))
      engine::Templates::Register(preview, [kind] {
        GameObject* root = GameObject::Create(kind);
        BuildCarModel(kind, root->transform());
        return root;
      });
  }
  for (CharacterData& c : catalogue->characters) {
    const std::string& preview = c.shopInfo.modelResourcesPath;
    if (preview.empty() || engine::Templates::Find(preview)) continue;
    // The skin is fetched now, at registration, and kept by the builder.
    engine::TexturePtr skin = c.Skin();
    engine::Templates::Register(preview, [skin, id = c.id] {
      // A preview wears its own skin, whatever the selected one is.
      auto paint = White();
      paint->SetMainTexture(skin);
      GameObject* root = GameObject::Create(id);
      BuildCarModel("Sedan", root->transform(), paint);
      return root;
    });
  }
  // An empty catalogue has no skin 0, and the paint then stays plain white.
  if (!catalogue->characters.empty()) CarPaintMaterial()->SetMainTexture(catalogue->characters[0].Skin());
}

}  // namespace game
