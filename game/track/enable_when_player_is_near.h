// Hides its targets when enabled and shows them once the player's car comes within
// `distanceToPlayerForThrowing` behind the object (once per enabling).
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace game {

class EnableWhenPlayerIsNear : public engine::Component {
 public:
  float distanceToPlayerForThrowing = 20;  // units ahead of the car
  std::vector<engine::GameObject*> targetObjects;  // children of the object
  bool enabled = false;

  void OnEnable() override;
  void FixedUpdate() override;
  void enableObjectsIf(bool condition);
};

}  // namespace game
