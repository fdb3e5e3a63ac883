// menu_shots: the home screen's 3D set in a window on a fresh installation (tutorial done):
// at first start once the ambient particles are out, mid-swing, the run intro under way, and
// the home screen again after a run (the autopilot plays it and comes back through the score
// screen's Back). Frames are fixed 1/60 s.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/menu_shots OUT_DIR [WIDTH HEIGHT]
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/content/autopilot.h"
#include "game/core/game_data.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/track/pattern_system.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  int width = argc > 3 ? std::atoi(argv[2]) : 1280;
  int height = argc > 3 ? std::atoi(argv[3]) : 720;
  if (!OpenGameWindow(out, width, height, true, [] { game::GameData::SaveTutorial(false); })) return 1;
  game::GameData::SaveTutorial(false);
  game::GameData::SaveToDisk();
  GameObject* driver = GameObject::Find("RunReport");
  game::Autopilot* pilot = driver ? driver->GetComponent<game::Autopilot>() : nullptr;
  if (pilot) pilot->SetEnabled(false);  // the home screen first, untouched
  auto gui = [] { return game::GUIController::instance; };
  auto gc = [] { return game::GameController::instace; };
  const std::string suffix = "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  auto shot = [&](const char* name) { Shot(out, (name + suffix).c_str()); };
  bool ok = StepUntil([&] {
    return gui() && gui()->IsPanelIni() && game::PatternSystem::instance && game::PatternSystem::instance->loadingComplete;
  }, 60 * 30);
  if (ok) {
    if (gui()->IsPanelNews()) gui()->ClosePanelNews();
    StepUntil([] { return Time::time > 4.0f; }, 60 * 10);
    shot("home_first");
    Step(60 * 6);
    shot("home_swing");
    game::GUICallbacks::Instance()->OnClickPlay();
    Step(80);
    shot("intro");
    if (pilot) pilot->SetEnabled(true);
    ok = StepUntil([&] { return gc()->PlayerIsRunning(); }, 60 * 10);
  }
  // A short run, then the wreck; the autopilot goes through the end screens.
  if (ok) {
    Step(60 * 8);
    // Wrecked, and again after any revive the autopilot takes.
    ok = StepUntil([&] {
      if (gc()->PlayerIsRunning()) game::GameAttribute::Instance()->life = 0;
      return gui()->IsPanelScore() && gui()->labelsUpdated;
    }, 60 * 40);
  }
  if (ok) {
    if (pilot) pilot->SetEnabled(false);
    Step(10);
    game::GUICallbacks::Instance()->OnClickGPBack();
    Step(60 * 2);
    shot("home_after_run");
  }
  if (!ok) Log::Error("menu_shots: a screen never came up; the shots stop here");
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
