/*
 * Drives the controller that decides which screen is in front, and checks the result by panel
 * name, panel state, labels and stored values. A test either stores data and calls Build or SetUp,
 * so that the screens start from it, or opens panels directly to reach a combination of them. Time
 * moves only through Frames, 60 to the second, so each delay is written as a number of frames. The
 * stored data and the notices are shared state outside the screens, which is why tests set or
 * clear them before relying on them.
 */
#include "game/screens/gui_controller.h"

#include <vector>

#include "engine/core/player_notice.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "game/services/app_event_handler.h"
#include "game/screens/gui_wait.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

using Panel = engine::Ref<engine::GameObject> GUIController::*;

class GUIControllerTest : public ScreensFixture {};

TEST_F(GUIControllerTest, FirstFrameOpensTheHomeScreenWithTheStoredBalances) {
  GameData::SaveCoin(1250);
  GameData::SaveBill(14);
  GameData::SaveHighScore(23456);
  // Builds the screens after the balances are stored, so the labels have to pick the values up on
  // their own at the start.
  Build();
  EXPECT_EQ(gui->GetActivePanelName(), "HomeScreen");
  EXPECT_EQ(gui->highscore3DLabel->text, "HIGH SCORE\n23456");
  // With an empty list the loop below would pass without checking a label.
  ASSERT_FALSE(gui->totalCoins.empty());
  for (const auto& l : gui->totalCoins) EXPECT_EQ(l->text, "1250");
  for (const auto& l : gui->totalBills) EXPECT_EQ(l->text, "14");
}

// A problem with the saved progress is told on the home screen, and only then; a first start
// stays there for it instead of going straight into the tutorial run.
TEST_F(GUIControllerTest, HomeScreenShowsProgressNotices) {
  // Notices are static and outlive a Build, so one left by an earlier test would already show the
  // card.
  engine::PlayerNotice::Clear();
  Build();
  engine::Transform* card = gui->panelIni->transform()->Find("ProgressNotice/Card");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->gameObject()->activeInHierarchy());
  engine::PlayerNotice::Post("test", "Your saved progress could not be loaded.");
  Frames(1);
  EXPECT_TRUE(card->gameObject()->activeInHierarchy());
  EXPECT_EQ(card->Find("Text")->gameObject()->GetComponent<engine::Label>()->text, "Your saved progress could not be loaded.");

  // This sets up the first start. The notice posted above is still pending, so the second Build
  // meets it from its first frame.
  GameData::SaveTutorial(true);
  Build();
  // Gives a tutorial run several frames in which it would have started, before the checks that it
  // did not.
  Frames(5);
  EXPECT_EQ(gui->GetActivePanelName(), "HomeScreen");
  EXPECT_FALSE(RunStarted());
  // Looked up again because the old pointer was found in the screens of the earlier Build.
  card = gui->panelIni->transform()->Find("ProgressNotice/Card");
  EXPECT_TRUE(card->gameObject()->activeInHierarchy());
  // Keeps the notice from reaching the tests that run after this one.
  engine::PlayerNotice::Clear();
}

// The foremost screen wins whatever else shows, in the fixed order of the screens.
TEST_F(GUIControllerTest, ActivePanelNameOfPairsOfOpenPanels) {
  // Panel is a pointer to member, so the table can name panels without an instance and the loop
  // applies them to gui. The name expected is that of panel a: with the pause and play panels both
  // open it is "Pause", while play together with the dialog gives "Gameplay".
  struct Case {
    Panel a, b;
    const char* name;
  };
  const std::vector<Case> cases = {
      {&GUIController::panelNews, &GUIController::panelIni, "News"},
      {&GUIController::panelPause, &GUIController::panelPlay, "Pause"},
      {&GUIController::panelSaveMe, &GUIController::panelPlay, "SaveMe"},
      {&GUIController::panelPlay, &GUIController::panelDialog, "Gameplay"},
      {&GUIController::panelDialog, &GUIController::panelIni, "BuyDialog"},
      {&GUIController::panelInfoRecord, &GUIController::panelScore, "NewRecord"},
      {&GUIController::panelReward, &GUIController::panelScore, "Reward"},
      {&GUIController::panelScore, &GUIController::panelIni, "Score"},
      {&GUIController::panelCar, &GUIController::panelOptions, "PlayerCars"},
      {&GUIController::panelSkin, &GUIController::panelIni, "PlayerSkins"},
      {&GUIController::panelUpgrades, &GUIController::panelOptions, "PlayerUpgrades"},
      {&GUIController::panelOptions, &GUIController::panelMissionGP, "Options"},
      {&GUIController::panelMissionGP, &GUIController::panelIni, "ScoreMultiplierMissions"},
      {&GUIController::panelMissionDaily, &GUIController::panelInfoMission, "DailyMission"},
      {&GUIController::panelMissionCollect, &GUIController::panelInfoMission, "WeeklyMissions"},
      {&GUIController::panelInfoMission, &GUIController::panelConsumibles, "MissionComplete"},
      {&GUIController::panelConsumibles, &GUIController::panelIni, "GameplayConsumables"},
      {&GUIController::panelBuyConsum, &GUIController::panelIni, "ShopConsumables"},
      {&GUIController::panelBuyBoxInfo, &GUIController::panelBuyBox, "BoxInfoRewards"},
      {&GUIController::panelBuyBox, &GUIController::panelIni, "ShopBox"},
  };
  for (const Case& c : cases) {
    gui->HideAll();
    gui->panelSkin->SetActive(false);  // HideAll leaves the skin tab as it was
    // The expected winner is shown first, so a rule that simply favoured the panel opened last
    // would fail.
    Show(gui->*c.a);
    Show(gui->*c.b);
    EXPECT_EQ(gui->GetActivePanelName(), c.name);
  }
  gui->HideAll();
  // The wait panel is opened before the score panel and still gives the name.
  gui->OpenPanelWait();
  Show(gui->panelScore);
  EXPECT_EQ(gui->GetActivePanelName(), "Waiting");
  // The skin tab is already off since the last pass of the loop, so no panel remains to give a
  // name.
  gui->HideAll();
  EXPECT_EQ(gui->GetActivePanelName(), "Unknown");
}

TEST_F(GUIControllerTest, HideAllClearsOverlaysButLeavesTheSkinTab) {
  // These calls go straight to the controller, so the tab opens in the same frame as its screen;
  // the same presses made through the callbacks would need a frame between them.
  gui->OpenPanelPlayer();
  gui->OpenPanelSkin();
  gui->OpenPanelWait();
  gui->EnableBlur();
  ASSERT_TRUE(gui->IsPanelSkin());
  ASSERT_TRUE(gui->IsPanelWait());
  gui->HideAll();
  EXPECT_FALSE(gui->IsPanelWait());
  EXPECT_FALSE(gui->IsBlurEnabled());
  EXPECT_FALSE(gui->cameraGUI->blurEnabled);
  EXPECT_FALSE(gui->blurScrim->activeSelf());
  EXPECT_FALSE(gui->highscore3D->activeSelf());
  EXPECT_FALSE(gui->highscore3D_back->activeSelf());
  EXPECT_FALSE(gui->IsPanelSkin());            // its screen is gone...
  EXPECT_TRUE(gui->panelSkin->activeSelf());  // ...but the tab itself was not switched
  // HideAll also took the 3D high score away, and opening the home screen has to bring it back.
  gui->OpenPanelIni();
  EXPECT_TRUE(gui->highscore3D->activeSelf());
}

// The news panel shows once after an update: never on a fresh installation or the same version.
TEST_F(GUIControllerTest, NewsRule) {
  // Read from the app data so that the table follows the version in use; "0.0.1" stands for an
  // older one.
  const std::string running = AppEventHandlerData::Instance()->bundleVersionAndroid;
  struct Case {
    std::string stored;
    bool byPlay;  // Play pressed at once, else 3 s on the home screen
    bool news;
    std::string storedAfter;
  };
  const std::vector<Case> cases = {
      {"", false, false, running},      {"", true, false, ""},
      {running, false, false, running}, {running, true, false, running},
      {"0.0.1", false, true, running},  {"0.0.1", true, true, running},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored \"" + c.stored + (c.byPlay ? "\", Play" : "\", waiting"));
    // Runs the fixture's set-up again for each case, because a news panel already told, or time
    // already spent on the home screen, would otherwise carry over. The version is stored only
    // afterwards, so that the set-up cannot replace it.
    SetUp();
    GameData::SaveBundleVersion(c.stored);
    if (c.byPlay) {
      callbacks->OnClickPlay();
      EXPECT_EQ(RunStarted(), !c.news);  // Play opens the news instead of a run
      Frames(1);
    } else {
      Frames(150);  // 2.5 s: too early
      EXPECT_FALSE(gui->IsPanelNews());
      // Brings the wait to 210 frames, 3.5 s, past the 3 s after which the home screen applies the
      // rule.
      Frames(60);
    }
    EXPECT_EQ(gui->IsPanelNews(), c.news);
    EXPECT_EQ(gui->IsBlurEnabled(), c.news);
    EXPECT_EQ(GameData::LoadBundleVersion(), c.storedAfter);
    // What follows concerns closing the news, so cases that showed none end here.
    if (!c.news) continue;
    EXPECT_EQ(gui->GetActivePanelName(), "News");
    callbacks->OnClickMMCloseNews();
    // 300 frames are 5 s, longer than the 3 s wait, so a second showing would have come up by
    // then.
    Frames(300);  // once told, the news stays closed
    EXPECT_FALSE(gui->IsPanelNews());
    EXPECT_EQ(gui->GetActivePanelName(), "HomeScreen");
  }
}

TEST_F(GUIControllerTest, HomePressInTheFrameTheOptionsOpenedIsIgnored) {
  callbacks->OnClickOpenOptions();
  // No frame has passed since the options opened, so this press must be dropped; the same press
  // ten frames later is obeyed.
  callbacks->OnClickOpenIni();
  EXPECT_TRUE(gui->IsPanelOptions());
  Frames(10);
  callbacks->OnClickOpenIni();
  EXPECT_TRUE(gui->IsPanelIni());
  EXPECT_FALSE(gui->IsPanelOptions());
}

TEST_F(GUIControllerTest, WaitClockEmptiesAndFillsByFrames) {
  GUIWait* wait = gui->guiWait.get();
  gui->OpenPanelWait();
  EXPECT_TRUE(gui->IsPanelWait());
  EXPECT_TRUE(gui->IsBlurEnabled());
  EXPECT_FLOAT_EQ(wait->clock->fillAmount, 1.0f);
  // The clock runs from full to empty in about 120 frames. After 119 of them roughly 1/120 is
  // left, about 0.008, which is under the 0.02 allowed.
  Frames(119);
  EXPECT_FALSE(wait->inverted());
  EXPECT_LT(wait->clock->fillAmount, 0.02f);
  // Two frames step across the turn, so the test does not depend on whether it falls on frame 120
  // or 121.
  Frames(2);
  EXPECT_TRUE(wait->inverted());
  // From frame 121 to frame 240 the clock fills again, and the next two frames cross the second
  // turn.
  Frames(119);
  EXPECT_GT(wait->clock->fillAmount, 0.98f);
  Frames(2);
  EXPECT_FALSE(wait->inverted());
  gui->ClosePanelWait();
  EXPECT_FALSE(gui->IsPanelWait());
  EXPECT_FALSE(gui->cameraGUI->blurEnabled);
}

}  // namespace
}  // namespace game::testing
