// The bomber boss's barrel launcher: holds a barrel at the launch point, arms it, throws it
// back at the player and prepares the next one. Its barrels come from a grow-only pool on the
// boss (free ones are the inactive ones); a thrown barrel flies in an arc onto the road,
// where it is an ordinary explosive obstacle.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/boss_timers.h"

namespace game {

// A thrown barrel's arc: up and back from the launch point onto the road, then it stays
// put until it is well behind the player.
class BarrelFlight : public engine::Component {
 public:
  float flightSeconds = 0.9f;
  float backDistance = 3;   // units the barrel lands behind the launch point
  float arcHeight = 1.2f;   // units above the straight line at mid-flight
  bool flying = false;
  float elapsed = 0;
  glm::vec3 from{0.0f};

  static constexpr float kBehindPlayer = 5;  // units behind the car before it is taken back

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

class BombLauncher : public engine::Component {
 public:
  engine::Ref<engine::GameObject> launchPosition;
  std::vector<engine::Animator*> bombAnimations;
  std::string bombTemplate;  // the barrel the pool copies
  std::vector<engine::Ref<engine::GameObject>> bombsPull;
  engine::Ref<engine::GameObject> bomb;  // the barrel held now
  bool bombArmed = false;
  bool bombLaunchingOrdered = false;
  int bombsLaunched = 0;  // this launcher's throws since the scene started
  BossTimers timers;

  static constexpr float kStepSeconds = 0.4f;

  void Update() override;
  void OnDisable() override { StopBehaviour(); }

  void StartBehaviour();
  void StopBehaviour();
  void OrderBombLaunching();  // throws now when armed, else the moment it is armed

  // Every barrel of the pool off the road, the held one too (a revive clears the street).
  void TakeBackAll();
  // A free barrel of the pool, made when every copy is out.
  engine::GameObject* TakeBomb();

 private:
  void PrepareBomb();
  void LaunchBomb();
  // The held barrel, or none when a revive or the pool took it back meanwhile.
  engine::GameObject* HeldBomb();
  void Trigger(engine::GameObject* barrel, const char* trigger);
};

}  // namespace game
