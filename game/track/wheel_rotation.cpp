#include "game/track/wheel_rotation.h"

#include <algorithm>
#include <cmath>

#include "game/race/controller.h"
#include "game/race/game_controller.h"

namespace game {

namespace {
constexpr float kNearPlayerZ = 25;  // units
constexpr float kRoadMargin = 3;    // units beyond the outer lanes' edges
}  // namespace

void WheelRotation::Start() { mount_ = transform()->localRotation(); }

void WheelRotation::Update() {
  if (updateCount < 1) {
    updateCount = 1;
    return;
  }
  updateCount = 0;
  if (!rotate) return;
  if (GameController* director = GameController::Instance(); director && director->player) {
    const glm::vec3 wheel = transform()->position();
    const glm::vec3 car = director->player->transform()->position();
    const float halfLane = director->GetSizeLaneX() * 0.5f;
    if (std::fabs(wheel.z - car.z) >= kNearPlayerZ) return;
    if (wheel.x <= director->GetLeftLaneX() - halfLane - kRoadMargin || wheel.x >= director->GetRightLaneX() + halfLane + kRoadMargin)
      return;
  }
  if (t < 1)
    t += tSpeed * std::fabs(speedFactor);
  else
    t = 0;
  const float turn = std::clamp(t, 0.0f, 1.0f);
  const float degrees = speedFactor > 0 ? 360 * turn : 360 - 360 * turn;
  // About the axle in the parent's space, so a wheel mounted sideways keeps its mounting.
  transform()->SetLocalRotation(engine::EulerToQuat({degrees, 0, 0}) * mount_);
}

}  // namespace game
