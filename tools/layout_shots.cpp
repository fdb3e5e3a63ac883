// layout_shots: the home screen, the options screen, the leaderboard and the sign-in question over it, in a
// window of the size asked (and, with a second size, again after the window is resized to it),
// so a layout can be checked at every screen shape. Frames are fixed 1/60 s.
// Usage: xvfb-run -a -s "-screen 0 2600x2600x24" build/layout_shots OUT_DIR WxH [WxH]
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "game/content/boot.h"
#include "game/core/game_data.h"
#include "game/screens/ad_overlay.h"
#include "game/screens/dialog.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

namespace {

bool ParseSize(const char* text, int* w, int* h) { return std::sscanf(text, "%dx%d", w, h) == 2 && *w > 0 && *h > 0; }

void ShootScreens(const std::string& out, const std::string& tag) {
  game::GUICallbacks* calls = game::GUICallbacks::Instance();
  calls->OnClickOpenIni();
  Step(60);
  Shot(out, ("home_" + tag + ".png").c_str());
  calls->OnClickOpenOptions();
  Step(60);
  Shot(out, ("options_" + tag + ".png").c_str());
  calls->OnClickSound();  // the toggle's other state, then back
  Step(10);
  Shot(out, ("options_sound_off_" + tag + ".png").c_str());
  calls->OnClickSound();
  // Signed in: the game service's own leaderboard; signed out: the question to sign in.
  calls->OnClickOMLeaderboard();
  Step(40);
  Shot(out, ("leaderboard_" + tag + ".png").c_str());
  if (game::AdOverlay::instance) game::AdOverlay::instance->OnClickCloseServicePanel();
  Step(5);
  game::GameData::SavePlayerConnected(false);
  calls->OnClickOMLeaderboard();
  Step(40);
  Shot(out, ("signin_" + tag + ".png").c_str());
  game::Dialog::OnDialogCancel();
  Step(5);
}

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0, w2 = 0, h2 = 0;
  if (argc < 3 || !ParseSize(argv[2], &w, &h) || (argc > 3 && !ParseSize(argv[3], &w2, &h2))) {
    std::fprintf(stderr, "usage: layout_shots OUT_DIR WxH [WxH]\n");
    return 2;
  }
  std::string out = argv[1];
  if (!OpenGameWindow(out, w, h, false)) return 1;
  auto gui = [] { return game::GUIController::instance; };
  bool ok = StepUntil([&] { return gui() && gui()->IsPanelIni(); }, 60 * 60);
  if (ok) {
    Step(120);
    ShootScreens(out, std::string(argv[2]));
    if (w2 > 0) {
      Window::SetSize(w2, h2);
      Step(10);
      ShootScreens(out, std::string(argv[2]) + "_to_" + argv[3]);
    }
  } else {
    Log::Error("layout_shots: the home screen never came up");
  }
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
