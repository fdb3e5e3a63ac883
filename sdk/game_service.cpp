/*
 * Simulates sign-in, leaderboards and achievements for one local player. Settings, the sign-in
 * flag and the stored data share one State without a lock, so the calls belong on one thread;
 * workers touch only the main-thread queue. Load fills the data from the JSON file on first use,
 * and Store writes it back after a change. Results go through Answer, which queues them so that
 * the events are raised when the queue runs.
 */
#include "sdk/game_service.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "sdk/main_thread.h"

namespace sdk {

using engine::Log;
using engine::Str;

engine::Event<bool> GameService::OnSignInResult;
engine::Event<LeaderboardScores> GameService::OnScoresLoaded;
engine::Event<> GameService::OnPlayerDisconnected;
engine::Event<std::string, bool> GameService::OnPackageChecked;

namespace {

constexpr const char* kFileName = "game_service.json";

struct State {
  SignInOutcome outcome = SignInOutcome::Succeed;
  AnswerThread answerThread = AnswerThread::Main;
  bool signedIn = false;
  std::function<void(const std::string&)> presenter;
  // Local data, loaded on first use.
  bool loaded = false;
  std::string path;
  std::map<std::string, int64_t> best;
  std::set<std::string> achievements;
};

State& S() {
  static State state;
  return state;
}

// Threads started for answers; joined by WaitForWorkers or, at the latest, at exit.
struct Workers {
  std::vector<std::thread> list;
  // Destroying a std::thread that is still joinable ends the program, so any left over are joined
  // first.
  ~Workers() {
    for (auto& t : list)
      if (t.joinable()) t.join();
  }
};
// Guards the list in g_workers, which Answer adds to and WaitForWorkers empties.
std::mutex g_workerMutex;
Workers g_workers;

// Every answer reaches the game through the main-thread queue; a worker thread only adds
// the hop a real SDK callback would take.
void Answer(std::function<void()> work) {
  if (S().answerThread == AnswerThread::Main) {
    MainThread::Post(std::move(work));
    return;
  }
  std::lock_guard<std::mutex> lock(g_workerMutex);
  // The lambda is mutable because a const capture could not be moved into Post. The thread stays
  // in the list after it finishes, until it is joined.
  g_workers.list.emplace_back([w = std::move(work)]() mutable { MainThread::Post(std::move(w)); });
}

void Load() {
  State& s = S();
  if (s.loaded) return;
  // Set before reading, so a missing or broken file is not tried again on every call; Reset allows
  // a new read.
  s.loaded = true;
  s.path = engine::Platform::DataFolder() + kFileName;
  s.best.clear();
  s.achievements.clear();
  std::ifstream in(s.path);
  if (!in) return;  // nothing stored yet
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    // A missing key gives an empty container. The results are held in named variables because
    // items() only refers to its json and would dangle over a temporary.
    const nlohmann::json boards = doc.value("leaderboards", nlohmann::json::object());
    const nlohmann::json unlocked = doc.value("achievements", nlohmann::json::array());
    for (auto& [id, score] : boards.items()) s.best[id] = score.get<int64_t>();
    for (auto& id : unlocked) s.achievements.insert(id.get<std::string>());
  } catch (const std::exception& e) {
    Log::Error(Str("game service: ", s.path, " is not readable (", e.what(), "); starting with no scores"));
    // A bad entry can throw after earlier ones were taken in, for example a non-string achievement
    // after all scores were read, so both containers are emptied.
    s.best.clear();
    s.achievements.clear();
  }
}

// Writes both containers whole, so Load must have run first: it sets the path, and without it the
// stored entries would be overwritten by empty ones.
void Store() {
  State& s = S();
  nlohmann::json doc;
  doc["leaderboards"] = nlohmann::json::object();
  for (auto& [id, score] : s.best) doc["leaderboards"][id] = score;
  doc["achievements"] = nlohmann::json::array();
  for (auto& id : s.achievements) doc["achievements"].push_back(id);
  // Written beside and renamed over, so a crash never leaves half a file.
  std::string tmp = s.path + ".tmp";
  {
    // The enclosing block closes the stream before the rename, so buffered text is flushed to the
    // temporary file first.
    std::ofstream out(tmp, std::ios::trunc);
    out << doc.dump(2) << "\n";
    // Also catches a file that could not be opened, since the stream is then already failed.
    // Returning here leaves the previous file in place.
    if (!out) {
      Log::Error(Str("game service: cannot write ", tmp));
      return;
    }
  }
  std::error_code ec;
  // The error_code form reports a failure instead of throwing; the data in memory stays as it is.
  std::filesystem::rename(tmp, s.path, ec);
  if (ec) Log::Error(Str("game service: cannot replace ", s.path, ": ", ec.message()));
}

bool RequireSignIn(const char* what) {
  if (S().signedIn) return true;
  Log::Info(Str("game service: ", what, " ignored, no player signed in"));
  return false;
}

void Present(const std::string& what, const std::string& logLine) {
  if (S().presenter) {
    S().presenter(what);
  } else {
    Log::Info(logLine);
  }
}

}  // namespace

// ---- sign-in ------------------------------------------------------------------------------

void GameService::SignIn() {
  SignInOutcome outcome = S().outcome;
  if (outcome == SignInOutcome::NeverAnswer) {
    Log::Info("game service: sign-in started (set to never answer)");
    return;
  }
  bool ok = outcome == SignInOutcome::Succeed;
  Answer([ok] {
    // A failed attempt does not sign out a player who is already in: true || false stays true,
    // though the event still reports false. The flag is set first so handlers see the new state.
    S().signedIn = S().signedIn || ok;
    Log::Info(ok ? "game service: player signed in" : "game service: sign-in failed");
    OnSignInResult.Raise(ok);
  });
}

bool GameService::IsSignedIn() { return S().signedIn; }

void GameService::SimulateDisconnect() {
  // Takes effect at once, while the event follows from the queue.
  S().signedIn = false;
  Answer([] {
    Log::Info("game service: player disconnected");
    OnPlayerDisconnected.Raise();
  });
}

// ---- leaderboards and achievements ---------------------------------------------------------

void GameService::ReportScore(int64_t score, const std::string& leaderboardId) {
  if (!RequireSignIn("score report")) return;
  Load();
  auto it = S().best.find(leaderboardId);
  // With a best of 500, a report of 500 or 400 stops here and 501 is stored. A board without an
  // entry takes any first score, even 0 or a negative one.
  if (it != S().best.end() && it->second >= score) return;
  S().best[leaderboardId] = score;
  Store();
}

void GameService::LoadPlayerCenteredScores(const std::string& leaderboardId, LeaderboardTimeScope /*scope*/,
                                           LeaderboardCollection /*collection*/, int maxResults) {
  // One local player: every scope and collection hold the same single score.
  LeaderboardScores result;
  result.leaderboardId = leaderboardId;
  result.succeeded = S().signedIn;
  // Any non-empty id counts as a board while signed in; one without a score just leaves
  // playerScore empty.
  result.hasLeaderboard = S().signedIn && !leaderboardId.empty();
  if (result.hasLeaderboard && maxResults > 0) {
    Load();
    auto it = S().best.find(leaderboardId);
    if (it != S().best.end()) result.playerScore = it->second;
  }
  // The result is a copy made at the time of the request, so a score reported before the answer
  // arrives is not in it.
  Answer([result] { OnScoresLoaded.Raise(result); });
}

void GameService::UnlockAchievement(const std::string& achievementId) {
  if (!RequireSignIn("achievement unlock")) return;
  Load();
  // second is false when the id was already there, which avoids another log line and file write.
  if (S().achievements.insert(achievementId).second) {
    Log::Info(Str("game service: achievement unlocked: ", achievementId));
    Store();
  }
}

void GameService::ShowLeaderboard(const std::string& leaderboardId) {
  Load();
  std::string line = "game service: leaderboard";
  if (leaderboardId.empty()) {
    line += "s:";
    // Boards come out in id order: a with 10 and b with 7 give "leaderboards: a=10 b=7".
    for (auto& [id, score] : S().best) line += Str(" ", id, "=", score);
    if (S().best.empty()) line += " (none)";
  } else {
    auto it = S().best.find(leaderboardId);
    line += it == S().best.end() ? Str(" ", leaderboardId, ": no score yet")
                                 : Str(" ", leaderboardId, ": best ", it->second);
  }
  Present("leaderboard:" + leaderboardId, line);
}

void GameService::ShowAchievements() {
  Load();
  std::string line = Str("game service: achievements unlocked: ", S().achievements.size());
  for (auto& id : S().achievements) line += " " + id;
  Present("achievements", line);
}

void GameService::CheckPackageInstalled(const std::string& packageId) {
  Answer([packageId] { OnPackageChecked.Raise(packageId, false); });
}

// ---- local data --------------------------------------------------------------------------

std::optional<int64_t> GameService::BestScore(const std::string& leaderboardId) {
  Load();
  auto it = S().best.find(leaderboardId);
  if (it == S().best.end()) return std::nullopt;
  return it->second;
}

bool GameService::IsAchievementUnlocked(const std::string& achievementId) {
  Load();
  return S().achievements.count(achievementId) > 0;
}

// Built afresh rather than taken from State, whose path is empty until Load has run.
std::string GameService::StorePath() { return engine::Platform::DataFolder() + kFileName; }

// ---- scripting -----------------------------------------------------------------------------

void GameService::SetSignInOutcome(SignInOutcome outcome) { S().outcome = outcome; }
void GameService::SetAnswerThread(AnswerThread thread) { S().answerThread = thread; }
void GameService::SetScreenPresenter(std::function<void(const std::string&)> presenter) {
  S().presenter = std::move(presenter);
}

void GameService::WaitForWorkers() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(g_workerMutex);
    // Taking the list under the lock and joining outside it lets Answer add threads meanwhile, and
    // leaves none behind to be joined twice.
    workers.swap(g_workers.list);
  }
  for (auto& t : workers) t.join();
}

void GameService::Reset() {
  // Joined first so that no worker posts an answer after the reset. Answers already queued stay
  // there; MainThread::Clear drops those.
  WaitForWorkers();
  S() = State{};
}

}  // namespace sdk
