/*
 * Moves the object in two cooperating parts. MoveTo picks a neighbouring lane and starts
 * ChangeLane, which sets sideMovement and the lean each frame; Update turns sideMovement and the
 * forward speed into a new position. While changingLane is set, further moves are dropped, not
 * queued. centerRotation decides whether Update or ChangeLane steers the yaw.
 */
#include "game/race/movement_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/time.h"
#include "game/core/sound_manager.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"

namespace game {

using engine::Time;

namespace {
glm::quat YawOnly(const glm::vec3& euler, float yaw) { return engine::EulerToQuat({euler.x, yaw, euler.z}); }

// With no player the result is a huge distance, so callers treat the player as far away.
float DistanceToPlayer(const engine::Transform* t) {
  GameController* gc = GameController::Instance();
  Controller* player = gc ? gc->GetPlayerController() : nullptr;
  if (!player) return 1e9f;
  return glm::distance(t->position(), player->transform()->position());
}
}  // namespace

// Resets the state but not the position or speedMultiplier. Nothing advances until running is set
// again.
void MovementController::OnEnable() {
  running = false;
  sideMovement = glm::vec3(0.0f);
  changingLane = false;
  centerRotation = true;
  currentLane = &LanePosition::Middle;
}

// A slide cut off here leaves changingLane set; OnEnable clears it.
void MovementController::OnDisable() { StopAllRoutines(); }

void MovementController::Update() {
  GameController* gc = GameController::Instance();
  GameAttribute* a = GameAttribute::Instance();
  if (!gc || !a || !gc->PlayerIsOnGameplay() || !running) return;
  const glm::vec3 forward(0, 0, 1);
  // This is the only place sideMovement takes effect. While running is false x stays put, so a
  // slide in progress waits instead of finishing.
  transform()->SetPosition(transform()->position() + (sideMovement + forward * a->speed * speedMultiplier) * Time::deltaTime);
  if (centerRotation) {
    const glm::vec3 e = transform()->eulerAngles();
    // At speedRotLane 12 and 60 fps the factor is 0.2 per frame; the clamp keeps a long frame from
    // turning past the target.
    const float k = std::clamp(speedRotLane * Time::deltaTime, 0.0f, 1.0f);
    transform()->SetRotation(glm::slerp(transform()->rotation(), YawOnly(e, 0), k));
  }
}

void MovementController::MoveTo(const MovementDirection* direction) {
  const LanePosition* target = currentLane->LaneOn(direction);
  if (target == currentLane || changingLane || !gameObject()->activeInHierarchy()) return;
  StartRoutine(ChangeLane(target));
}

// Moves one lane at most: from Left, asking for Right ends in Middle, and a second call after the
// slide is needed.
void MovementController::MoveTo(const LanePosition* lane) { MoveTo(MovementDirection::From(currentLane).To(lane)); }

void MovementController::MoveTo(Controller::Position lane) { MoveTo(MovementDirection::From(currentLane).To(lane)); }

engine::Routine MovementController::ChangeLane(const LanePosition* target) {
  centerRotation = false;
  // Set before the slide, so currentLane names the destination while the object is still on its
  // way.
  currentLane = target;
  if (DistanceToPlayer(transform()) < SoundManager::maxAudibleEnemyDistance) SoundManager::Play("Swap");
  changingLane = true;
  const float c = target->centralLanePosition;
  const bool toMiddle = target == &LanePosition::Middle;
  // For a side lane the slide ends at |x| = 1.8 and the lean at 0.9. For Middle they are 0.25 and
  // 0.15, so that lean lasts the whole slide.
  const float moveLimit = std::abs(c) + target->movementThreshold;
  const float rotateLimit = target->rotationThreshold + std::abs(c) / 2;
  auto hasToMove = [&] {
    const float x = std::abs(transform()->position().x);
    return toMiddle ? x > moveLimit : x < moveLimit;
  };
  auto hasToRotate = [&] {
    const float x = std::abs(transform()->position().x);
    return toMiddle ? x > rotateLimit : x < rotateLimit;
  };
  while (hasToMove()) {
    const float x = transform()->position().x;
    const glm::vec3 goal = x > c ? glm::vec3(-kSideSpeed, 0, 0) : glm::vec3(kSideSpeed, 0, 0);
    // The factor reaches 1 for frames of 2 ms or longer, so at 60 fps the full side speed applies
    // at once.
    sideMovement = glm::mix(sideMovement, goal, std::clamp(500 * Time::deltaTime, 0.0f, 1.0f));
    const float yaw = hasToRotate() ? (x > c / 2 ? -kLeanDegrees : kLeanDegrees) : 0.0f;
    const glm::vec3 e = transform()->eulerAngles();
    const float k = std::clamp(speedRotLane * Time::deltaTime, 0.0f, 1.0f);
    transform()->SetRotation(glm::slerp(transform()->rotation(), YawOnly(e, yaw), k));
    co_await engine::NextFrame();
  }
  // Update keeps adding sideMovement, so without this reset the object would drift on past the
  // lane.
  sideMovement = glm::vec3(0.0f);
  centerOnLane(target);
  changingLane = false;
}

// Removes the leftover offset: at 9 units per second a 60 fps frame covers 0.15, so a slide can
// stop at 1.9 and is put back to 1.8. Update then straightens the yaw.
void MovementController::centerOnLane(const LanePosition* lane) {
  glm::vec3 p = transform()->position();
  p.x = lane->centralLanePosition;
  transform()->SetPosition(p);
  centerRotation = true;
}

}  // namespace game
