#include "game/services/app_event_handler.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/screens/ad_overlay.h"
#include "game/screens/dialog.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

class AppEventHandlerTest : public ServicesFixture {
 protected:
  const std::string& Board() const { return AppEventHandlerData::Instance()->leaderboardIdAndroid; }
  // The board holds `score` from an earlier session; the player is signed out again.
  void BoardHolds(int64_t score) {
    sdk::GameService::SignIn();
    Frames(1);
    sdk::GameService::ReportScore(score, Board());
    sdk::GameService::SimulateDisconnect();
    Frames(1);
    ASSERT_EQ(sdk::GameService::BestScore(Board()), score);
  }
  AppEventHandler* MakeHub() {
    hub = engine::GameObject::Create("AppEventHandler")->AddComponent<AppEventHandler>();
    Frames(4);  // sign-in, then the score answer
    return hub;
  }
  void StartRun() {
    director->StartPlaying();
    gui->StartPlaying();
    Frames(2);
    ASSERT_TRUE(attr->isPlaying);
  }
  static void Background(bool away) { engine::World::Get().SendApplicationFocus(!away); }

  AppEventHandler* hub = nullptr;
};

// After a sign-in the higher score ends up on the board and in the store; a failed sign-in
// changes nothing.
TEST_F(AppEventHandlerTest, SignInReconcilesBoardAndHighScore) {
  struct Case {
    int64_t board;
    int stored;
    sdk::SignInOutcome outcome;
    int64_t boardAfter;
    int storedAfter;
    bool connected;
  };
  const Case cases[] = {
      {9000, 12000, sdk::SignInOutcome::Succeed, 12000, 12000, true},
      {20000, 12000, sdk::SignInOutcome::Succeed, 20000, 20000, true},
      {20000, 12000, sdk::SignInOutcome::Fail, 20000, 12000, false},
  };
  for (const Case& c : cases) {
    sdk::GameService::Reset();
    BoardHolds(c.board);
    sdk::GameService::SetSignInOutcome(c.outcome);
    GameData::SaveHighScore(c.stored);
    GameData::SavePlayerConnected(false);
    GameData::SavePlayerConnectionAttemps(0);
    MakeHub();
    EXPECT_EQ(sdk::GameService::BestScore(Board()), c.boardAfter) << c.board << " vs " << c.stored;
    EXPECT_EQ(GameData::LoadHighScore(), c.storedAfter) << c.board << " vs " << c.stored;
    EXPECT_EQ(AppEventHandler::IsPlayerGameCenterAuthenticated(), c.connected);
    EXPECT_EQ(hub->isPlayerConnectedGooglePlay, c.connected);
    if (c.storedAfter == 20000) EXPECT_EQ(gui->highscore3DLabel->text, "HIGH SCORE\n20000");
    engine::Destroy(hub->gameObject());
    Frames(1);
  }
}

// A stored 150000: the three achievements below it, in order, and a later success does nothing more.
TEST_F(AppEventHandlerTest, EarnedAchievementsUnlockInOrder) {
  GameData::SaveHighScore(150000);
  MakeHub();
  EXPECT_EQ(LinesStartingWith("game service: achievement unlocked: "),
            (std::vector<std::string>{"game service: achievement unlocked: achievement_slow_robber",
                                      "game service: achievement unlocked: achievement_regular_robber",
                                      "game service: achievement unlocked: achievement_fast_robber"}));
  EXPECT_FALSE(sdk::GameService::IsAchievementUnlocked("achievement_faster_robber"));
  logLines.clear();
  hub->OnGameCenterAuth(true);
  EXPECT_TRUE(LinesStartingWith("ADSBECOME OnGameCenterAuth: Do Stuff").empty());
}

// Signed in, the leaderboard button and the achievements open the service's panels over the
// local board and the achievements' state.
TEST_F(AppEventHandlerTest, SignedInPanelsListBoardAndAchievements) {
  BoardHolds(5000);
  GameData::SaveHighScore(12000);
  MakeHub();
  ASSERT_TRUE(AdOverlay::instance);
  callbacks->OnClickOMLeaderboard();
  Frames(1);
  EXPECT_FALSE(gui->IsPanelDialog()) << "no sign-in question once signed in";
  ASSERT_TRUE(AdOverlay::instance->IsServicePanelShown());
  EXPECT_EQ(AdOverlay::instance->serviceTitle->text, "LEADERBOARD");
  EXPECT_EQ(AdOverlay::instance->serviceList->text, "1.  YOU   12000");
  AdOverlay::instance->OnClickCloseServicePanel();
  Vellox::Bridge::ShowAchievements();
  Frames(1);
  ASSERT_TRUE(AdOverlay::instance->IsServicePanelShown());
  EXPECT_EQ(AdOverlay::instance->serviceList->text,
            "2500 points   UNLOCKED\n10000 points   UNLOCKED\n100000 points   locked\n"
            "1000000 points   locked\n2000000 points   locked\n");
}

// Automatic sign-ins while never signed in stop at three; a signed-in player always gets one;
// a phone asks again at the first frame whatever the count.
TEST_F(AppEventHandlerTest, SignInAttemptLimit) {
  struct Case {
    bool connected;
    int attempts;
    engine::PlatformKind kind;
    bool signedIn;
    int attemptsAfter;
  };
  const Case cases[] = {
      {false, 0, engine::PlatformKind::Desktop, true, 1},
      {false, 2, engine::PlatformKind::Desktop, true, 3},
      {false, 3, engine::PlatformKind::Desktop, false, 3},
      {true, 7, engine::PlatformKind::Desktop, true, 8},
      {false, 3, engine::PlatformKind::Android, true, 3},
  };
  for (const Case& c : cases) {
    sdk::GameService::Reset();
    engine::Platform::SetKindForTests(c.kind);
    GameData::SavePlayerConnected(c.connected);
    GameData::SavePlayerConnectionAttemps(c.attempts);
    MakeHub();
    EXPECT_EQ(sdk::GameService::IsSignedIn(), c.signedIn) << c.connected << " " << c.attempts;
    EXPECT_EQ(GameData::LoadPlayerConnectionAttemps(), c.attemptsAfter) << c.connected << " " << c.attempts;
    engine::Destroy(hub->gameObject());
    Frames(1);
  }
}

// The background during a run saves and suspends it; the return starts the resume countdown
// and tells listeners.
TEST_F(AppEventHandlerTest, BackgroundDuringARunSavesAndSuspends) {
  MakeHub();
  int becameActive = 0;
  hub->OnApplicationDidBecameActive.Add([&] { ++becameActive; });
  StartRun();
  GameData::SaveCoin(41);
  Background(true);
  EXPECT_TRUE(attr->pause);
  EXPECT_TRUE(attr->suspended);
  EXPECT_EQ(OnDisk()->GetInt("Coin", -1), 41) << "saved on the way out";
  Frames(30);
  EXPECT_EQ(becameActive, 0);
  Background(false);
  EXPECT_FALSE(attr->suspended);
  EXPECT_TRUE(gui->IsResuming());
  EXPECT_EQ(becameActive, 1);

  // Leaving again during the countdown suspends again, and the return counts down afresh.
  Frames(30);
  ASSERT_TRUE(gui->IsResuming());
  Background(true);
  EXPECT_TRUE(attr->suspended);
  EXPECT_TRUE(attr->pause);
  Frames(240);
  EXPECT_TRUE(attr->pause) << "no countdown runs in the background";
  Background(false);
  EXPECT_TRUE(gui->IsResuming());
  EXPECT_FLOAT_EQ(gui->resumeTime, engine::Time::time);
  EXPECT_EQ(becameActive, 2);
}

// On the pause panel the background saves but does not suspend: the return keeps the panel.
// Minimising is the background too.
TEST_F(AppEventHandlerTest, BackgroundOnThePausePanelKeepsIt) {
  MakeHub();
  StartRun();
  callbacks->OnClickGPPause();
  ASSERT_TRUE(gui->IsPanelPause());
  GameData::SaveCoin(9);
  engine::World::Get().SendApplicationPause(true);
  EXPECT_EQ(OnDisk()->GetInt("Coin", -1), 9);
  EXPECT_FALSE(attr->suspended);
  engine::World::Get().SendApplicationPause(false);
  Frames(2);
  EXPECT_TRUE(gui->IsPanelPause());
  EXPECT_FALSE(gui->IsResuming());
}

// Closing the program saves what is in memory.
TEST_F(AppEventHandlerTest, QuittingSaves) {
  MakeHub();
  GameData::SaveCoin(123);
  engine::World::Get().SendApplicationQuit();
  EXPECT_EQ(OnDisk()->GetInt("Coin", -1), 123);
}

}  // namespace
}  // namespace game::testing
