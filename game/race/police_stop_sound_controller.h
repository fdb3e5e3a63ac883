// Plays the police radio warning "PoliceStopAdvice" when enough running random police cars
// are near the player, at most once per minimunTimeBetweenStopSounds seconds.
#pragma once

#include "engine/core/object.h"

namespace game {

class PoliceStopSoundController : public engine::Component {
 public:
  float minimunTimeBetweenStopSounds = 0;         // seconds
  int minimunNumberOfEnemiesForReproducingSound = 0;
  float maximunDistanceToPlayer = 0;              // units ahead of the player (any distance behind)
  float timeSinceLastStopSound = 0;

  void Start() override { timeSinceLastStopSound = 0; }
  void FixedUpdate() override;
};

}  // namespace game
