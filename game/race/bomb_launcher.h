// The bomber boss's barrel launcher: holds a barrel at the launch point, arms it, throws it
// back at the player and prepares the next one. Its barrels come from the Pull on the boss,
// which also takes them back once they are behind the car or out of view; a thrown barrel
// flies in an arc onto the road, where it is an ordinary explosive obstacle.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

// A thrown barrel's arc: up and back from the launch point onto the road, where it stays put
// until its pool takes it back.
class BarrelFlight : public engine::Component {
 public:
  float flightSeconds = 0.9f;
  float backDistance = 3;   // units the barrel lands behind the launch point
  float arcHeight = 1.2f;   // units above the straight line at mid-flight
  bool flying = false;
  float elapsed = 0;
  glm::vec3 from{0.0f};

  void Launch();
  void OnDisable() override { flying = false; }
  void Update() override;
};

// A barrel's shadow, drawn only while its barrel is near the road (not while held or flying).
class ShadowActivate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bomb;
  engine::MeshRenderer* meshRenderer = nullptr;

  static constexpr float kShownBelow = 0.3f;  // units of the barrel's height

  void Start() override { meshRenderer = GetComponent<engine::MeshRenderer>(); }
  void Update() override;
};

class Pull;

class BombLauncher : public engine::Component {
 public:
  engine::Ref<engine::GameObject> launchPosition;
  std::vector<engine::Animator*> bombAnimations;
  Pull* bombsPull = nullptr;  // the barrel pool on the same object (found at the first need)
  engine::Ref<engine::GameObject> bomb;  // the barrel held now
  bool bombArmed = false;
  bool bombLaunchingOrdered = false;
  int bombsLaunched = 0;  // this launcher's throws since the scene started

  static constexpr float kStepSeconds = 0.4f;

  void OnDisable() override { StopBehaviour(); }

  void StartBehaviour();
  void StopBehaviour();
  void OrderBombLaunching();  // throws now when armed, else the moment it is armed
  Pull* Barrels();            // the pool, or null (logged once) when the boss has none

 private:
  void PrepareBomb();
  void LaunchBomb();
  // The held barrel, or none when a revive or the pool took it back meanwhile.
  engine::GameObject* HeldBomb();
  void Trigger(engine::GameObject* barrel, const char* trigger);
};

}  // namespace game
