/*
 * Each frame either adds a step to the scale or turns the pulse round.
 */
#include "game/track/scale_effect.h"

#include "engine/core/time.h"

namespace game {

void ScaleEffect::Start() {
  minimunScale = transform()->localScale();
  scalingUp = true;
}

void ScaleEffect::Update() {
  timeScaling += engine::Time::deltaTime;
  engine::Transform* t = transform();
  const glm::vec3 scale = t->localScale();
  if (scalingUp) {
    // The limit is tested before the step, on x alone, so the scale can overshoot by one step; the
    // turning frame leaves the size unchanged.
    if (scale.x >= maximunScale.x) {
      scalingUp = false;
      timeScaling = 0;
    } else {
      t->SetLocalScale(scale + glm::vec3(scaleUpFactor.Evaluate(timeScaling)));
    }
  } else if (scale.x <= minimunScale.x) {
    scalingUp = true;
    timeScaling = 0;
  } else {
    t->SetLocalScale(scale - glm::vec3(scaleDownFactor.Evaluate(timeScaling)));
  }
}

}  // namespace game
