/*
 * Holds the skid and head light steps for police cars. PoliceSkidAngle picks a heading once;
 * PoliceSkidTurn is then called every frame with that same angle to ease the car towards it.
 */
#include "game/race/police_common.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/track/setting_material.h"

namespace game {

float PoliceSkidAngle(Controller::Position lane, int minDegrees, int maxDegrees) {
  const float amount = static_cast<float>(engine::Random::Range(minDegrees, maxDegrees));
  switch (lane) {
    case Controller::Position::Left: return amount;
    case Controller::Position::Right: return -amount;
    // The upper bound is exclusive, so this draws 0 or 1 and each side is equally likely.
    default: return engine::Random::Range(0, 2) == 1 ? amount : -amount;
  }
}

void PoliceSkidTurn(Controller& car, float angleSkid, float turnRate) {
  engine::Transform* t = car.transform();
  const glm::vec3 e = t->eulerAngles();
  const glm::quat target = engine::EulerToQuat({e.x, angleSkid, e.z});
  t->SetRotation(glm::slerp(t->rotation(), target, std::clamp(turnRate * engine::Time::deltaTime, 0.0f, 1.0f)));
}

void PoliceHeadLights(Controller& car) {
  if (engine::Time::time - car.updateLightT <= 1.0f) return;
  // The time is stored on the car, so each car keeps its own one-second interval. Without a
  // SettingMaterial instance it counts as day.
  car.updateLightT = engine::Time::time;
  if (SettingMaterial::Instance() && SettingMaterial::Instance()->IsNight())
    car.TurnHeadLightsOn();
  else
    car.TurnHeadLightsOff();
}

}  // namespace game
