// panels_shots: the power-up and reward screens in a window, on the first run of a fresh
// installation with the autopilot steering: the consumables panel mid-run (one nitro loaded),
// the booster bars during a nitro sprint and a magnet, a safe before, at and after its reveal,
// and the garage's upgrade tab. Frames are fixed 1/60 s, so the shots are the same every time.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/panels_shots OUT_DIR
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/autopilot.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/screens/booster_timer_view_controller.h"
#include "game/screens/use_power_up_view_controller.h"
#include "game/shop/shop_character.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out)) return 1;

  using game::GUIController;
  auto gui = [] { return GUIController::instance; };
  auto gc = [] { return game::GameController::instace; };
  auto calls = [] { return game::GUICallbacks::Instance(); };
  bool ok = StepUntil([&] { return gc() && gc()->PlayerIsRunning(); }, 60 * 60);
  ok = ok && StepUntil([&] { return gc()->raceTime > 6; }, 60 * 60);
  if (ok) {
    // A car with a few levels bought, so the panel's pips show all three colours.
    game::ShopCharacter* shop = game::ShopCharacter::instance();
    game::VehicleData* car = game::PurchasesManager::Instance()->GetVehicle(shop->carIndex);
    const int levels[] = {3, 2, 1};
    game::GameData::SaveNitroLevel(levels[0], shop->carIndex);
    game::GameData::SaveShieldLevel(levels[1], shop->carIndex);
    game::GameData::SaveMultScoreLevel(levels[2], shop->carIndex);
    if (car) {
      car->nitroLevel = levels[0];
      car->shieldLevel = levels[1];
      car->scoreMultiplierLevel = levels[2];
    }
    shop->fullMultiplysOwned = 0;
    calls()->OnClickGPOpenConsumibles();
    Step(10);
    calls()->OnClickGPUseImpulse();
    Step(20);
    Shot(out, "consumables.png");
    calls()->OnClickGPCloseConsumibles();
    Step(30);
  }
  ok = ok && StepUntil([&] { return gc()->PlayerIsRunning(); }, 60 * 10);
  if (ok) {
    game::Controller* car = gc()->GetPlayerController();
    game::BoosterTimerViewController::Instance()->ChangeIcon(game::Item::TypeItem::ItemMagnet);  // as its pick-up does
    car->Magnet(6);
    Step(40);
    car->Sprint(7, 5);
    Step(50);
    Shot(out, "boosters.png");
    Step(60 * 3);
    Shot(out, "boosters_after_sprint.png");
  }
  if (ok) {
    calls()->OnClickGPHome();
    ok = StepUntil([&] { return gui()->IsPanelIni(); }, 60 * 10);
  }
  if (ok) {
    // From here the taps are the tool's own.
    if (GameObject* driver = GameObject::Find("RunReport"))
      if (auto* pilot = driver->GetComponent<game::Autopilot>()) pilot->SetEnabled(false);
    Step(30);
    gui()->OpenPanelReward(GUIController::RewardType::Box);
    Step(30);
    Shot(out, "safe_before.png");
    calls()->OnClickCloseReward();
    Step(30);
    Shot(out, "safe_opening.png");
    Step(35);
    Shot(out, "safe_reveal.png");
    Step(90);
    Shot(out, "safe_after.png");
    calls()->OnClickCloseReward();
    Step(20);
    calls()->OnClickOpenPlayer();
    Step(10);
    calls()->OnClickOpenPlayerUpgrades();
    Step(40);
    Shot(out, "upgrades.png");
  }
  if (!ok) Log::Error("panels_shots: a screen never came up; the shots stop here");
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
