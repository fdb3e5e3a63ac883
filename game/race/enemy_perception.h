// Tells a boss where it stands ahead of the player, at every physics step: at or inside the
// minimum distance, at or beyond the maximum, and inside an optional custom range. Events are
// raised every step while their condition holds; a one-time listener removes itself.
#pragma once

#include <utility>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class Controller;

class EnemyPerception : public engine::Component {
 public:
  float minimunDistanceToPlayer = 20;
  float maximunDistanceToPlayer = 80;
  Controller* player = nullptr;
  bool behavoiurStarted = false;
  std::pair<float, float> customRange{0, 0};  // (0, 0): none

  engine::Event<> OnEnemyReachedMinimunDistanceToPlayer, OnEnemyReachedMaximunDistanceToPlayer, OnEnemyIsInCustomRange;

  float MinimunDistanceToPlayer() const { return minimunDistanceToPlayer; }
  float MaximunDistanceToPlayer() const { return maximunDistanceToPlayer; }

  void StartBehaviour();
  void StopBehaviour() { behavoiurStarted = false; }
  void setCustomRange(float minDistance, float maxDistance) { customRange = {minDistance, maxDistance}; }
  void removeCustomRange() { customRange = {0, 0}; }

  void FixedUpdate() override;
};

}  // namespace game
