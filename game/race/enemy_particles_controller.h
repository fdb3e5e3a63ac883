// The crash and ramp-landing effects shown on a police car. Each effect is shown for the
// length of its particle system and then hidden; a second crash while one shows restarts it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace game {

class EnemyParticlesController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> crash, crashText, fallRamp;
  glm::vec3 crashSidePos{0.0f}, crashFrontPos{0.0f}, crashPosText{0.0f};  // local positions
  float crashDuration = 1, fallRampDuration = 1;  // seconds, read at the first frame

  void Start() override;

  void InitParticles();
  void DisableAll();
  void EnableCrash(const glm::vec3& obstaclePos, bool isFrontCrash, bool isCrashSideWithCar = false,
                   bool isNitroActive = false);
  void EnableFallRamp();

 private:
  engine::Routine HideAfter(engine::Ref<engine::GameObject> effect, float seconds);
  engine::RoutineHandle crashHide_;
};

}  // namespace game
