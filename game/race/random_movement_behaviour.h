// A boss's steering: now and then it changes to a random other lane; on the player's lane
// only with the given probability.
#pragma once

#include "engine/core/object.h"
#include "game/core/timer_manager.h"

namespace game {

class LanePosition;
class MovementController;

class RandomMovementBehaviour : public engine::Component {
 public:
  float minimunTimeBetweenLaneChanges = 1;  // seconds
  float maximunTimeBetweenLaneChanges = 2;
  float changeLaneProbabilityOnPlayersLane = 0.5f;  // 0 to 1
  MovementController* movementController = nullptr;

  void OnEnable() override { StopBehaviour(); }
  void Start() override;

  void InitBehaviour();
  void StopBehaviour() {
    if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(this);
  }

  void changeLane();
  bool canChangeLane() const;
  const LanePosition* newTargetLane() const;

 private:
  void AddChangeTimer();
};

}  // namespace game
