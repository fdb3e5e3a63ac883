// Spins a wheel about its own x axis while enabled; vehicles everywhere use it.
#pragma once

#include "engine/core/object.h"

namespace game {

class WheelRotation : public engine::Component {
 public:
  float degreesPerSecond = 720;  // at rotation speed 1
  float speed = 1;
  bool rotating = true;

  void EnableRotation(float s) {
    speed = s;
    rotating = true;
  }
  void DisableRotation() { rotating = false; }
  void Update() override;
};

}  // namespace game
