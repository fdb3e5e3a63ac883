/*
 * Checks the player's saved state: what the readers return from an empty or damaged store, how the
 * writers encode values, and which calls reach the file by themselves. Setters change the shared
 * in-memory PreferenceStore, which SetUp points at a file in a new temporary folder. OnDisk opens
 * that file through a second store, so a test can tell a value that is merely set from one that is
 * flushed. SaveRace takes the run from a global pointer and may post a score to the game service,
 * so the fixture supplies the one and resets the other. The last test kills a child process to see
 * which values survive.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/race/game_attribute.h"
#include "game/services/bridge.h"
#include "sdk/game_service.h"
#include "sdk/main_thread.h"

namespace fs = std::filesystem;

namespace game {
namespace {

using engine::PreferenceStore;
using Vellox::Bridge;

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gamedata-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the real folder name is in the string only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    file_ = (root_ / "prefs.db").string();
    engine::Platform::SetDataFolder(root_.string());
    PreferenceStore::Main().DeleteAll();
    ASSERT_TRUE(PreferenceStore::Main().Open(file_));
    sdk::GameService::Reset();
    sdk::MainThread::Clear();
    Bridge::ResetForTests();
    GameData::OnNewHighScoreAchieved.Clear();
    GameData::missionProgressSource = nullptr;
    // GameData reads the finished run through this global pointer. It refers to a member of the
    // fixture, so TearDown sets it back to null before the fixture goes away.
    GameAttribute::gameAttribute = &run_;
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  }
  void TearDown() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    GameAttribute::gameAttribute = nullptr;
    // One test installs a function that refers to its own local map, so the source must not
    // outlive that test.
    GameData::missionProgressSource = nullptr;
    // Restores the real clock here rather than in the test that replaces it, so later tests get it
    // back whatever happened there.
    engine::Clock::ResetSource();
    sdk::GameService::Reset();
    engine::Platform::SetDataFolder("");
    fs::remove_all(root_);
  }

  // What a fresh process would read from the file now.
  PreferenceStore& OnDisk() {
    // A new store reads the file from scratch instead of sharing the main store's memory. The old
    // one is destroyed, so a reference from an earlier call must not be used after this.
    disk_ = std::make_unique<PreferenceStore>();
    EXPECT_TRUE(disk_->Open(file_));
    return *disk_;
  }

  fs::path root_;
  std::string file_;
  GameAttribute run_;
  std::unique_ptr<PreferenceStore> disk_;
};

TEST_F(GameDataTest, FreshStoreReadsTheDefaults) {
  struct Case {
    const char* what;
    // The readers return bools, ints, 64-bit ticks and strings. Wrapping each in a function that
    // returns text lets a single table and a single comparison cover them.
    std::function<std::string()> read;
    const char* expected;
  };
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  auto n = [](int64_t v) { return std::to_string(v); };
  // The defaults are not uniform, so changing one reader's fallback can go unnoticed elsewhere:
  // Tutorial, FirstPlay and Sound start as true and the other flags as false. Most times read -1
  // when unset, but the two free box times read 0, and the daily symbols are the text 0 rather
  // than a number.
  const Case cases[] = {
      {"Tutorial", [&] { return b(GameData::LoadTutorial()); }, "true"},
      {"FirstPlay", [&] { return b(GameData::LoadFirstPlay()); }, "true"},
      {"Sound", [&] { return b(GameData::LoadSound()); }, "true"},
      {"Coin", [&] { return n(GameData::LoadCoin()); }, "0"},
      {"Bill", [&] { return n(GameData::LoadBill()); }, "0"},
      {"Highscore", [&] { return n(GameData::LoadHighScore()); }, "0"},
      {"Nitro_4", [&] { return n(GameData::LoadNitroLevel(4)); }, "0"},
      {"MultScore_0", [&] { return n(GameData::LoadMultScoreLevel(0)); }, "0"},
      {"Impulse", [&] { return n(GameData::LoadImpulses()); }, "0"},
      {"SelectSkin", [&] { return n(GameData::LoadSelectSkin()); }, "0"},
      {"Player_0", [&] { return b(GameData::LoadUnlockCar(0)); }, "false"},
      {"SkinBox_2", [&] { return b(GameData::LoadUnlockSkinBox(2)); }, "false"},
      {"UsedSaveMe", [&] { return b(GameData::LoadUsedSaveMe()); }, "false"},
      {"PlayerConnected", [&] { return b(GameData::LoadPlayerConnected()); }, "false"},
      {"Mission7", [&] { return b(GameData::LoadMissionDone(7)); }, "false"},
      {"TOTAL_DISTANCE", [&] { return n(GameData::LoadTotalDistance()); }, "0"},
      {"BundleVersion", [&] { return GameData::LoadBundleVersion(); }, ""},
      {"DailyMissionSymbol1", [&] { return GameData::LoadDailyMissionSymbol1(); }, "0"},
      {"DailyMissionSymbol4", [&] { return GameData::LoadDailyMissionSymbol4(); }, "0"},
      {"DailyMissionSymbolDone3", [&] { return b(GameData::LoadDailyMissionSymbolDone3()); }, "false"},
      {"DailyMissionTime", [&] { return n(GameData::LoadTimeDailyMission()); }, "-1"},
      {"CollectMissionTime", [&] { return n(GameData::LoadTimeCollectMission()); }, "-1"},
      {"CollectMission1Succeed", [&] { return b(GameData::LoadCollectMissionSucceed(0)); }, "false"},
      {"FacebookButton", [&] { return b(GameData::IsSocialNetworkRewardClaimed("Facebook")); }, "false"},
      {"FreeBoxUsedTime", [&] { return n(GameData::LoadFreeBoxUsedTime()); }, "0"},
      {"FreeBoxResetTime", [&] { return n(GameData::LoadFreeBoxResetTime()); }, "0"},
      {"DailyRewardTime", [&] { return n(GameData::LoadTimeDailyReward()); }, "-1"},
      {"LastCrossPromotionTime", [&] { return n(GameData::LoadTimeCrossPromotion()); }, "-1"},
      {"Records", [&] { return n(GameData::RecordsDone()); }, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  // Reading writes nothing.
  GameData::SaveToDisk();
  // The flush above would have carried a default to the file if a reader had stored it.
  EXPECT_FALSE(OnDisk().HasKey("Tutorial"));
  EXPECT_FALSE(PreferenceStore::Main().HasKey("Sound"));
}

TEST_F(GameDataTest, WritersUseTheStoredEncodings) {
  GameData::SaveTutorial(false);
  GameData::SaveSound(true);
  // Missions are stored as the integers 1 and 0, unlike the other flags here, which are stored as
  // the words True and False. Changing either form would make existing saves unreadable.
  GameData::SaveMissionDone(3, true);
  GameData::SaveMissionDone(4, false);
  GameData::SaveCollectMissionSucceed(0, true);
  GameData::SaveCollectMissionSucceed(1, true);
  // Keys count from one, so index 0 is stored as CollectMission1Succeed and index 1 as
  // CollectMission2Succeed. Setting index 1 and then clearing it shows that the clear does not hit
  // its neighbour.
  GameData::SaveCollectMissionSucceed(1, false);
  GameData::SocialNetworkRewardClaimed("Twitter", true);
  // The flag comes first and the index second here, the reverse of SaveMissionDone.
  GameData::SaveUnlockCarBox(true, 12);
  GameData::SaveTimeCollectMission(-42);
  GameData::SaveToDisk();

  PreferenceStore& disk = OnDisk();
  EXPECT_EQ(disk.GetString("Tutorial"), "False");
  EXPECT_EQ(disk.GetString("Sound"), "True");
  // The fallback of -9 is a value no writer stores here, so a missing key cannot pass for a stored
  // 0.
  EXPECT_EQ(disk.GetInt("Mission3", -9), 1);
  EXPECT_EQ(disk.GetInt("Mission4", -9), 0);
  // Clearing index 1 touches exactly its own key.
  EXPECT_EQ(disk.GetString("CollectMission1Succeed"), "True");
  EXPECT_EQ(disk.GetString("CollectMission2Succeed"), "False");
  EXPECT_EQ(disk.GetString("TwitterButton"), "True");
  EXPECT_EQ(disk.GetString("PlayerBox_12"), "True");
  EXPECT_EQ(disk.GetString("CollectMissionTime"), "-42");
}

TEST_F(GameDataTest, StoredValuesParseOrFallBackToTheDefault) {
  struct Case {
    const char* key;
    std::optional<std::string> text;  // else the integer below
    int number;
    std::function<std::string()> read;
    const char* expected;
  };
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  auto n = [](int64_t v) { return std::to_string(v); };
  // Flags ignore case, and a word that is neither true nor false gives the default, so Sound with
  // yes stays true. Numbers must parse as a whole: 12 is accepted as text, but 12 coins, a
  // trailing x or a leading plus sign is not. Values too large for the type also give the default
  // rather than a clamped number: 99999999999 does not fit an int, nor twenty nines an int64. A
  // mission counts as done only for 1, so a stored 2 reads as false.
  const Case cases[] = {
      {"Tutorial", "FALSE", 0, [&] { return b(GameData::LoadTutorial()); }, "false"},
      {"UsedSaveMe", "tRuE", 0, [&] { return b(GameData::LoadUsedSaveMe()); }, "true"},
      {"Sound", "yes", 0, [&] { return b(GameData::LoadSound()); }, "true"},
      {"FirstPlay", std::nullopt, 0, [&] { return b(GameData::LoadFirstPlay()); }, "true"},
      {"Coin", "12", 0, [&] { return n(GameData::LoadCoin()); }, "12"},
      {"Coin", "12 coins", 0, [&] { return n(GameData::LoadCoin()); }, "0"},
      {"Bill", "99999999999", 0, [&] { return n(GameData::LoadBill()); }, "0"},
      {"Mission2", std::nullopt, 2, [&] { return b(GameData::LoadMissionDone(2)); }, "false"},
      {"DailyMissionTime", "", 0, [&] { return n(GameData::LoadTimeDailyMission()); }, "-1"},
      {"DailyMissionTime", "63800000000000000x", 0, [&] { return n(GameData::LoadTimeDailyMission()); }, "-1"},
      {"CollectMissionTime", "+5", 0, [&] { return n(GameData::LoadTimeCollectMission()); }, "-1"},
      {"FreeBoxUsedTime", "", 0, [&] { return n(GameData::LoadFreeBoxUsedTime()); }, "0"},
      {"FreeBoxUsedTime", "99999999999999999999", 0, [&] { return n(GameData::LoadFreeBoxUsedTime()); }, "0"},
      {"DailyMissionSymbol2", std::nullopt, 7, [&] { return GameData::LoadDailyMissionSymbol2(); }, "0"},
  };
  engine::Log::SetStderrMuted(true);
  for (const Case& c : cases) {
    if (c.text) {
      PreferenceStore::Main().SetString(c.key, *c.text);
    } else {
      // Stores an entry of integer type. Readers that expect text must treat it as unreadable, so
      // FirstPlay holding 0 still gives its default of true, and DailyMissionSymbol2 holding 7
      // gives 0.
      PreferenceStore::Main().SetInt(c.key, c.number);
    }
    EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.text.value_or(std::to_string(c.number));
  }
  engine::Log::SetStderrMuted(false);
}

TEST_F(GameDataTest, TickTimesRoundTripThroughTheFile) {
  // Covers both ends of the 64-bit range and a date with a part below one second. Storing ticks as
  // decimal text keeps every digit, which a float or a 32-bit integer could not.
  const int64_t values[] = {0, -1, 1, INT64_MAX, INT64_MIN, engine::Clock::TicksFromDate(2031, 2, 28, 23, 59, 59) + 1234567};
  for (int64_t v : values) {
    GameData::SaveTimeDailyMission(v);
    GameData::SaveTimeCollectMission(v);
    GameData::SaveToDisk();
    EXPECT_EQ(OnDisk().GetString("DailyMissionTime"), std::to_string(v));
    EXPECT_EQ(GameData::LoadTimeDailyMission(), v);
    EXPECT_EQ(GameData::LoadTimeCollectMission(), v);
  }
  // The time stamps take the UTC clock, not the local one.
  const int64_t utc = engine::Clock::TicksFromDate(2030, 6, 1, 12, 0, 0) + 77;
  // Universal time is fixed and the local offset is set to three hours, so a stamp taken from the
  // local clock would be off by three hours and fail the comparisons below. The lambda copies utc,
  // because the clock keeps the function beyond this statement.
  engine::Clock::SetSource([utc] { return utc; }, [] { return 3 * engine::Clock::TicksPerHour; });
  GameData::SaveFreeBoxUsedTime();
  GameData::SaveFreeBoxResetTime();
  GameData::SaveTimeDailyReward();
  GameData::SaveTimeCrossPromotion();
  EXPECT_EQ(GameData::LoadFreeBoxUsedTime(), utc);
  EXPECT_EQ(GameData::LoadFreeBoxResetTime(), utc);
  EXPECT_EQ(GameData::LoadTimeDailyReward(), utc);
  EXPECT_EQ(GameData::LoadTimeCrossPromotion(), utc);
}

TEST_F(GameDataTest, SaveRaceAddsTheRunAndKeepsTheBestScore) {
  struct Case {
    const char* name;
    int coin, bill, high;
    bool signedIn;
    int runCoin, runBill;
    float distance;
    int expCoin, expBill, expHigh;
    bool record;
    // The best score the leaderboard should hold afterwards; no value means that nothing was
    // posted.
    std::optional<int64_t> reported;
  };
  // A record needs a distance strictly above the stored score, so 100.0 against 100 is a tie. The
  // distance is compared before its fraction is cut: 100.75 beats 100 and raises the event,
  // although the stored score stays 100. For the same reason 250.9 is stored and posted as 250. In
  // the last row INT_MAX - 1 plus 5 stops at INT_MAX instead of wrapping to a negative balance.
  const Case cases[] = {
      {"no coins", 10, 5, 100, true, 0, 3, 50.0f, 10, 8, 100, false, std::nullopt},
      {"coins and bills", 10, 0, 100, true, 7, 2, 50.0f, 17, 2, 100, false, std::nullopt},
      {"tie with the high score", 0, 0, 100, true, 1, 0, 100.0f, 1, 0, 100, false, std::nullopt},
      {"fractional record", 0, 0, 100, true, 0, 0, 100.75f, 0, 0, 100, true, 100},
      {"record signed in", 0, 0, 100, true, 0, 0, 250.9f, 0, 0, 250, true, 250},
      {"record signed out", 0, 0, 100, false, 0, 0, 250.9f, 0, 0, 250, true, std::nullopt},
      {"balances saturate", INT_MAX - 1, INT_MAX, 0, false, 5, 1, 0.0f, INT_MAX, INT_MAX, 0, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test and not once per row, so store, log and service are cleared here.
    // Without this, a score posted by one row could be taken for the result of the next.
    PreferenceStore::Main().DeleteAll();
    Bridge::ClearAnalyticsLog();
    sdk::GameService::Reset();
    fs::remove(sdk::GameService::StorePath());
    // The service itself accepts scores; only the stored sign-in decides.
    sdk::GameService::SignIn();
    // The sign-in is completed by work queued for the main thread, so the queue is run before the
    // check.
    sdk::MainThread::RunPending();
    ASSERT_TRUE(sdk::GameService::IsSignedIn());

    GameData::SaveCoin(c.coin);
    GameData::SaveBill(c.bill);
    GameData::SaveHighScore(c.high);
    GameData::SavePlayerConnected(c.signedIn);
    run_.coin = c.runCoin;
    run_.bill = c.runBill;
    run_.distance = c.distance;
    int raised = 0;
    // The handler refers to this row's counter, which is gone when the next row starts, so the
    // previous handler is removed before a new one is added.
    GameData::OnNewHighScoreAchieved.Clear();
    GameData::OnNewHighScoreAchieved.Add([&] { ++raised; });

    GameData::SaveRace();

    EXPECT_EQ(GameData::LoadCoin(), c.expCoin);
    EXPECT_EQ(GameData::LoadBill(), c.expBill);
    EXPECT_EQ(GameData::LoadHighScore(), c.expHigh);
    EXPECT_EQ(raised, c.record ? 1 : 0);
    EXPECT_EQ(sdk::GameService::BestScore(GameData::leaderboardId), c.reported);
    const auto& log = Bridge::AnalyticsLog();
    // Only coins are reported: the first row earns three bills and no coins, and the log stays
    // empty. The action carries the amount the run earned and the label the balance after it, so
    // the saturated row logs +5 next to INT_MAX.
    if (c.runCoin > 0) {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].category, "CoinsBalanceChange");
      EXPECT_EQ(log[0].action, "Gameplay+" + std::to_string(c.runCoin));
      EXPECT_EQ(log[0].label, std::to_string(c.expCoin));
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(GameDataTest, SaveRaceDoesNotFlush) {
  run_.coin = 9;
  GameData::SaveRace();
  EXPECT_EQ(GameData::LoadCoin(), 9);
  // The new balance is visible in memory but not yet in the file, so the caller has to flush after
  // saving a race or lose it if the process dies.
  EXPECT_FALSE(OnDisk().HasKey("Coin"));
}

TEST_F(GameDataTest, MissionTotalsAreTruncatedIntoTheIntegerRange) {
  GameData::SaveTotalMagicBoxes(4);
  GameData::SaveMissionsAttributes();  // no mission holder: nothing happens
  EXPECT_FALSE(PreferenceStore::Main().HasKey("TOTAL_DISTANCE"));

  // Converting a float outside the int range, or NaN, directly to int is undefined in C++, so the
  // totals need a check first. 3e10 becomes INT_MAX, -3e10 INT_MIN and NaN 0. The others are cut
  // towards zero: 1234.9 gives 1234 and -2.5 gives -2, not -3.
  std::map<std::string, float> totals = {{"TOTAL_DISTANCE", 1234.9f}, {"TOTAL_POLICE_HIT", 3e10f},
                                         {"USE_FULLMULTIPLY", -3e10f}, {"USE_IMPULSE", NAN},
                                         {"USE_SHIELD", -2.5f},        {"USE_MAGIC_BOX", 99.0f}};
  // at throws for a key missing from the map, so a further total requested by
  // SaveMissionsAttributes needs an entry above.
  GameData::missionProgressSource = [&](const std::string& key) { return totals.at(key); };
  engine::Log::SetStderrMuted(true);
  GameData::SaveMissionsAttributes();
  engine::Log::SetStderrMuted(false);
  EXPECT_EQ(GameData::LoadTotalDistance(), 1234);
  EXPECT_EQ(GameData::LoadTotalPoliceHits(), INT_MAX);
  EXPECT_EQ(GameData::LoadTotalFullMultiplys(), INT_MIN);
  EXPECT_EQ(GameData::LoadTotalImpulses(), 0);
  EXPECT_EQ(GameData::LoadTotalShields(), -2);
  EXPECT_EQ(GameData::LoadTotalMagicBoxes(), 4);  // stored by the safe opening only

  GameData::SaveMultipleRacesMissionProgress("USE_MAGIC_BOX", 5);
  engine::Log::SetStderrMuted(true);
  // A key that is not a mission total is refused, so mission progress cannot overwrite the coin
  // balance, which still reads 0 below.
  GameData::SaveMultipleRacesMissionProgress("Coin", 1000000);
  engine::Log::SetStderrMuted(false);
  EXPECT_EQ(GameData::LoadTotalMagicBoxes(), 5);
  EXPECT_EQ(GameData::LoadCoin(), 0);
}

TEST_F(GameDataTest, FirstTimeUseLastsUntilTheTutorialEnds) {
  // Has to be asked before IsFirstTimeUse, because that call creates the key whose absence marks a
  // first load.
  EXPECT_TRUE(GameData::IsFirstLoad());
  EXPECT_TRUE(GameData::IsFirstTimeUse());
  EXPECT_EQ(OnDisk().GetInt("IsFirstTimeUse", -9), 1);  // flushed by the call
  EXPECT_FALSE(GameData::IsFirstLoad());                // for good, tutorial still pending
  EXPECT_FALSE(GameData::IsFirstLaunch());

  GameData::DisableFirstTimeUseBehaviourIfNecessary();  // tutorial pending: stays
  EXPECT_TRUE(GameData::IsFirstTimeUse());

  GameData::SaveTutorial(false);
  GameData::DisableFirstTimeUseBehaviourIfNecessary();
  // The key stays in place with the value 0 instead of being removed, so the store can still tell
  // a used installation from a new one.
  EXPECT_EQ(OnDisk().GetInt("IsFirstTimeUse", -9), 0);
  EXPECT_FALSE(GameData::IsFirstTimeUse());

  // Sets up a store that has no first-use key although the tutorial is already finished.
  PreferenceStore::Main().DeleteAll();
  GameData::SaveTutorial(false);
  EXPECT_FALSE(GameData::IsFirstLaunch());  // creates the key, answers "tutorial pending"
  EXPECT_EQ(OnDisk().GetInt("IsFirstTimeUse", -9), 1);
}

TEST_F(GameDataTest, UserIdIsMadeOnceAndKept) {
  std::string id = GameData::UserId();
  ASSERT_EQ(id.size(), 36u);
  // 32 lower-case hex digits in groups of 8, 4, 4, 4 and 12 put the dashes at positions 8, 13, 18
  // and 23 and make 36 characters.
  for (size_t i = 0; i < id.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(id[i], '-');
    } else {
      // The cast matters because the character tests are undefined for negative values, and a
      // plain char may be signed.
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) && !std::isupper(static_cast<unsigned char>(id[i])));
    }
  }
  EXPECT_EQ(GameData::UserId(), id);
  EXPECT_FALSE(OnDisk().HasKey("UserId"));  // stored without a flush
}

TEST_F(GameDataTest, AKillLosesPlainSettersButNotTheSelfFlushingOnes) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PreferenceStore::Main().DeleteAll();
    // The child begins with a copy of the parent's open store, so it clears that copy and opens
    // the file for itself. It leaves through _exit, which skips the cleanup and test reporting
    // inherited from the parent.
    if (!PreferenceStore::Main().Open(file_)) _exit(1);
    // The calls that flush by themselves come first. A flush after the plain setters could write
    // their values too, and the test could no longer tell the two kinds apart.
    GameData::SaveCollectAmount(7);
    GameData::OnRecordAchieved();
    GameData::OnRecordAchieved();
    GameData::SaveCoin(99);
    GameData::SaveSelectPlayer(3);
    GameData::SaveTutorial(false);
    GameData::SaveTimeDailyMission(123);
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to flush. The line
    // after it is reached only if the signal could not be raised.
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child really died from the signal: status 1 would mean it could not open the
  // file, and 3 that it ran on past the kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  PreferenceStore& disk = OnDisk();
  EXPECT_EQ(disk.GetInt("CollectAmount", -9), 7);
  // Both calls were flushed, so the count is 2 and not 1.
  EXPECT_EQ(disk.GetInt("Records", -9), 2);
  for (const char* lost : {"Coin", "SelectPlayer", "Tutorial", "DailyMissionTime"})
    EXPECT_FALSE(disk.HasKey(lost)) << lost;
}

}  // namespace
}  // namespace game
