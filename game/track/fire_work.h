// A rocket on a roof: when the player's car comes within 30 behind it, it is launched with
// the chance `launchingOdds`, climbs to a drawn height and bursts in one drawn colour.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class FireWork : public engine::Component {
 public:
  float minDistanceToPlayerForLaunching = 30;  // units ahead of the car
  float launchingOdds = 0.4f;
  float minHeight = 8, maxHeight = 14;         // units above the launcher
  std::vector<glm::vec4> colors;
  float rocketSpeed = 12;                      // units per second
  engine::ParticleSystem* rocket = nullptr;    // a child, its trail
  engine::ParticleSystem* explossion = nullptr;  // a child, the burst
  bool fireworkLaunched = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void setRocketEnabledIf(bool condition);
  engine::Routine launchFirework(float height);
};

}  // namespace game
