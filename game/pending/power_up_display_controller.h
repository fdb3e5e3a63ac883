#pragma once
#include "game/pending/pending_calls.h"
namespace game {
class PowerUpDisplayController {
 public:
  static void UpdatePowerUpImpulse() { PendingCall("PowerUpDisplayController.UpdatePowerUpImpulse"); }
  static void UpdatePowerUpShield() { PendingCall("PowerUpDisplayController.UpdatePowerUpShield"); }
};
}  // namespace game
