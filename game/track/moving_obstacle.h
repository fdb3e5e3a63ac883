// Road items that move on their own: the car that drives along its lane once the run is under
// way (`MovingObstacle`, toward or away from the player by the sign of its top speed) and the
// loose object any car knocks away (`Throw`). Both use the hit rules of ObstacleType.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/routine.h"
#include "game/track/obstacle_type.h"

namespace engine {
class Collider;
}

namespace game {

// The kinds a moving car (and a crossing car) stops against: obstacle, moving car,
// barricade, crossing car, falling obstacle, tunnel wall.
bool IsBlockingKind(Item::TypeItem kind);

class MovingObstacle : public ObstacleType {
 public:
  static constexpr float kMinSpeed = 1.5f;  // units/s: the slowest draw either way

  bool movingItem = false;  // driving; cleared for good once it meets something
  float randSpeed = 0;      // units/s along its own forward axis, drawn per placement

  // This placement's speed: from [1.5, top] forward, [top, -1.5] backwards; a top speed of 0
  // keeps `previous`.
  static float DrawSpeed(float top, float previous);

  void SetItemType() override { itemType = TypeItem::Moving_Obstacle; }
  void ItemGet(Controller* controller) override;
  void Enable() override;
  void Disable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  engine::Routine UseMovingItem();
  void MovingItem();
  void ResetMovingItem();
};

class Throw : public ObstacleType {
 public:
  void SetItemType() override { itemType = TypeItem::Throw; }
  void ItemGet(Controller* controller) override;

  // Knocks the object away; the other moving cars call it without a controller.
  void ThrowItem(glm::vec3 hitDirection, Controller* controller);
  void MoveItem(glm::vec3 hitDir, Controller* controller);
};

}  // namespace game
