#pragma once
#include "game/pending/pending_calls.h"
#include "game/race/controller.h"
namespace game {
// A random police car (not built yet).
class ControllerEnemyRandom : public Controller {
 public:
  bool running = false;
  bool isEnemyRandomXL = false;
  bool reachingPlayer = true;  // still slower than the player, waiting to be caught up
  bool stopByPlayer = false;   // the last knock-out came from the player's car
  void GiveCoin() { PendingCall("ControllerEnemyRandom.GiveCoin"); }
  // Knocks the car out; otherMax is the upper corner of the hitter's box.
  void Stop(const glm::vec3& /*otherMax*/) {
    running = false;
    PendingCall("ControllerEnemyRandom.Stop");
  }
};
}  // namespace game
