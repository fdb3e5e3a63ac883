/*
 * Each frame turns the object to the camera's position; without a camera the last rotation stays.
 */
#include "game/core/camera_facing_billboard.h"

#include "game/race/camera_follow.h"

namespace game {

void CameraFacingBillboard::Update() {
  CameraFollow* camera = CameraFollow::instace;
  if (!camera) return;
  transform()->LookAt(camera->transform()->position(), glm::vec3(0, 1, 0));
}

}  // namespace game
