// A boss's steering: now and then it changes to a random other lane; on the player's lane
// only with the given probability.
#pragma once

#include "engine/core/object.h"
#include "game/race/boss_timers.h"

namespace game {

class LanePosition;
class MovementController;

class RandomMovementBehaviour : public engine::Component {
 public:
  float minimunTimeBetweenLaneChanges = 1;  // seconds
  float maximunTimeBetweenLaneChanges = 2;
  float changeLaneProbabilityOnPlayersLane = 0.5f;  // 0 to 1
  MovementController* movementController = nullptr;
  BossTimers timers;

  void OnEnable() override { timers.Clear(); }
  void Start() override;
  void Update() override;

  void InitBehaviour();
  void StopBehaviour() { timers.Clear(); }

  void changeLane();
  bool canChangeLane() const;
  const LanePosition* newTargetLane() const;

 private:
  void AddChangeTimer();
};

}  // namespace game
