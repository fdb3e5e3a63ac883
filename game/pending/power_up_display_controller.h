#pragma once
#include "game/pending/pending_calls.h"
namespace game {
class PowerUpDisplayController {
 public:
  static void UpdatePowerUpImpulse() { PendingCall("PowerUpDisplayController.UpdatePowerUpImpulse"); }
  static void UpdatePowerUpShield() { PendingCall("PowerUpDisplayController.UpdatePowerUpShield"); }
  static void UpdatePowerUps() { PendingCall("PowerUpDisplayController.UpdatePowerUps"); }
};
// The in-run power-up panel's contents (not built yet).
class UsePowerUpViewController {
 public:
  static void StartPanelPowerUps() { PendingCall("UsePowerUpViewController.StartPanelPowerUps"); }
  static void UseNitro() { PendingCall("UsePowerUpViewController.UseNitro"); }
  static void BuyNitro() { PendingCall("UsePowerUpViewController.BuyNitro"); }
  static void UseShield() { PendingCall("UsePowerUpViewController.UseShield"); }
  static void BuyShield() { PendingCall("UsePowerUpViewController.BuyShield"); }
  static void UseFullMultiply() { PendingCall("UsePowerUpViewController.UseFullMultiply"); }
  static void BuyFullMultiply() { PendingCall("UsePowerUpViewController.BuyFullMultiply"); }
};
}  // namespace game
