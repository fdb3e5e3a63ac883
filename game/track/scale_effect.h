// Makes a decorative object pulse in size: it grows by the up curve until its x scale reaches
// the maximum, then shrinks by the down curve back to the scale it had at its first frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"

namespace game {

class ScaleEffect : public engine::Component {
 public:
  engine::AnimationCurve scaleUpFactor, scaleDownFactor;  // scale added per frame, by seconds into the half
  glm::vec3 maximunScale{1.2f};
  glm::vec3 minimunScale{1.0f};  // taken at the first frame
  float timeScaling = 0;         // seconds into the current half of the pulse
  bool scalingUp = true;

  void Start() override;
  void Update() override;
};

}  // namespace game
