#pragma once
#include "game/pending/pending_calls.h"
#include "game/race/controller.h"
namespace game {
// A random police car (not built yet).
class ControllerEnemyRandom : public Controller {
 public:
  bool running = false;
  bool isEnemyRandomXL = false;
  void GiveCoin() { PendingCall("ControllerEnemyRandom.GiveCoin"); }
};
}  // namespace game
