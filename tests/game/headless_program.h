// Runs the real program headless with its own data folder and reads back its JSON summary, for
// the tests that check a whole session end to end.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::testing {

class HeadlessProgram {
 public:
  // A fresh data folder named after `name` and this process.
  explicit HeadlessProgram(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~HeadlessProgram() { std::filesystem::remove_all(dir_); }

  // Runs `getaway --headless <arguments>` over the folder; the summary is a JSON object, or
  // null when the program failed or wrote none (the test has failed then).
  nlohmann::json Run(const std::string& arguments) {
    std::filesystem::path summaryPath = dir_ / "summary.json";
    std::string command = std::string(GETAWAY_BINARY) + " --headless " + arguments + " --data-dir " + dir_.string() +
                          " --summary " + summaryPath.string() + " 2>/dev/null";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(summaryPath);
    nlohmann::json summary = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(summary.is_object()) << command;
    return summary.is_object() ? summary : nlohmann::json();
  }
  // The preference file the program stored its data in.
  std::string PrefsFile() const { return (dir_ / "prefs.db").string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace game::testing
