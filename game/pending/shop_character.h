#pragma once
#include "engine/core/object.h"
#include "game/services/admob_ads_manager.h"
#include "game/pending/pending_calls.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_callbacks.h"
namespace game {
class ShopCharacter {
 public:
  static ShopCharacter* instance() { static ShopCharacter s; return &s; }
  int carIndex = 0;
  int skinIndex = 0;
  int impulsesOwned = 0, shieldsOwned = 0, fullMultiplysOwned = 0;
  engine::Ref<engine::GameObject> playerObject;  // the selected car, set by the scene builder
  engine::GameObject* GetPlayer() const { return playerObject.get(); }
  void AddImpulses(int n) { impulsesOwned += n; PendingCall("ShopCharacter.AddImpulses"); }
  void AddShields(int n) { shieldsOwned += n; PendingCall("ShopCharacter.AddShields"); }
  void AddFullMultiplys(int n) { fullMultiplysOwned += n; PendingCall("ShopCharacter.AddFullMultiplys"); }
  bool usingImpulse = false, usingShield = false, usingFullMultiply = false;
  void InitSelectedCar(int) { PendingCall("ShopCharacter.InitSelectedCar"); }
  void Init() { PendingCall("ShopCharacter.Init"); }
  // The revive paid with a rewarded video. The offer's countdown halts only while a video
  // actually shows: with none loaded it runs on, and a video closed unwatched resumes it.
  void FreeSaveMe() {
    PendingCall("ShopCharacter.FreeSaveMe");
    GameController* gc = GameController::instace;
    if (!gc) return;
    bool shown = AdmobAdsManager::Instance()->ShowRewardedAd([] { GUICallbacks::Instance()->OnGPSaveMeVideoComplete(); },
                                                             [] { GUICallbacks::Instance()->OnGPSaveMeVideoClosed(); });
    if (shown) gc->PauseSaveMeCountDown();
  }
};
}  // namespace game
