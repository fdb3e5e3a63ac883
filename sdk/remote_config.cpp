/*
 * Reads settings from a JSON file in two steps: FetchAsync puts them in fetched, and ActivateAsync
 * copies them to active, where GetString looks. Both run from the main-thread queue, so new values
 * are not visible until both have run.
 */
#include "sdk/remote_config.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "sdk/main_thread.h"

namespace sdk {

namespace {

constexpr const char* kFile = "remote_config.json";

struct State {
  std::string sourceFile;
  bool fetchFails = false;
  bool fetchIncomplete = false;
  RemoteConfigFetchStatus status = RemoteConfigFetchStatus::Pending;
  int64_t fetchTime = 0;
  nlohmann::json fetched = nlohmann::json::object();
  nlohmann::json active = nlohmann::json::object();
};

State& S() {
  static State s;
  return s;
}

std::string SourcePath() {
  if (!S().sourceFile.empty()) return S().sourceFile;
  std::error_code ec;
  const std::string player = engine::Platform::DataFolder() + kFile;
  // A file in the data folder wins over the one in the assets folder. With the error code, a
  // failed check counts as no file instead of throwing.
  if (std::filesystem::exists(player, ec)) return player;
  return engine::Platform::AssetsFolder() + kFile;
}

}  // namespace

void RemoteConfig::FetchAsync(double, std::function<void(bool)> done) {
  MainThread::Post([done = std::move(done)] {
    State& s = S();
    // An incomplete fetch leaves the status and the earlier values untouched.
    if (s.fetchIncomplete) {
      if (done) done(false);
      return;
    }
    const std::string path = SourcePath();
    std::ifstream in(path);
    // The false turns off exceptions, so bad text yields a discarded value that the next check
    // catches.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (s.fetchFails || !in || j.is_discarded() || !j.is_object()) {
      if (!s.fetchFails) engine::Log::Error("remote config: " + path + " is missing or not a JSON object");
      // Values and time from an earlier successful fetch are kept.
      s.status = RemoteConfigFetchStatus::Failure;
    } else {
      s.status = RemoteConfigFetchStatus::Success;
      s.fetched = std::move(j);
      s.fetchTime = engine::Clock::UtcNowTicks();
    }
    // True means only that the fetch ran to its end; LastFetchStatus tells success from failure.
    if (done) done(true);
  });
}

RemoteConfigFetchStatus RemoteConfig::LastFetchStatus() { return S().status; }
int64_t RemoteConfig::FetchTimeTicks() { return S().fetchTime; }

void RemoteConfig::ActivateAsync(std::function<void()> done) {
  MainThread::Post([done = std::move(done)] {
    S().active = S().fetched;
    if (done) done();
  });
}

std::string RemoteConfig::GetString(const std::string& key) {
  const auto it = S().active.find(key);
  if (it == S().active.end()) return "";
  // Other types come back as JSON text, so the number 3 gives "3" and true gives "true".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

void RemoteConfig::SetSourceFile(std::string path) { S().sourceFile = std::move(path); }
void RemoteConfig::SetFetchFails(bool fails) { S().fetchFails = fails; }
void RemoteConfig::SetFetchIncomplete(bool incomplete) { S().fetchIncomplete = incomplete; }
void RemoteConfig::Reset() { S() = State{}; }

}  // namespace sdk
