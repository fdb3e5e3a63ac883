#pragma once
#include "game/pending/pending_calls.h"
namespace game {
class BoosterManager {
 public:
  static void InitBoosterTimes() { PendingCall("BoosterManager.InitBoosterTimes"); }
};
}  // namespace game
