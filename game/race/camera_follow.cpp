/*
 * Moves the camera after the car in LateUpdate, keeping its position in posCamera and writing that
 * to the transform. Init picks the car and starts an intro approach paced by per-frame steps;
 * LateUpdate ends it and goes over to plain following once the camera has caught up and faces down
 * the road. Without a target LateUpdate does nothing.
 */
#include "game/race/camera_follow.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/race/game_attribute.h"

namespace game {

using engine::Time;

CameraFollow* CameraFollow::instace = nullptr;

void CameraFollow::Awake() { instace = this; }

void CameraFollow::OnDestroy() {
  if (instace == this) instace = nullptr;
}

void CameraFollow::Start() {
  normalFOV = 60;
  SetFieldOfView(normalFOV);
  distance = distanceDefault;
  // The menu's camera animation only paces the intro; the camera is driven from here.
  if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
}

void CameraFollow::SetFieldOfView(float fov) {
  if (auto* cam = GetComponent<engine::Camera>()) cam->fieldOfView = fov;
}

void CameraFollow::Init(engine::Transform* player) {
  tx = ty = 0;
  start = true;
  target = player ? player->gameObject() : nullptr;
  if (player) targetPosAnt = player->position();
  posCamera = transform()->position();
  normalFOV = 60;
  SetFieldOfView(normalFOV);
}

// A dot product of 0.85 allows about 31 degrees off the z axis; the default pitch of 15 degrees
// gives about 0.97 and passes.
bool CameraFollow::IsLookingForward() const {
  return glm::dot(transform()->forward(), glm::vec3(0, 0, 1)) >= 0.85f;
}

void CameraFollow::Reset() {
  start = false;
  shake = false;
  SetFieldOfView(normalFOV);
}

void CameraFollow::ActiveShake() {
  if (shake) return;
  shake = true;
  countShake = 0;
}

void CameraFollow::LateUpdate() {
  if (!target) return;
  GameAttribute* attr = GameAttribute::Instance();
  glm::vec3 car = target->transform()->position();
  bool paused = attr && attr->pause;
  bool playing = attr && attr->isPlaying;
  if (!paused && (playing || start)) {
    if (start) {
      // Per-frame steps, as the intro is paced in frames.
      float c = posCamera.z + (car.z - targetPosAnt.z) + 0.051f;
      // c keeps pace with the car and gains 0.051 units on it a frame, so a gap of 5.1 units
      // closes in about 100 frames.
      if (car.z + distance > c) {
        posCamera.x += (car.x - posCamera.x) * std::clamp(tx, 0.0f, 1.0f);
        posCamera.y += (car.y + height - posCamera.y) * std::clamp(ty, 0.0f, 1.0f);
        tx += 0.017f;
        ty += 0.017f;
        posCamera.z = c;
      } else if (IsLookingForward()) {
        start = false;
        posCamera = {car.x, car.y + height, car.z + distance};
      }
    } else {
      float follow = std::clamp(5.0f * Time::deltaTime, 0.0f, 1.0f);
      posCamera.x += (car.x - posCamera.x) * follow;
      if (shake) {
        if (countShake <= 0.2f) {
          countShake += Time::smoothDeltaTime;
          posCamera.x += engine::Random::Range(-0.05f, 0.05f);
        } else {
          shake = false;
        }
      }
      posCamera.y += (car.y + height - posCamera.y) * follow;
      // At a speed of 1 or more the camera holds its z distance rigidly; at 0.5 it closes half the
      // gap each frame.
      float speedFactor = std::clamp(attr ? attr->speed : 1.0f, 0.0f, 1.0f);
      posCamera.z += (car.z + distance - posCamera.z) * speedFactor;
    }
    transform()->SetPosition(posCamera);
    glm::quat pitch = engine::EulerToQuat({angle, 0, 0});
    float k = std::clamp(3.0f * Time::deltaTime, 0.0f, 1.0f);
    // Linear interpolation of the rotation, renormalized.
    glm::quat cur = transform()->rotation();
    // q and -q are the same rotation; matching the signs makes the blend take the short way round.
    if (glm::dot(cur, pitch) < 0) pitch = -pitch;
    transform()->SetRotation(glm::normalize(cur * (1 - k) + pitch * k));
  }
  // Recorded during a pause too, so that the intro's z step does not jump on resuming.
  targetPosAnt = car;
}

}  // namespace game
