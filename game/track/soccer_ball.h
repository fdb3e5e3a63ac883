// A ball on the sidewalk, kicked towards the middle of the road when the player's car comes
// near, and knocked away when the car hits it. Re-armed at every enabling.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class SoccerBall : public engine::Component {
 public:
  float distanceToPlayerForThrowing = 18;     // units ahead of the car
  glm::vec3 force{4, 3, -3};                  // impulse; x is turned towards the road's middle
  engine::Transform* startPosition = nullptr; // a sibling marker where the ball rests
  engine::Rigidbody* ballRigidbody = nullptr;
  bool throwed = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(engine::Collider* other) override;

  void reset();
  void throwBall();

 private:
  void SetInWorld(bool inWorld);
};

}  // namespace game
