// Spins a wheel about its axle while rotating; vehicles everywhere use it. It turns only near
// the player's car and over the road, every second frame, to keep far traffic cheap.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"

namespace game {

class WheelRotation : public engine::Component {
 public:
  float t = 0;             // the turn, 0 to 1
  float tSpeed = 0.07f;    // turn per acting frame at factor 1
  float speedFactor = 1;   // sign: direction; size: rate
  bool rotate = true;
  float updateCount = 0;   // counts 0, 1: acts on every second frame

  void EnableRotation(float speed) {
    rotate = true;
    speedFactor = speed;
  }
  void DisableRotation() { rotate = false; }
  float GetSpeed() const { return speedFactor; }

  void Start() override;
  void Update() override;

 private:
  glm::quat mount_{1, 0, 0, 0};  // the wheel's own rotation at its first frame (axle orientation)
};

}  // namespace game
