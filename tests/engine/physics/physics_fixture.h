// Shared setup for the physics tests: a fresh world with the physics step installed, a
// component that records contact callbacks, and one that moves its object each fixed step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

// The public physics headers only name Bullet types; they never include Bullet.
#ifdef BT_VECTOR3_H
#error "engine/physics headers must not include Bullet"
#endif

namespace physics_test {

using namespace engine;

struct Event {
  int step;
  std::string self;
  std::string kind;  // enter, stay, exit, collision
  std::string other;
};

inline std::vector<Event> g_events;
inline int g_step = 0;

// Records every contact callback of its object.
class Recorder : public Component {
 public:
  void OnTriggerEnter(Collider* o) override { Add("enter", o); }
  void OnTriggerStay(Collider* o) override { Add("stay", o); }
  void OnTriggerExit(Collider* o) override { Add("exit", o); }
  void OnCollisionEnter(Collider* o) override { Add("collision", o); }

 private:
  void Add(const char* kind, Collider* o) { g_events.push_back({g_step, name(), kind, o->name()}); }
};

// Moves its object by `velocity` (units/s) every fixed step, like the game's cars.
class Mover : public Component {
 public:
  explicit Mover(glm::vec3 velocity) : velocity_(velocity) {}
  void FixedUpdate() override { transform()->Translate(velocity_ * Time::fixedDeltaTime, Space::World); }

 private:
  glm::vec3 velocity_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Physics::Reset();
    Physics::Install();
    g_events.clear();
    g_step = 0;
  }
  void TearDown() override {
    World::Get().Reset();
    Physics::Reset();
    EXPECT_EQ(Physics::WorldObjectCount(), 0) << "the physics world must empty with the scene";
  }

  // One frame of exactly one fixed step.
  static void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++g_step;
      World::Get().RunFrame(Time::kFixedDeltaTime);
    }
  }

  static GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                         Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(position);
    o->AddComponent<BoxCollider>(size)->SetIsTrigger(trigger);
    o->AddComponent<Recorder>();
    return o;
  }

  static std::vector<Event> EventsOf(const std::string& self) {
    std::vector<Event> out;
    for (auto& e : g_events)
      if (e.self == self) out.push_back(e);
    return out;
  }
  static int Count(const std::string& self, const std::string& kind) {
    int n = 0;
    for (auto& e : g_events) n += e.self == self && e.kind == kind;
    return n;
  }
};

}  // namespace physics_test
