// ad_shots: a revive paid by a rewarded video in a window, and the game service's screens.
// Plays a run with the autopilot steering, wrecks the car with the free revive already used,
// presses the video button and writes screenshots of the stand-in video card, the revived run
// (with the banner strip), then the leaderboard and achievements panels on the home screen.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/ad_shots OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "game/content/boot.h"
#include "game/core/game_data.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/ad_overlay.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "sdk/ads.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out)) return 1;

  auto gui = [] { return game::GUIController::instance; };
  auto gc = [] { return game::GameController::instace; };
  auto attr = [] { return game::GameAttribute::Instance(); };
  bool ok = StepUntil([&] { return gc() && gc()->PlayerIsRunning() && gc()->raceTime > 5; }, 60 * 60);
  // The free revive is used: the offer shows the video button.
  if (ok) {
    game::GameData::SaveUsedSaveMe(true);
    gc()->saveMeUsed = true;
    attr()->life = 0;
  }
  ok = ok && StepUntil([&] { return gui()->IsPanelSaveMe(); }, 60 * 5);
  if (ok) {
    Step(6);
    game::GUICallbacks::Instance()->OnClickGPSaveMeVideo();
  }
  ok = ok && StepUntil([&] { return game::AdOverlay::instance->IsAdCardShown(); }, 30);
  if (ok) {
    Step(70);
    Shot(out, "video_card.png");
  }
  // The video's end pays: the offer closes and the car drives on.
  ok = ok && StepUntil([&] { return !game::AdOverlay::instance->IsAdCardShown(); }, 60 * 10);
  ok = ok && StepUntil([&] { return !gui()->IsPanelSaveMe() && attr()->life > 0 && gc()->PlayerIsRunning(); }, 60 * 5);
  if (ok) {
    Step(120);
    Shot(out, "video_revived.png");
  }
  // Home, signed in: the leaderboard and the achievements.
  if (ok) {
    gui()->OpenPanelIni();
    gc()->EndPlaying();
    Step(30);
    game::GUICallbacks::Instance()->OnClickOMLeaderboard();
    Step(30);
    ok = game::AdOverlay::instance->IsServicePanelShown();
    if (ok) Shot(out, "leaderboard.png");
    game::AdOverlay::instance->OnClickCloseServicePanel();
    game::Vellox::Bridge::ShowAchievements();
    Step(30);
    ok = ok && game::AdOverlay::instance->IsServicePanelShown();
    if (ok) Shot(out, "achievements.png");
  }
  std::printf("rewarded shown: %d, banners: %d\n", sdk::Ads::ShownCount(sdk::AdFormat::Rewarded),
              sdk::Ads::ShownCount(sdk::AdFormat::Banner));
  if (!ok) std::fputs("ad_shots: a screen never came up\n", stderr);
  World::Get().Reset();
  Renderer::Uninstall();
  Window::Close();
  return ok ? 0 : 1;
}
