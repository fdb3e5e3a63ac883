// physics_bench: steps a street-sized physics world and prints microseconds per step.
// About 400 colliders: floors, buildings, coins and barriers; 300 pooled objects parked
// inactive at (-100,-100,-100); 10 kinematic cars with box triggers driving at 25 units/s;
// 2 dynamic wrecks resting on the road. Depends on engine/ only.
//
//   physics_bench [steps]      (default 10000)
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

constexpr float kStreetLength = 800.0f;  // units; cars wrap back to the start past this
constexpr float kCarSpeed = 25.0f;       // units/s
constexpr float kLanes[3] = {-1.8f, 0.0f, 1.8f};
constexpr glm::vec3 kParking(-100.0f, -100.0f, -100.0f);

int g_enters = 0;
int g_exits = 0;

class Car : public Component {
 public:
  void FixedUpdate() override {
    glm::vec3 p = transform()->position();
    p.z += kCarSpeed * Time::fixedDeltaTime;
    if (p.z > kStreetLength) p.z -= kStreetLength;
    transform()->SetPosition(p);
  }
};

class Counter : public Component {
 public:
  void OnTriggerEnter(Collider*) override { ++g_enters; }
  void OnTriggerExit(Collider*) override { ++g_exits; }
};

// Times only the physics part of each fixed step.
class TimedPhysics final : public FrameSystem {
 public:
  void PhysicsStep(float dt) override {
    auto t0 = std::chrono::steady_clock::now();
    Physics::Simulate(dt);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
  }
  double seconds = 0.0;
  long steps = 0;
};

GameObject* MakeBox(const char* name, glm::vec3 position, glm::vec3 size, bool trigger, int layer) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(position);
  o->SetLayer(layer);
  o->AddComponent<BoxCollider>(size)->SetIsTrigger(trigger);
  return o;
}

int BuildStreet() {
  int colliders = 0;
  for (int i = 0; i < 40; ++i, ++colliders)  // road floors
    MakeBox("floor", {0, -0.5f, i * 20.0f + 10.0f}, {6, 1, 20}, false, 8);
  for (int i = 0; i < 20; ++i, ++colliders)  // buildings
    MakeBox("building", {i % 2 ? 8.0f : -8.0f, 5, i * 40.0f + 20.0f}, {8, 10, 30}, false, 9);
  for (int i = 0; i < 25; ++i, ++colliders) {  // coins
    GameObject* coin = GameObject::Create("coin");
    coin->transform()->SetPosition({kLanes[i % 3], 0.8f, i * 31.0f + 15.0f});
    coin->SetLayer(18);
    coin->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
  }
  for (int i = 0; i < 13; ++i, ++colliders)  // barriers: thin triggers across a lane
    MakeBox("barrier", {kLanes[(i + 1) % 3], 0.6f, i * 60.0f + 40.0f}, {1.6f, 1.2f, 0.5f}, true, 19);
  for (int i = 0; i < 300; ++i, ++colliders) {  // the pools, parked and inactive
    GameObject* pooled = MakeBox("pooled", kParking, {1, 1, 1}, i % 2 == 0, 18);
    if (i % 10 == 0) pooled->AddComponent<Rigidbody>()->SetIsKinematic(true);
    pooled->SetActive(false);
  }
  for (int i = 0; i < 10; ++i, ++colliders) {  // cars: kinematic body on the root, trigger on a child
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({kLanes[i % 3], 0.6f, i * 70.0f});
    car->SetLayer(31);
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    car->AddComponent<Car>();
    GameObject* shell = GameObject::Create("carTrigger", car->transform());
    shell->SetLayer(31);
    shell->AddComponent<BoxCollider>(glm::vec3(1.6f, 1.2f, 3.6f))->SetIsTrigger(true);
    shell->AddComponent<Counter>();
  }
  for (int i = 0; i < 2; ++i, ++colliders) {  // wrecks on the road the cars drive through
    GameObject* wreck = MakeBox("wreck", {kLanes[i * 2], 1.0f, 300.0f + i * 200.0f}, {1.6f, 1.0f, 3.4f}, false, 20);
    wreck->AddComponent<Rigidbody>()->SetMass(800.0f);
  }
  return colliders;
}

}  // namespace

int main(int argc, char** argv) {
  long steps = argc > 1 ? std::atol(argv[1]) : 10000;
  if (steps <= 0) steps = 10000;
  World::Get().Reset();
  TimedPhysics physics;
  World::Get().AddSystem(&physics);
  int colliders = BuildStreet();

  auto t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < steps; ++i) World::Get().RunFrame(Time::kFixedDeltaTime);  // one fixed step each
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  std::printf("physics_bench: %d colliders (%d in the Bullet world), %ld steps\n", colliders,
              Physics::WorldObjectCount(), physics.steps);
  std::printf("  physics step: %.2f us/step\n", 1e6 * physics.seconds / static_cast<double>(physics.steps));
  std::printf("  whole frame:  %.2f us/frame (with the cars' FixedUpdate)\n", 1e6 * total / static_cast<double>(steps));
  std::printf("  trigger events: %d enters, %d exits\n", g_enters, g_exits);
  World::Get().RemoveSystem(&physics);
  World::Get().Reset();
  return 0;
}
