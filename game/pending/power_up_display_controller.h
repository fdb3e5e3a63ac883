#pragma once
#include "game/pending/pending_calls.h"
#include "game/race/game_controller.h"
#include "game/shop/shop_character.h"
namespace game {
class PowerUpDisplayController {
 public:
  static void UpdatePowerUpImpulse() { PendingCall("PowerUpDisplayController.UpdatePowerUpImpulse"); }
  static void UpdatePowerUpShield() { PendingCall("PowerUpDisplayController.UpdatePowerUpShield"); }
  static void UpdatePowerUps() { PendingCall("PowerUpDisplayController.UpdatePowerUps"); }
};
// The in-run power-up panel's contents (not built yet). Until it is, its buttons buy one unit
// from the shop and use one owned unit (no allowance per car level yet).
class UsePowerUpViewController {
 public:
  static void StartPanelPowerUps() { PendingCall("UsePowerUpViewController.StartPanelPowerUps"); }
  static void UseNitro() {
    PendingCall("UsePowerUpViewController.UseNitro");
    ShopCharacter* shop = ShopCharacter::instance();
    if (shop->impulsesOwned > 0 && !shop->usingImpulse) Start("UseImpulse", [shop] { return shop->UseImpulse(); });
  }
  static void BuyNitro() { PendingCall("UsePowerUpViewController.BuyNitro"); ShopCharacter::instance()->BuyImpulse(1); }
  static void UseShield() {
    PendingCall("UsePowerUpViewController.UseShield");
    ShopCharacter* shop = ShopCharacter::instance();
    if (shop->shieldsOwned > 0 && !shop->usingShield) Start("UseShield", [shop] { return shop->UseShield(); });
  }
  static void BuyShield() { PendingCall("UsePowerUpViewController.BuyShield"); ShopCharacter::instance()->BuyShield(1); }
  static void UseFullMultiply() {
    PendingCall("UsePowerUpViewController.UseFullMultiply");
    ShopCharacter* shop = ShopCharacter::instance();
    if (shop->fullMultiplysOwned > 0 && !shop->usingFullMultiply)
      Start("UseFullMultiply", [shop] { return shop->UseFullMultiply(); });
  }
  static void BuyFullMultiply() {
    PendingCall("UsePowerUpViewController.BuyFullMultiply");
    ShopCharacter::instance()->BuyFullMultiply(1);
  }

 private:
  // The race director runs the routine: it lives as long as the run.
  template <typename Make>
  static void Start(const char* name, Make make) {
    if (GameController* gc = GameController::instace; gc && gc->gameplay) gc->StartRoutine(name, make());
  }
};
}  // namespace game
