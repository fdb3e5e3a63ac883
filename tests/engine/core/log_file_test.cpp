/*
 * Checks that the log file keeps a fixed number of earlier runs and stops growing at its size cap.
 * Each test opens the log in a fresh temporary folder, writes through the global Log, and reads
 * the files back as text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string ReadText(const fs::path& path) {
  // A file that cannot be opened gives an empty string, so a missing log shows up as a failed
  // search in the test.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "log-test-XXXXXX").string();
    // `mkdtemp` replaces the X characters in the string itself, so the pattern has to be writable
    // and `root_` may only be taken afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    path_ = (root_ / "getaway.log").string();
    Log::SetStderrMuted(true);
  }
  void TearDown() override {
    // The file is closed before its folder is deleted. Log is global, so an open file or muted
    // stderr would carry over into later tests.
    Log::CloseFile();
    Log::SetStderrMuted(false);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string path_;
};

TEST_F(LogFileTest, KeepsTheLastRunsOnly) {
  for (int run = 1; run <= 5; ++run) {
    // Each open shifts the older files up by one number and drops the oldest. After five runs the
    // plain name holds run 5, while .1, .2 and .3 hold runs 4, 3 and 2, which makes four files.
    ASSERT_TRUE(Log::OpenFile(path_, 4096, 3));
    Log::Info("run " + std::to_string(run));
  }
  Log::CloseFile();
  // This run, then the three before it; the first run is gone.
  EXPECT_NE(ReadText(path_).find("[info] run 5"), std::string::npos);
  EXPECT_NE(ReadText(path_ + ".1").find("run 4"), std::string::npos);
  EXPECT_NE(ReadText(path_ + ".3").find("run 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(path_ + ".4"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), {}), 4);
}

TEST_F(LogFileTest, StopsAtItsSizeCapAndSaysSo) {
  ASSERT_TRUE(Log::OpenFile(path_, 300, 3));
  // Each line takes at least 33 bytes, so 100 of them need over 3300 and pass the cap after nine
  // at most.
  for (int i = 0; i < 100; ++i) Log::Error("a message that repeats " + std::to_string(i));
  // Muted stderr does not mute the file.
  const std::string text = ReadText(path_);
  EXPECT_NE(text.find("[error] a message that repeats 0"), std::string::npos);
  // The 120 bytes of slack leave room for the closing notice about the cap. The file is read while
  // still open, so lines must reach it without waiting for CloseFile.
  EXPECT_LT(text.size(), 300u + 120u);
  EXPECT_NE(text.find("size cap"), std::string::npos);
  EXPECT_EQ(text.find("repeats 99"), std::string::npos);
}

}  // namespace
}  // namespace engine
