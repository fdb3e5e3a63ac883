// The boss lane mover: drives its object forward at a multiple of the player's speed and
// slides it between the three fixed lanes, leaning into the slide.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/race/lane_position.h"

namespace game {

class MovementController : public engine::Component {
 public:
  float speedMultiplier = 1;  // 0.5 lets the player catch up, 1 keeps pace, 2 pulls away
  float speedRotLane = 12;
  bool running = false;
  const LanePosition* currentLane = &LanePosition::Middle;
  glm::vec3 sideMovement{0.0f};  // units per second
  bool changingLane = false;
  bool centerRotation = true;

  static constexpr float kSideSpeed = 9;    // units per second across the lanes
  static constexpr float kLeanDegrees = 30;

  float SpeedMultiplier() const { return speedMultiplier; }
  void SetSpeedMultiplier(float m) { speedMultiplier = m; }
  bool IsRunning() const { return running; }
  void SetRunning(bool r) { running = r; }
  const LanePosition* CurrentLane() const { return currentLane; }
  void SetCurrentLane(const LanePosition* lane) { currentLane = lane; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void MoveTo(const MovementDirection* direction);
  void MoveTo(const LanePosition* lane);
  void MoveTo(Controller::Position lane);

 private:
  engine::Routine ChangeLane(const LanePosition* target);
  void centerOnLane(const LanePosition* lane);
};

}  // namespace game
