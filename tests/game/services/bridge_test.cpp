/*
 * Exercises the static bridge between the game and the platform services: sign-in, scores,
 * achievements, dialogs, system calls, analytics records and the clock. Most answers are
 * asynchronous: a call queues its result on the main-thread queue, and a later World frame
 * delivers it to the bridge's events. Service results reach those events only after
 * addEventListener has been called for their kind, so tests both add a handler and subscribe.
 * Bridge, service, dialog and clock state is global, and the service's store is a file in the data
 * folder, so the fixture gives each test a fresh folder and undoes its changes afterwards.
 */
#include "game/services/bridge.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/content/run_report.h"
#include "game/services/vellox_records.h"
#include "sdk/game_service.h"
#include "sdk/main_thread.h"
#include "sdk/native_dialogs.h"
#include "sdk/system_services.h"

namespace fs = std::filesystem;

namespace game::Vellox {
namespace {

// Collects error-level log texts in errors, which lets a test assert both that nothing went wrong
// and that a provoked failure was reported exactly once.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place with a unique suffix, so it needs a writable string, and
    // root_ is taken from it only afterwards.
    std::string pattern = (fs::temp_directory_path() / "bridge-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    engine::Platform::SetDataFolder(root_.string());
    engine::World::Get().Reset();
    sdk::MainThread::Clear();
    sdk::MainThread::Install();
    sdk::GameService::Reset();
    sdk::NativeDialogs::Reset();
    Bridge::ResetForTests();
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    logToken_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
      if (level == engine::LogLevel::Error) errors.push_back(text);
    });
  }
  // The folder is deleted last, once the service has been reset and the platform no longer points
  // at it.
  void TearDown() override {
    engine::Log::RemoveListener(logToken_);
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    Bridge::ResetForTests();
    sdk::GameService::Reset();
    sdk::SystemServices::ResetHooks();
    engine::Clock::ResetSource();
    engine::Platform::SetDataFolder("");
    fs::remove_all(root_);
  }
  // One frame is enough to deliver an answer that is already queued; larger counts show that
  // nothing more arrives.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60);
  }
  // Needs a service set to succeed, since the connection is only there after the frame. A failed
  // ASSERT here leaves this helper only, not the calling test.
  void SignIn() {
    Bridge::initGameCenterManager();
    Frames();
    ASSERT_TRUE(Bridge::IsPlayerConnected());
  }

  fs::path root_;
  int logToken_ = 0;
  std::vector<std::string> errors;
};

TEST_F(BridgeTest, SignInResultArrivesOnALaterFrame) {
  struct Case {
    sdk::SignInOutcome outcome;
    std::vector<bool> results;
  } cases[] = {
      {sdk::SignInOutcome::Succeed, {true}},
      {sdk::SignInOutcome::Fail, {false}},
      {sdk::SignInOutcome::NeverAnswer, {}},
  };
  for (const Case& c : cases) {
    // Each round starts without subscriptions or a signed-in player, so one outcome can't leak
    // into the next.
    Bridge::ResetForTests();
    sdk::GameService::Reset();
    sdk::GameService::SetSignInOutcome(c.outcome);
    std::vector<bool> results;
    auto token = Bridge::OnGameCenterAuth.Add([&](bool ok) { results.push_back(ok); });
    Bridge::addEventListener(Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);
    Bridge::initGameCenterManager();
    // Nothing may be raised inside the call itself, so callers can rely on the answer coming after
    // it returns.
    EXPECT_TRUE(results.empty());
    Frames(10);
    EXPECT_EQ(results, c.results);
    // Connected is expected only for a single true: {true} gives true, while {false} and the empty
    // list both give false.
    EXPECT_EQ(Bridge::IsPlayerConnected(), c.results == std::vector<bool>{true});
    // The handler refers to this round's results vector, so it must go before the vector does.
    Bridge::OnGameCenterAuth.Remove(token);
  }
}

// Subscriptions are counted, not merged. With one handler, two subscriptions raise it twice for
// one sign-in (2); after one removal the next sign-in adds one (3); after the last removal the
// count stays at 3.
TEST_F(BridgeTest, EachListenerCallSubscribesOnceMore) {
  int raised = 0;
  Bridge::OnGameCenterAuth.Add([&](bool) { ++raised; });
  Bridge::addEventListener(Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);
  Bridge::addEventListener(Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);
  Bridge::addEventListener(Bridge::GAME_CENTER_ACHIEVEMENTS_LOADED);  // declared, not handled
  Bridge::addEventListener("SOMETHING_ELSE");
  Bridge::initGameCenterManager();
  Frames();
  EXPECT_EQ(raised, 2);

  Bridge::removeEventListener(Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);
  Bridge::initGameCenterManager();
  Frames();
  EXPECT_EQ(raised, 3);
  Bridge::removeEventListener(Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);
  Bridge::removeEventListener(Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);  // nothing left to undo
  Bridge::initGameCenterManager();
  Frames();
  EXPECT_EQ(raised, 3);
}

TEST_F(BridgeTest, AnswersFromAWorkerThreadAreHandedToTheMainThread) {
  // The service now answers from its own thread, but handlers must still run on the thread that
  // runs the frames.
  sdk::GameService::SetAnswerThread(sdk::AnswerThread::Worker);
  std::vector<std::thread::id> seenOn;
  Bridge::OnGameCenterAuth.Add([&](bool) { seenOn.push_back(std::this_thread::get_id()); });
  Bridge::addEventListener(Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);
  Bridge::initGameCenterManager();
  // Waiting here makes the next check meaningful: without it, an empty list could just mean that
  // the worker had not answered yet.
  sdk::GameService::WaitForWorkers();  // the answer is queued now, not delivered
  EXPECT_TRUE(seenOn.empty());
  Frames();
  ASSERT_EQ(seenOn.size(), 1u);
  EXPECT_EQ(seenOn[0], std::this_thread::get_id());
}

// The service keeps 64-bit scores but the event carries an int, so only the low 32 bits get
// through. 2147483648 is 2^31 and arrives as -2147483648, and 4294967296 + 5 arrives as 5.
TEST_F(BridgeTest, LoadedScoresPassTheirLow32Bits) {
  std::vector<std::pair<bool, int>> loaded;
  Bridge::OnScoreLoaded.Add([&](bool ok, int score) { loaded.emplace_back(ok, score); });
  Bridge::addEventListener(Bridge::GAME_CENTER_LEADERBOARD_SCORE_LOADED);

  Bridge::loadCurrentPlayerScore("board");  // signed out: no board, nothing raised
  Frames();
  EXPECT_TRUE(loaded.empty());

  SignIn();
  Bridge::loadCurrentPlayerScore("board");  // no score for the player yet
  Frames();
  EXPECT_TRUE(loaded.empty());

  // The smallest int is written as -2147483647 - 1 because 2147483648 doesn't fit in an int before
  // the minus sign is applied.
  const std::pair<int64_t, int> scores[] = {{12000, 12000}, {2147483647, 2147483647}, {2147483648LL, -2147483647 - 1},
                                            {4294967296LL + 5, 5}};
  for (auto [reported, passed] : scores) {
    // The store file outlives Reset, so it is removed first to give each round an empty board.
    // Reset also ends the session, hence the new sign-in.
    fs::remove(sdk::GameService::StorePath());
    sdk::GameService::Reset();
    SignIn();
    Bridge::reportScore(reported, "board");
    Bridge::loadCurrentPlayerScore("board");
    // Clearing after the load call is fine because its answer waits for the next frame. An answer
    // given inside the call would be wiped here and fail the size check.
    loaded.clear();
    Frames();
    ASSERT_EQ(loaded.size(), 1u) << reported;
    EXPECT_EQ(loaded[0], std::make_pair(true, passed)) << reported;
  }
}

TEST_F(BridgeTest, LeaderboardAndAchievementsLiveInTheDataFolder) {
  Bridge::reportScore(900, "board");  // before sign-in: dropped
  Bridge::UnlockAchievement("ach_2500");
  SignIn();
  // BestScore gives an optional, so false means that no score is stored, not a score of zero.
  EXPECT_FALSE(sdk::GameService::BestScore("board"));
  Bridge::reportScore(900, "board");
  Bridge::reportScore(400, "board");  // lower: kept best
  Bridge::UnlockAchievement("ach_2500");
  Bridge::UnlockAchievement("ach_2500");  // again: harmless

  sdk::GameService::Reset();  // as after a restart
  EXPECT_EQ(sdk::GameService::BestScore("board"), 900);
  EXPECT_TRUE(sdk::GameService::IsAchievementUnlocked("ach_2500"));
  EXPECT_FALSE(sdk::GameService::IsAchievementUnlocked("ach_10000"));
  // No errors up to this point, so the single one counted below must come from the broken file.
  EXPECT_TRUE(errors.empty());

  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // Reset makes the service read it again.
  std::ofstream(sdk::GameService::StorePath()) << "{ not json";
  sdk::GameService::Reset();
  // Muting hides the expected error from stderr only; listeners still receive it, as the count
  // shows.
  engine::Log::SetStderrMuted(true);
  EXPECT_FALSE(sdk::GameService::BestScore("board"));
  engine::Log::SetStderrMuted(false);
  EXPECT_EQ(errors.size(), 1u);

  std::vector<std::string> shown;
  sdk::GameService::SetScreenPresenter([&](const std::string& what) { shown.push_back(what); });
  Bridge::showLeaderboard("board");
  Bridge::ShowAchievements();
  EXPECT_EQ(shown, (std::vector<std::string>{"leaderboard:board", "achievements"}));
}

TEST_F(BridgeTest, DisconnectionAndPackageChecksArriveLater) {
  int disconnected = 0;
  std::vector<std::pair<std::string, bool>> packages;
  Bridge::OnPlayerDisconnected.Add([&] { ++disconnected; });
  Bridge::OnPackageInstalled.Add([&](std::string p, bool ok) { packages.emplace_back(p, ok); });
  Bridge::addEventListener(Bridge::PLAYER_DISCONNECTED);
  SignIn();
  sdk::GameService::SimulateDisconnect();
  // The state changes at once while the event waits for a frame, so code that polls sees the loss
  // before code that listens.
  EXPECT_FALSE(Bridge::IsPlayerConnected());
  EXPECT_EQ(disconnected, 0);
  Frames();
  EXPECT_EQ(disconnected, 1);

  // This check is lost for good: after subscribing, the list holds one entry, from the second
  // call, and not two.
  Bridge::CheckIsPackageInstalled("com.example.social");  // not listened for: nothing
  Frames();
  EXPECT_TRUE(packages.empty());
  Bridge::addEventListener(Bridge::PACKAGE_INSTALLED);
  Bridge::CheckIsPackageInstalled("com.example.social");
  Frames();
  EXPECT_EQ(packages, (std::vector<std::pair<std::string, bool>>{{"com.example.social", false}}));
}

TEST_F(BridgeTest, SystemCallsReachTheDesktopTable) {
  std::vector<std::string> opened;
  std::string clipboard;
  bool fullscreen = false;
  // The hooks are, in order, the address opener, the clipboard and the fullscreen switch. They
  // refer to locals of this test, so TearDown must reset them.
  sdk::SystemServices::SetHooks({[&](const std::string& u) { opened.push_back(u); return true; },
                                 [&](const std::string& t) { clipboard = t; return true; },
                                 [&](bool on) { fullscreen = on; }});
  engine::Log::SetStderrMuted(true);
  Bridge::openUrl("https://example.com/follow");
  Bridge::openUrl("fb://profile/123");  // refused
  Bridge::viewStoreProduct("com.example.game");  // not an address: refused
  Bridge::sendMail("Getaway Run feedback", "support@example.com");
  Bridge::startShareIntent("Getaway Run", "I scored 1200!");
  Bridge::EnableImmersiveMode();
  engine::Log::SetStderrMuted(false);
  // Only the https address and the mail reach the opener. The mail is turned into a mailto address
  // with its spaces written as %20, so the subject survives as part of a URL.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/follow",
                                              "mailto:support@example.com?subject=Getaway%20Run%20feedback"}));
  // Sharing on the desktop means copying: title and text are joined by a blank line.
  EXPECT_EQ(clipboard, "Getaway Run\n\nI scored 1200!");
  EXPECT_TRUE(fullscreen);
}

TEST_F(BridgeTest, NativeDialogRecordsCompleteOnceLater) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  struct Case {
    int button;
    // Only the first button counts as yes. Dismissing the dialog gives the same false as pressing
    // the second button, so a caller can't tell them apart.
    bool result;
  } cases[] = {{0, true}, {1, false}, {sdk::NativeDialogs::kDismissed, false}};
  for (const Case& c : cases) {
    sdk::NativeDialogs::SetAutoAnswer(c.button);
    std::vector<bool> results;
    {
      auto dialog = Dialog::Create("Sign in", "See the leaderboard?", "Yes", "No");
      dialog->OnComplete.Add([&](bool yes) { results.push_back(yes); });
    }  // the caller let go of the record; it stays alive until it completes
    EXPECT_TRUE(results.empty());
    // More frames than the answer needs, so a second completion would show up as an extra entry.
    Frames(3);
    EXPECT_EQ(results, std::vector<bool>{c.result});
  }
  int closed = 0;
  Message::Create("Note", "Saved")->OnComplete.Add([&] { ++closed; });
  Frames();
  EXPECT_EQ(closed, 1);
}

TEST_F(BridgeTest, AnalyticsHooksRecordWhatTheyWereGiven) {
  Bridge::logEventGoogleAnalytics("CoinsBalanceChange", "Gameplay+12", "112");
  // A null label is accepted and recorded as an empty string.
  Bridge::logEventGoogleAnalytics("Boss", "Appeared", nullptr);
  Bridge::logEventGoogleAnalytics("Mission", "Done", "3", 40);
  Bridge::logScreenGoogleAnalytics("Shop");
  const auto& log = Bridge::AnalyticsLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].label, "112");
  EXPECT_EQ(log[1].action, "Appeared");
  EXPECT_EQ(log[1].label, "");
  EXPECT_TRUE(log[2].hasValue);
  EXPECT_EQ(log[2].value, 40);
  // A screen record keeps the screen's name in category, so readers must look at kind first.
  EXPECT_EQ(log[3].kind, AnalyticsRecord::Kind::Screen);
  EXPECT_EQ(log[3].category, "Shop");

  // Fills the log with one full capacity of new records, which pushes out the four above. The
  // log's size stays at the cap, while the count goes on to the cap plus four.
  for (size_t i = 0; i < Bridge::kAnalyticsLogSize; ++i) Bridge::logScreenGoogleAnalytics("Home");
  EXPECT_EQ(Bridge::AnalyticsLog().size(), Bridge::kAnalyticsLogSize);  // newest kept
  EXPECT_EQ(Bridge::AnalyticsCount(), static_cast<int64_t>(Bridge::kAnalyticsLogSize) + 4);
}

TEST_F(BridgeTest, SummaryListsTheAnalyticsCallsInOrder) {
  Bridge::logEventGoogleAnalytics("Mission", "Done", "3", 40);
  Bridge::logScreenGoogleAnalytics("Shop");
  Bridge::logEventGoogleAnalytics("Boss", "Appeared", nullptr);
  nlohmann::json summary;
  AddAnalyticsSummary(summary);
  // Keys depend on the record: "value" appears only when one was given, a screen has "screen"
  // instead of category and action, and an empty label is still written.
  EXPECT_EQ(summary["analytics_events"],
            nlohmann::json::parse(R"([
              {"kind": "event", "category": "Mission", "action": "Done", "label": "3", "value": 40},
              {"kind": "screen", "screen": "Shop"},
              {"kind": "event", "category": "Boss", "action": "Appeared", "label": ""}])"));
  EXPECT_EQ(summary["analytics_events_left_out"], 0);

  // Past the cap the oldest calls are left out and counted.
  for (size_t i = 0; i + 1 < Bridge::kAnalyticsLogSize; ++i) Bridge::logScreenGoogleAnalytics("Home");
  // Three records plus cap - 1 more make cap + 2, so the oldest two, Mission and Shop, are left
  // out and Boss comes first. Filling the same object again replaces the list instead of adding to
  // it.
  AddAnalyticsSummary(summary);
  EXPECT_EQ(summary["analytics_events"].size(), Bridge::kAnalyticsLogSize);
  EXPECT_EQ(summary["analytics_events"][0]["kind"], "event");  // "Boss" is the oldest one kept
  EXPECT_EQ(summary["analytics_events_left_out"], 2);
}

// A tick is 100 ns, so 10,000,000 make a second and 10,000 a millisecond. Rounding goes down, not
// toward zero: -5,000,000 ticks is -0.5 s and gives -1, where plain integer division would give 0.
// The 9,999 extra ticks in the last case are just short of a millisecond and disappear.
TEST_F(BridgeTest, UnixTimeIsRoundedDown) {
  struct Case {
    int64_t ticksAfterEpoch;
    double seconds, milliseconds;
  } cases[] = {
      {19'000'000, 1, 1900},        // 1970-01-01 00:00:01.9
      {0, 0, 0},
      {-5'000'000, -1, -500},       // half a second before
      {86'400LL * 10'000'000 + 9'999, 86'400, 86'400'000},
  };
  for (const Case& c : cases) {
    int64_t now = engine::Clock::UnixEpochTicks + c.ticksAfterEpoch;
    // now is captured by value because the clock keeps the function after this round's variable is
    // gone.
    engine::Clock::SetSource([now] { return now; }, [] { return int64_t{0}; });
    EXPECT_EQ(Bridge::secondsFromUnixStartUntillNow(), c.seconds) << c.ticksAfterEpoch;
    EXPECT_EQ(Bridge::milisecondsFromUnixStartUntillNow(), c.milliseconds) << c.ticksAfterEpoch;
  }
  EXPECT_FALSE(Bridge::isiOSOrAndroidOrEditor());
  EXPECT_EQ(Bridge::UserId(), "");
}

}  // namespace
}  // namespace game::Vellox
