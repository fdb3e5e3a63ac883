// mission_shots: the mission screen in a window, over a stored state part-way through a day
// and a week: one gameplay mission done (the other two with their skip buttons), two daily
// symbols picked up on the third day of the ladder, the second weekly collection under way.
// Writes one screenshot per tab.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/mission_shots OUT_DIR
#include <cstdio>
#include <string>

#include "engine/platform/clock.h"
#include "game/core/game_data.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/track/pattern_system.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

namespace {

void StoreMidWeek() {
  using game::GameData;
  GameData::SaveTutorial(false);
  GameData::SaveFirstPlay(false);
  GameData::SaveMissionDone(1, true);
  GameData::SaveCoin(2750);
  const int64_t now = Clock::LocalNowTicks();
  GameData::SaveTimeDailyMission(now + 5 * Clock::TicksPerHour + 7 * Clock::TicksPerMinute + 9 * Clock::TicksPerSecond);
  GameData::SaveDailyMissionReward(2);
  GameData::SaveDailyMissionSymbol1("4");
  GameData::SaveDailyMissionSymbol2("4");
  GameData::SaveDailyMissionSymbol3("7");
  GameData::SaveDailyMissionSymbol4("1");
  GameData::SaveDailyMissionSymbolDone1(true);
  GameData::SaveDailyMissionSymbolDone3(true);
  GameData::SaveCollectMission(1);
  GameData::SaveCollectAmount(6);
  GameData::SaveCollectMissionSucceed(0, true);
  GameData::SaveTimeCollectMission(now + 4 * Clock::TicksPerDay + 9 * Clock::TicksPerHour);
  GameData::SaveBundleVersion(engine::Platform::AppVersion());
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out, 1280, 720, false, StoreMidWeek)) return 1;
  auto gui = [] { return game::GUIController::instance; };
  bool ok = StepUntil([] { return game::PatternSystem::instance && game::PatternSystem::instance->loadingComplete; },
                      60 * 30);
  if (ok) {
    Step(30);
    game::GUICallbacks::Instance()->OnClickOpenMission();
    Step(40);
    ok = gui()->IsPanelMissionGP();
    if (ok) Shot(out, "missions_gameplay.png");
    game::GUICallbacks::Instance()->OnClickOpenMissionDaily();
    Step(50);
    ok = ok && gui()->IsPanelMissionDaily();
    if (ok) Shot(out, "missions_daily.png");
    game::GUICallbacks::Instance()->OnClickOpenMissionCollect();
    Step(50);
    ok = ok && gui()->IsPanelMissionCollect();
    if (ok) Shot(out, "missions_weekly.png");
  }
  if (!ok) std::fputs("mission_shots: a tab never came up\n", stderr);
  World::Get().Reset();
  Renderer::Uninstall();
  Window::Close();
  return ok ? 0 : 1;
}
