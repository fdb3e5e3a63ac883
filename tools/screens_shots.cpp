// screens_shots: plays the first run of a fresh installation in a window, with the autopilot
// steering, and writes a screenshot of each in-run and end-of-run screen as it comes up: the
// HUD with a floating text, the pause screen, the save-me offer, the new-record pop-up, the
// mission-group pop-up (the first group is marked done during the run), the score screen and
// the home screen it leads back to. Frames are fixed 1/60 s, so the shots are the same every time.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/screens_shots OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/content/boot.h"
#include "game/core/game_data.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out)) return 1;

  using game::GUIController;
  auto gui = [] { return GUIController::instance; };
  auto gc = [] { return game::GameController::instace; };
  auto attr = [] { return game::GameAttribute::Instance(); };
  bool ok = StepUntil([&] { return gc() && gc()->PlayerIsRunning(); }, 60 * 60);
  // Some way down the street: a bonus text over the HUD.
  ok = ok && StepUntil([&] { return gc()->raceTime > 12; }, 60 * 60);
  if (ok) {
    gui()->TextAdd("RAMP\n+50", false);
    Step(14);
    Shot(out, "hud.png");
    game::GUICallbacks::Instance()->OnClickGPPause();
    Step(40);
    Shot(out, "pause.png");
  }
  if (ok) {
    game::GUICallbacks::Instance()->OnClickGPResume();
    Step(50);
    Shot(out, "resume.png");
  }
  // The first wreck of the installation: the free revive, which the autopilot takes.
  ok = ok && StepUntil([&] { return gc()->PlayerIsRunning(); }, 60 * 10);
  if (ok) attr()->life = 0;
  ok = ok && StepUntil([&] { return gui()->IsPanelSaveMe(); }, 60 * 5);
  if (ok) {
    Step(12);
    Shot(out, "saveme_free.png");
  }
  // A second wreck, its revive priced beyond the bills: the offer runs out into the end of the run.
  ok = ok && StepUntil([&] { return gc()->PlayerIsRunning(); }, 60 * 10);
  if (ok) {
    // The first mission group done during the run: the end of the run shows the group change.
    for (int i = 0; i < 3; ++i) game::GameData::SaveMissionDone(i, true);
    Step(60);
    attr()->life = 0;
  }
  ok = ok && StepUntil([&] { return gui()->IsPanelSaveMe(); }, 60 * 5);
  if (ok) {
    Step(12);
    Shot(out, "saveme.png");
  }
  ok = ok && StepUntil([&] { return gui()->IsPanelInfoRecord(); }, 60 * 8);
  if (ok) {
    Step(24);
    Shot(out, "record.png");
  }
  ok = ok && StepUntil([&] { return gui()->IsPanelInfoMission(); }, 60 * 8);
  if (ok) {
    Step(60 * 3);  // after the rows of the finished group have made way for the next group's
    Shot(out, "missions.png");
  }
  ok = ok && StepUntil([&] { return gui()->IsPanelScore() && gui()->labelsUpdated; }, 60 * 20);
  if (ok) {
    Step(10);
    Shot(out, "score.png");
    game::GUICallbacks::Instance()->OnClickGPBack();
    Step(30);
    Shot(out, "home.png");
  }
  if (!ok) Log::Error("screens_shots: a screen never came up; the shots stop here");
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
