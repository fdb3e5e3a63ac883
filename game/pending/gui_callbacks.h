#pragma once
#include "engine/core/log.h"
#include "game/core/game_data.h"
#include "game/pending/gui_controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
namespace game {
// The button handlers (not built yet) but for paying a revive, which runs needed already.
class GUICallbacks {
 public:
  static GUICallbacks* Instance() { static GUICallbacks s; return &s; }
  // Pays the revive with bills, stored balance first, then the run's; too few does nothing.
  // Returns whether the revive happened.
  bool OnClickGPSaveMe() {
    GameController* gc = GameController::instace;
    GameAttribute* a = GameAttribute::Instance();
    if (!gc || !a) return false;
    int stored = GameData::LoadBill();
    int run = a->bill;
    int cost = gc->GetSaveMeCost();
    if (static_cast<long long>(stored) + run < cost) return false;
    if (stored < cost) {
      GameData::SaveBill(0);
      a->bill = stored + run - cost;
    } else {
      GameData::SaveBill(stored - cost);
    }
    engine::Log::Info(engine::Str("SaveMeCount", a->saveMeCount));
    if (cost <= 0) a->saveMeCount += 1;  // the director counts only paid and video revives
    GUIController::Instance()->SaveMeOff();
    gc->ResumeSaveMeCountDown();
    gc->SaveMe();
    GameData::SaveToDisk();
    return true;
  }
};
}  // namespace game
