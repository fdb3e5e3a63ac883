/*
 * Builds the player's car from simple boxes, cylinders and a sphere, and puts copies of it into
 * the scene. BuildPlayerCar describes the whole object tree and serves as the builder of a named
 * template; CreatePlayerCar registers that template when it is not found and then instantiates it.
 * The root carries what physics and scripts act on, the visible car hangs under "Model", and the
 * magnet sphere sits on the root beside it. Controller is handed the lamps, loot and magnet
 * objects directly, so they have to exist before it is wired up.
 */
#include "game/content/player_car.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/layers.h"
#include "game/race/animator_controller.h"
#include "game/race/controller.h"
#include "game/track/wheel_rotation.h"

namespace game {

using engine::GameObject;
using engine::MeshBuilder;

namespace {

// Also fixes the height of the box centre, so a change here keeps the box standing on the ground,
// but the model below has its own numbers and does not follow.
constexpr glm::vec3 kCarBox(1.0f, 0.9f, 2.0f);  // collider size, units

std::shared_ptr<engine::Material> Flat(const glm::vec4& color, const char* shader = "Street") {
  return engine::Material::Create(shader, color);
}

// Takes both pointers by value and moves them on, so a caller can pass the same mesh several
// times, as the wheel loop does.
GameObject* AddMeshChild(GameObject* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, glm::vec3 localPos = glm::vec3(0.0f)) {
  GameObject* o = GameObject::Create(name, parent->transform());
  o->transform()->SetLocalPosition(localPos);
  o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

GameObject* BuildPlayerCar() {
  GameObject* root = GameObject::Create("PlayerCar");
  root->SetTag("Player");
  root->SetLayer(layers::Player);
  auto* box = root->AddComponent<engine::BoxCollider>();
  // The car's origin lies on the ground: a centre at 0.9 * 0.5 = 0.45 makes the box span y = 0 to
  // 0.9.
  box->SetCenter({0, kCarBox.y * 0.5f, 0});
  box->SetSize(kCarBox);
  // A trigger reports contacts without pushing, and a kinematic body without gravity stays where
  // script puts it, so physics never moves the car itself.
  box->SetIsTrigger(true);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetMass(1.0f);
  root->AddComponent<engine::AudioSource>();

  GameObject* model = GameObject::Create("Model", root->transform());
  model->SetTag("PlayerModel");
  // A getaway sedan: body, cabin, glass, bumpers; one merged mesh.
  const glm::vec4 paint(0.86f, 0.18f, 0.16f, 1), dark(0.12f, 0.12f, 0.14f, 1), glass(0.35f, 0.55f, 0.75f, 1),
      chrome(0.75f, 0.75f, 0.78f, 1);
  // Boxes overlap slightly so that no gap shows: the lower body reaches y = 0.38 + 0.19 = 0.57,
  // while the cabin starts at 0.72 - 0.17 = 0.55. The front and rear glass stands a little proud
  // of the cabin, so the two surfaces don't flicker against each other.
  MeshBuilder b;
  b.AddBox({0, 0.38f, 0}, {1.0f, 0.38f, 2.0f}, paint)
      .AddBox({0, 0.72f, -0.12f}, {0.86f, 0.34f, 1.05f}, paint)
      .AddBox({0, 0.74f, 0.42f}, {0.80f, 0.26f, 0.04f}, glass)
      .AddBox({0, 0.74f, -0.66f}, {0.80f, 0.26f, 0.04f}, glass)
      .AddBox({0.44f, 0.74f, -0.12f}, {0.02f, 0.24f, 0.90f}, glass)
      .AddBox({-0.44f, 0.74f, -0.12f}, {0.02f, 0.24f, 0.90f}, glass)
      .AddBox({0, 0.26f, 1.02f}, {1.02f, 0.14f, 0.06f}, chrome)
      .AddBox({0, 0.26f, -1.02f}, {1.02f, 0.14f, 0.06f}, chrome);
  AddMeshChild(model, "Body", b.Build("getaway_body"), Flat({1, 1, 1, 1}));
  // Wheels turn on their own.
  const glm::vec3 wheelPos[4] = {{0.5f, 0.2f, 0.65f}, {-0.5f, 0.2f, 0.65f}, {0.5f, 0.2f, -0.65f}, {-0.5f, 0.2f, -0.65f}};
  // Radius 0.2 equals the wheel centres' height in wheelPos, so the tyres just touch the ground;
  // change both together.
  auto wheelMesh = engine::Mesh::Cylinder(0.2f, 0.16f, 10, dark);
  for (int i = 0; i < 4; ++i) {
    GameObject* w = AddMeshChild(model, "Wheel", wheelMesh, Flat({1, 1, 1, 1}), wheelPos[i]);
    // Lays the cylinder's axis along x, like an axle; without the turn the wheel would lie flat.
    w->transform()->SetLocalRotation(engine::EulerToQuat({0, 0, 90}));
    w->AddComponent<WheelRotation>();
  }
  // Loot in the back seat, shown once the run starts.
  GameObject* loot = AddMeshChild(model, "Money", MeshBuilder()
                                                        .AddBox({0.15f, 0, 0}, {0.3f, 0.18f, 0.3f}, {0.25f, 0.6f, 0.25f, 1})
                                                        .AddBox({-0.18f, 0.02f, 0.05f}, {0.26f, 0.22f, 0.28f}, {0.8f, 0.7f, 0.3f, 1})
                                                        .Build("loot"),
                                  Flat({1, 1, 1, 1}), {0, 0.62f, -0.5f});
  loot->SetActive(false);

  // A separate object rather than part of the body mesh, so that Controller can be given the lamps
  // on their own.
  GameObject* head = AddMeshChild(model, "HeadLights",
                                  MeshBuilder()
                                      .AddBox({0.32f, 0.42f, 1.01f}, {0.2f, 0.1f, 0.04f}, {1, 0.97f, 0.8f, 1})
                                      .AddBox({-0.32f, 0.42f, 1.01f}, {0.2f, 0.1f, 0.04f}, {1, 0.97f, 0.8f, 1})
                                      .Build("headlights"),
                                  Flat({1, 1, 1, 1}, "Unlit"));
  AddMeshChild(model, "TailLights",
               MeshBuilder()
                   .AddBox({0.34f, 0.44f, -1.01f}, {0.22f, 0.08f, 0.04f}, {0.9f, 0.05f, 0.05f, 1})
                   .AddBox({-0.34f, 0.44f, -1.01f}, {0.22f, 0.08f, 0.04f}, {0.9f, 0.05f, 0.05f, 1})
                   .Build("taillights"),
               Flat({1, 1, 1, 1}, "Unlit"));
  // The lamps start at y = 0.94 - 0.04 = 0.90, just above the cabin roof at 0.72 + 0.17 = 0.89.
  GameObject* roof = AddMeshChild(model, "PoliceLights",
                                  MeshBuilder()
                                      .AddBox({0.14f, 0.94f, -0.1f}, {0.2f, 0.08f, 0.16f}, {0.1f, 0.3f, 1, 1})
                                      .AddBox({-0.14f, 0.94f, -0.1f}, {0.2f, 0.08f, 0.16f}, {1, 0.1f, 0.1f, 1})
                                      .Build("rooflights"),
                                  Flat({1, 1, 1, 1}, "Unlit"));
  roof->SetActive(false);
  // Wider and longer than the 1.0 by 2.0 body, so a dark rim shows around the car.
  CreateShadow(model, 1.2f, 2.3f);

  GameObject* magnetFx = AddMeshChild(root, "Magnet", engine::Mesh::Sphere(1.4f, 14, {0.6f, 0.8f, 1.0f, 0.25f}),
                                      Flat({1, 1, 1, 1}, "Unlit"), {0, 0.5f, 0});
  // The sphere's colour has alpha 0.25, which needs alpha blending to show the car through it.
  magnetFx->GetComponent<engine::MeshRenderer>()->material()->SetBlendMode(engine::BlendMode::Alpha);
  magnetFx->SetActive(false);

  auto* car = root->AddComponent<Controller>();
  car->gravity = 20;
  car->groundMask = layers::Mask(layers::Ground);
  car->headLights = {head};
  car->policeLights = roof;
  car->money = {loot};
  car->magnet = magnetFx;
  root->AddComponent<AnimatorController>();
  return root;
}

}  // namespace

GameObject* CreateShadow(GameObject* parent, float width, float length) {
  auto mesh = engine::Mesh::Plane({width, length}, {0, 0, 0, 0.35f});
  auto material = engine::Material::Create("Unlit", {1, 1, 1, 1});
  material->SetBlendMode(engine::BlendMode::Alpha);
  // Lifted by 0.03 to keep the quad from flickering against the road. This counts on the parent's
  // origin being at ground level.
  GameObject* shadow = AddMeshChild(parent, "Shadow", mesh, material, {0, 0.03f, 0});
  shadow->SetTag("Shadow");
  return shadow;
}

GameObject* CreatePlayerCar(const glm::vec3& position) {
  // The lookup comes first so that later calls reuse the registered template instead of
  // registering the name again.
  const engine::Template* tpl = engine::Templates::Find("PlayerCar");
  if (!tpl) tpl = engine::Templates::Register("PlayerCar", BuildPlayerCar);
  GameObject* car = engine::Instantiate(tpl, position);
  car->SetName("PlayerCar");
  return car;
}

}  // namespace game
