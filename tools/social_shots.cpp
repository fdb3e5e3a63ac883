// social_shots: the follow buttons, the follow reward, the rate-me prompt and the "could not
// be opened" message in a window, over a stored state past the tutorial and the first day.
// A stand-in opener first fails (the message shows), then "opens" the page and the window loses and regains its focus, as after a browser.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/social_shots OUT_DIR
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/progression/social_reward_controller.h"
#include "game/screens/dialog.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/services/rate_me_panel.h"
#include "game/track/pattern_system.h"
#include "sdk/system_services.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

namespace {

void StorePastFirstDay() {
  using game::GameData;
  GameData::SaveTutorial(false);
  GameData::SaveFirstPlay(false);
  GameData::SaveCoin(1250);
  GameData::SaveBundleVersion(engine::Platform::AppVersion());
  PreferenceStore::Main().SetString("RateMeFirstPlayDate",
                                    game::RateMePanel::DateText(Clock::UtcNowTicks() - 3 * Clock::TicksPerDay));
}

void Press(GameObject* root, const char* path) {
  if (Transform* t = root ? root->transform()->Find(path) : nullptr)
    if (auto* b = t->gameObject()->GetComponent<engine::Button>()) b->Click();
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out, 1280, 720, false, StorePastFirstDay)) return 1;
  auto gui = [] { return game::GUIController::instance; };
  auto calls = [] { return game::GUICallbacks::Instance(); };
  bool ok = StepUntil([] { return game::PatternSystem::instance && game::PatternSystem::instance->loadingComplete; },
                      60 * 30);
  GameObject* social = GameObject::Find("SocialRewardController");
  ok = ok && social;
  if (ok) {
    Step(60);
    Shot(out, "home.png");
    // First a desktop whose page and mail opener fails.
    sdk::SystemHooks failing = sdk::DesktopSystemHooks();
    failing.openUrl = [](const std::string&) { return false; };
    sdk::SystemServices::SetHooks(failing);
    calls()->OnClickOpenOptions();
    Step(40);
    calls()->OnClickRateUs();
    Step(20);
    Shot(out, "options_rate_us_not_opened.png");
    calls()->OnClickOpenIni();
    Step(200);
    Press(gui()->panelIni.get(), "FacebookButton");
    Step(20);
    Shot(out, "follow_not_opened.png");
    Step(200);
    // From here a page opener that works: the browser takes the focus and gives it back.
    sdk::SystemHooks hooks = sdk::DesktopSystemHooks();
    hooks.openUrl = [](const std::string& url) {
      Log::Info("social_shots: pretending to open " + url);
      return true;
    };
    sdk::SystemServices::SetHooks(hooks);
    Press(gui()->panelIni.get(), "FacebookButton");
    World::Get().SendApplicationFocus(false);
    Step(30);
    World::Get().SendApplicationFocus(true);
    Step(30);
    ok = gui()->IsPanelDialog();
    if (ok) Shot(out, "follow_reward_dialog.png");
    game::Dialog::OnDialogDone();
    Step(24);
    Shot(out, "follow_reward_burst.png");
    Step(150);
  }
  game::RateMePanel* rateMe = game::RateMePanel::instance;
  ok = ok && rateMe;
  if (ok) {
    rateMe->OnPlayerOpenedMagicBox();  // as the reward panel's close raises it
    ok = StepUntil([&] { return rateMe->_isOpen; }, 120);
    Step(30);
    if (ok) Shot(out, "rate_me.png");
    Press(rateMe->MainPanel.get(), "YesButton");
    Step(30);
    if (ok) Shot(out, "rate_me_rating.png");
    rateMe->RatingPanel->SetActive(false);
    rateMe->OpenFeedbackPanel();
    Step(30);
    if (ok) Shot(out, "rate_me_feedback.png");
    Press(rateMe->FeedbackPanel.get(), "NoButton");
    Step(60);
    ok = ok && !gui()->IsPanelRateMe();
  }
  if (!ok) Log::Error("social_shots: a screen never came up; the shots stop here");
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
