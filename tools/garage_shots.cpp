// garage_shots: the garage and the shop in a window, on a fresh installation given coins and
// bills: the car carousel mid-drag, the skins tab, the shop's consumables and safe tabs and the
// safe's contents page. Frames are fixed 1/60 s.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/garage_shots OUT_DIR [WIDTH HEIGHT]
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/shop/shop_character.h"
#include "game/track/pattern_system.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  int width = argc > 3 ? std::atoi(argv[2]) : 1280;
  int height = argc > 3 ? std::atoi(argv[3]) : 720;
  if (!OpenGameWindow(out, width, height, false)) return 1;
  game::GameData::SaveTutorial(false);
  game::GameData::SaveCoin(9000);
  game::GameData::SaveBill(40);
  game::GameData::SaveToDisk();
  auto gui = [] { return game::GUIController::instance; };
  bool ok = StepUntil([&] {
    return gui() && gui()->IsPanelIni() && game::PatternSystem::instance && game::PatternSystem::instance->loadingComplete;
  }, 60 * 30);
  const std::string suffix = "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  auto shot = [&](const char* name) { Shot(out, (name + suffix).c_str()); };
  if (ok) {
    if (gui()->IsPanelNews()) gui()->ClosePanelNews();
    gui()->SetTotalCoins(9000);
    gui()->SetTotalBills(40);
    game::GUICallbacks::Instance()->OnClickOpenPlayer();
    Step(40);
    // A drag from the middle of the screen to the left, held: the next car slides in.
    glm::vec2 from{width * 0.5f, height * 0.52f};
    Input::FeedMouseMove(from);
    Input::FeedMouseButton(0, true, from);
    Step(2);
    for (int i = 1; i <= 12; ++i) {
      Input::FeedMouseMove(from - glm::vec2(14.0f * i, 0));
      Step();
    }
    shot("garage_drag");
    Input::FeedMouseButton(0, false, from - glm::vec2(14.0f * 12, 0));
    Step(90);
    shot("garage_cars");
    game::GUICallbacks::Instance()->OnClickOpenPlayerSkin();
    Step(45);
    shot("garage_skins");
    game::GUICallbacks::Instance()->OnClickOpenShop();
    Step(40);
    shot("shop_consumables");
    game::GUICallbacks::Instance()->OnClickOpenShopBox();
    Step(40);
    shot("shop_safe");
    game::GUICallbacks::Instance()->OnClickMMOpenBoxInfo();
    Step(30);
    shot("shop_safe_info");
  }
  if (!ok) Log::Error("garage_shots: the home screen never came up");
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
