/*
 * Steers by a chain of timers: InitBehaviour queues the first one, and each changeLane queues the
 * next after moving or staying put. The chain runs until StopBehaviour removes the timers
 * registered under this object.
 */
#include "game/race/random_movement_behaviour.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/race/game_controller.h"
#include "game/race/movement_controller.h"

namespace game {

namespace {
constexpr float kOnPlayersLane = 0.3f;  // units between lane centre and the player's x
}

void RandomMovementBehaviour::Start() {
  if (!movementController) movementController = GetComponent<MovementController>();
}

// Old timers go first, so a second call restarts the chain instead of running two side by side.
// The controller is looked up here too, in case this runs before Start.
void RandomMovementBehaviour::InitBehaviour() {
  if (!movementController) movementController = GetComponent<MovementController>();
  StopBehaviour();
  AddChangeTimer();
}

void RandomMovementBehaviour::AddChangeTimer() {
  if (TimerManager* timers = TimerManager::Instance())
    timers->AddTimer(engine::Random::Range(minimunTimeBetweenLaneChanges, maximunTimeBetweenLaneChanges),
                     [this] { changeLane(); }, this, false);
}

void RandomMovementBehaviour::changeLane() {
  if (movementController && canChangeLane()) movementController->MoveTo(newTargetLane());
  // Queued even when the change was refused, otherwise one refusal would end the steering for
  // good.
  AddChangeTimer();
}

// Without a player or a movement controller there is no lane to guard, so the change is allowed. A
// lane centre at 2.0 and a player at 2.2 give a gap of 0.2, under 0.3, so the probability decides.
bool RandomMovementBehaviour::canChangeLane() const {
  GameController* gc = GameController::Instance();
  Controller* player = gc ? gc->GetPlayerController() : nullptr;
  if (!player || !movementController) return true;
  const float gap = std::abs(movementController->currentLane->centralLanePosition - player->transform()->position().x);
  if (gap >= kOnPlayersLane) return true;
  // A probability of 0 never passes, not even on a draw of exactly 0.
  return changeLaneProbabilityOnPlayersLane > 0 && engine::Random::Range(0.0f, 1.0f) <= changeLaneProbabilityOnPlayersLane;
}

const LanePosition* RandomMovementBehaviour::newTargetLane() const {
  const std::vector<const LanePosition*> lanes = LanePosition::Lanes();
  const LanePosition* current = movementController ? movementController->currentLane : nullptr;
  // A scripted source may keep answering the same lane: after a few draws take the next one.
  for (int draw = 0; draw < 16; ++draw) {
    const LanePosition* lane = lanes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lanes.size())))];
    if (lane != current) return lane;
  }
  for (const LanePosition* lane : lanes)
    if (lane != current) return lane;
  // Reached when no lane differs from the current one; the move then targets the lane already
  // held.
  return current;
}

}  // namespace game
