// The whole game driven through its screens: the real play scene with the autopilot, in this
// process (the test wrecks the car when it wants a run to end), and the real program headless.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/content/boot.h"
#include "game/core/game_data.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class PlayLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Log::SetStderrMuted(true);
    engine::PreferenceStore::Main().DeleteAll();
    engine::Random::InitState(5);
    engine::InstallInputSystem();
    engine::Input::Reset();
    engine::Physics::Install();
    engine::Anim::Install();
    engine::UI::Install();
    engine::Audio::Install(false);
    engine::SoundLibrary::LoadAll(engine::Platform::AssetsFolder() + "sounds");
    engine::Renderer::Install(engine::Renderer::Backend::Null);
    BootOptions boot;
    boot.headless = true;
    boot.autopilot = true;
    BootGame(boot);
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Renderer::Uninstall();
    engine::Log::SetStderrMuted(false);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60.0f);
  }
};

// Two runs: each started by a Play press, ended by a wreck; the first free revive is taken; each
// end of run shows the score screen (the first left by Play, the second by Back), the balances
// grow by what the runs collected, and the home screen shows them.
TEST_F(PlayLoopTest, TwoRunsThroughTheScreens) {
  GUIController* gui = GUIController::instance;
  GameController* gc = GameController::instace;
  ASSERT_NE(gui, nullptr);
  ASSERT_NE(gc, nullptr);
  struct Ended {
    int coins;
    int score;
  };
  std::vector<Ended> ended;
  gui->onEndRace = [&ended] {
    GameAttribute* a = GameAttribute::Instance();
    ended.push_back({a->coin, static_cast<int>(a->distance)});
  };
  int wrecks = 0, homeShown = 0, scoreShown = 0;
  bool wasHome = false, wasScore = false;
  float drivingSince = -1;
  auto watchHome = [&] {
    if (gui->IsPanelIni() && !wasHome) ++homeShown;
    if (gui->IsPanelScore() && !wasScore) ++scoreShown;
    wasHome = gui->IsPanelIni();
    wasScore = gui->IsPanelScore();
  };
  for (int frame = 0; frame < 60 * 240 && ended.size() < 2; ++frame) {
    Frames(1);
    watchHome();
    GameAttribute* a = GameAttribute::Instance();
    // A stretch of driving lasts from the run start or a revive to the next crash; the
    // autopilot's pauses fall inside it.
    if (!(gc->gameplay && a->isPlaying && a->life > 0)) {
      drivingSince = -1;
    } else if (drivingSince < 0) {
      drivingSince = engine::Time::time;
      a->coin += 5;  // what the street would have paid
    } else if (gc->PlayerIsRunning() && engine::Time::time - drivingSince > 9) {
      a->life = 0;  // a crash
      ++wrecks;
    }
  }
  ASSERT_EQ(ended.size(), 2u) << "wrecks " << wrecks;
  EXPECT_EQ(wrecks, 3);  // the first revive ever is free and the autopilot takes it
  EXPECT_EQ(ended[0].coins, 10);
  EXPECT_EQ(ended[1].coins, 5);
  for (int i = 0; i < 60 * 10 && !gui->IsPanelIni(); ++i) {  // the end of the second run, then home
    Frames(1);
    watchHome();
  }
  ASSERT_TRUE(gui->IsPanelIni());
  EXPECT_EQ(scoreShown, 2);
  EXPECT_EQ(homeShown, 1);  // the first run started by itself (the tutorial was pending), the second by Play
  int best = std::max(ended[0].score, ended[1].score);
  EXPECT_EQ(GameData::LoadCoin(), 15);
  EXPECT_EQ(GameData::LoadHighScore(), best);
  EXPECT_TRUE(GameData::LoadUsedSaveMe());
  EXPECT_EQ(gui->totalCoins.front()->text, "15");
  EXPECT_EQ(gui->highscore3DLabel->text, "HIGH SCORE\n" + std::to_string(best));
  gui->onEndRace = nullptr;
}

// The real program, headless: the autopilot plays through the screens (the end of every run
// included) and the stored balances, high score and mission group match the runs it reports.
// Half an hour with this seed wrecks the car many times and climbs past the first groups.
TEST(GetawayBinary, HeadlessAutopilotRunsAndStoresTheBalances) {
  fs::path dir = fs::temp_directory_path() / ("getaway-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path summaryPath = dir / "summary.json";
  std::string command = std::string(GETAWAY_BINARY) + " --headless --autopilot --seconds 1800 --seed 3 --data-dir " +
                        dir.string() + " --summary " + summaryPath.string() + " 2>/dev/null";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::ifstream in(summaryPath);
  nlohmann::json summary = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(summary.is_object());
  const auto& runs = summary["runs"];
  ASSERT_GE(runs.size(), 1u) << "the autopilot never got a run going";

  int coins = 0, bills = 0, wrecked = 0, best = 0, group = 0;
  for (const auto& r : runs) {
    int runGroup = r["mission_group"].get<int>();
    EXPECT_GE(runGroup, group) << "mission groups never go back";
    group = runGroup;
    if (r["end"] != "wrecked") continue;
    ++wrecked;
    coins += r["coins"].get<int>();
    bills += r["bills"].get<int>();
    best = std::max(best, static_cast<int>(r["score"].get<double>()));
  }
  ASSERT_GE(wrecked, 5);
  EXPECT_GE(group, 2);
  // What the program stored, read back from its data folder.
  engine::PreferenceStore stored;
  ASSERT_TRUE(stored.Open((dir / "prefs.db").string()));
  // The autopilot shops between runs (and safes pay out): every coin change outside the runs'
  // own is in the analytics record as a reason and a signed amount.
  ASSERT_EQ(summary["analytics_events_left_out"], 0);
  int shopCoins = 0;
  for (const auto& e : summary["analytics_events"]) {
    if (e.value("category", "") != "CoinsBalanceChange") continue;
    std::string action = e["action"];
    if (action.rfind("Gameplay", 0) == 0) continue;
    shopCoins += std::stoi(action.substr(action.find_last_of("+-")));
  }
  EXPECT_LT(shopCoins, 0) << "the autopilot never bought anything";
  EXPECT_GE(summary["purchases"].value("consumable", 0) + summary["purchases"].value("upgrade", 0), 1);
  coins += shopCoins;
  EXPECT_EQ(stored.GetInt("Coin", 0), coins);
  EXPECT_EQ(stored.GetInt("Highscore", 0), best);
  EXPECT_EQ(summary["coin_balance"], coins);
  // Revives paid from the stored bills come off the runs' bills.
  EXPECT_EQ(summary["bill_balance"], stored.GetInt("Bill", 0));
  EXPECT_LE(stored.GetInt("Bill", 0), bills);
  EXPECT_EQ(summary["score_multiplier"], group + 1);
  int missionsDone = 0;
  for (int i = 0; i < 3 * group; ++i) missionsDone += stored.GetInt("Mission" + std::to_string(i), 0);
  EXPECT_EQ(missionsDone, 3 * group);  // every mission of the groups behind is stored as done
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
