#pragma once
#include "engine/core/routine.h"
#include "game/pending/pending_calls.h"
#include "game/race/controller.h"
namespace game {
// The chasing police car (not built yet): runs and drops back on request.
class ControllerEnemyFollow : public Controller {
 public:
  bool running = false;
  bool stoping = false;
  engine::Routine Run() {
    PendingCall("ControllerEnemyFollow.Run");
    co_return;
  }
  void Stop() { stoping = true; }
  void PushInput(DirectionInput) { PendingCall("ControllerEnemyFollow.PushInput"); }
  void PopInput() { PendingCall("ControllerEnemyFollow.PopInput"); }
};
}  // namespace game
