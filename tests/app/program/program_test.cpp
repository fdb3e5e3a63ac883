// The program as a player or a script meets it: one game per data folder, progress that
// survives kills, refused flags and data, failed writes reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/content/track_check.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "getaway-program-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = root_ / "data";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the program to its end; returns its exit status (-1 when it did not exit) and keeps
  // what it wrote to stderr.
  int Run(const std::string& args, std::string* err = nullptr, const std::string& env = "") {
    const fs::path errFile = root_ / "stderr.txt";
    const std::string command =
        env + " " + GETAWAY_BINARY + " " + args + " >/dev/null 2>" + errFile.string();
    const int status = std::system(command.c_str());
    if (err) *err = ReadText(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Starts the program in the background with its output thrown away.
  pid_t Start(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::vector<std::string> all{GETAWAY_BINARY};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }

  // Waits until process `pid` holds the data folder's lock (it writes its id into the lock
  // file once it has it).
  bool WaitForLock(pid_t pid) {
    const fs::path lock = data_ / "getaway.lock";
    for (int i = 0; i < 500; ++i) {
      if (ReadText(lock) == std::to_string(pid) + "\n") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  fs::path root_, data_;
};

TEST_F(ProgramTest, SecondGameOnOneDataFolderIsRefused) {
  pid_t first = Start({"--headless", "--autopilot", "--seconds", "100000", "--data-dir", data_.string()});
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForLock(first));
  std::string err;
  EXPECT_EQ(Run("--headless --frames 5 --data-dir " + data_.string(), &err), 1);
  EXPECT_NE(err.find("is in use by another game"), std::string::npos) << err;
  // The refused game touched nothing of the first one's: its log is the first one's alone.
  EXPECT_FALSE(fs::exists(data_ / "getaway.log.1"));

  // The system drops the lock of a killed game: the folder is free again.
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(Run("--headless --frames 5 --data-dir " + data_.string(), &err), 0) << err;
  // Each run starts a log file in the data folder; the previous run's is kept beside it.
  EXPECT_NE(ReadText(data_ / "getaway.log").find("started"), std::string::npos);
  EXPECT_TRUE(fs::exists(data_ / "getaway.log.1"));
}

// Sessions killed at any moment (starting, playing, saving) on one data folder: the store is
// never moved aside and no balance ever goes down. Even sessions die while starting up; odd
// ones once they have started a run (a run start is stored at once), a little later; every
// fourth one after a whole run was played and saved.
TEST_F(ProgramTest, FiftyKilledSessionsLoseNoProgress) {
  const fs::path file = data_ / "prefs.db";
  {
    engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(file.string()));
    store.SetInt("Coin", 1000);
    store.SetInt("Bill", 50);
    store.SetInt("Highscore", 777);
    ASSERT_TRUE(store.Save());
  }
  const char* keys[] = {"Coin", "Bill", "Highscore", "Races"};
  int before[4] = {1000, 50, 777, 0};
  int ownedBefore = 0;
  auto races = [&file] {
    engine::PreferenceStore store;
    return store.Open(file.string()) ? store.GetInt("Races") : -1;
  };
  uint32_t lcg = 12345;
  for (int session = 0; session < 50; ++session) {
    SCOPED_TRACE(session);
    lcg = lcg * 1664525u + 1013904223u;
    const int delayMs = static_cast<int>(lcg >> 8) % 300;
    pid_t pid = Start({"--headless", "--autopilot", "--seconds", "100000", "--seed", std::to_string(session),
                       "--data-dir", data_.string()});
    ASSERT_GT(pid, 0);
    if (session % 2 == 1) {
      // Every fourth session plays a whole run first: its end-of-run save (coins, high score)
      // is stored before the kill, so the balances compared below really move.
      const int racesToSee = before[3] + (session % 4 == 3 ? 2 : 1);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (races() < racesToSee && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended before its kill, status " << status;

    engine::PreferenceStore store;
    ASSERT_TRUE(store.Open(file.string()));
    // What the autopilot buys between runs with its coins: consumables and the first car's upgrades.
    const int owned = store.GetInt("Impulse") + store.GetInt("Shield") + store.GetInt("FullMultiply") +
                      store.GetInt("Nitro_0") + store.GetInt("Shield_0");
    for (int k = 0; k < 4; ++k) {
      const int now = store.GetInt(keys[k]);
      // The autopilot pays for revives with bills: those may be spent, never lost below zero.
      if (std::string(keys[k]) == "Bill") {
        EXPECT_GE(now, 0);
      } else if (std::string(keys[k]) == "Coin" && now < before[k]) {
        // Coins go down only when a purchase was stored with the payment. A consumable bought
        // between runs may already be used up in the next one, so then the drop is at most one
        // consumable (the dearest costs 750) per run started since the last look.
        EXPECT_GE(now, 0);
        const int runsStarted = store.GetInt("Races") - before[3];
        EXPECT_TRUE(owned > ownedBefore || (runsStarted > 0 && before[k] - now <= 750 * runsStarted))
            << "coins went from " << before[k] << " to " << now << " for nothing";
      } else {
        EXPECT_GE(now, before[k]) << keys[k];
      }
      before[k] = now;
    }
    ownedBefore = owned;
  }
  for (const auto& entry : fs::directory_iterator(data_))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
  // Every odd session stored at least one run start before its kill, and the whole runs' coins
  // reached the store.
  EXPECT_GE(before[3], 25);
  EXPECT_GT(before[0], 1000);
  std::printf("after 50 kills: Coin %d, Bill %d, Highscore %d, Races %d\n", before[0], before[1], before[2], before[3]);
}

TEST_F(ProgramTest, RefusedFlagsAndFailedWrites) {
  struct Case {
    const char* args;
    int status;
  } cases[] = {
      {"--headless --frames 100000000000", 2},
      {"--headless --seconds 1e308", 2},
      {"--headless --seconds inf", 2},
      {"--headless --frames 2 --summary /dev/full", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string err;
    EXPECT_EQ(Run(std::string(c.args) + " --data-dir " + data_.string(), &err), c.status) << err;
  }
}

// Street data the checker refuses keeps the game from starting, with the checker's words.
TEST_F(ProgramTest, DamagedStreetDataRefusesToStart) {
  struct Case {
    const char* name;
    const char* file;
    const char* line;  // appended to the shipped file
  } cases[] = {
      {"reader error", "track.txt", "amountFloorSpawn = 0"},
      {"broken rule", "track.txt", "sequence 52 999"},
  };
  const fs::path shipped = fs::path(GETAWAY_SOURCE_DIR) / "assets";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path assets = root_ / "assets";
    fs::remove_all(assets);
    fs::copy(shipped, assets, fs::copy_options::recursive);
    std::string text = ReadText(assets / "track" / c.file);
    if (std::string(c.line).rfind("amountFloorSpawn", 0) == 0) {
      text.replace(text.find("amountFloorSpawn = 4"), 20, c.line);
    } else {
      text += std::string(c.line) + "\n";
    }
    std::ofstream(assets / "track" / c.file, std::ios::binary) << text;

    game::TrackCheckResult check = game::CheckTrackFolder((assets / "track").string());
    engine::World::Get().Reset();
    std::vector<std::string> messages = check.errors;
    messages.insert(messages.end(), check.problems.begin(), check.problems.end());
    ASSERT_FALSE(messages.empty());

    std::string err;
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + data_.string(), &err,
                  "GETAWAY_ASSETS=" + assets.string() + "/"),
              1);
    for (const std::string& m : messages) EXPECT_NE(err.find(m), std::string::npos) << m << "\n" << err;
    EXPECT_NE(err.find("Not starting"), std::string::npos) << err;
  }
}

}  // namespace
