// Stand-in for the phone's game service: sign-in, one local leaderboard per id and
// achievements, kept as JSON in the data folder ("game_service.json"). Results arrive on a
// later frame through the events below, always on the main thread (see main_thread.h).
// Scriptable from tests: the sign-in outcome, and whether answers come from a worker thread.
// Depends on engine/core, engine/platform (data folder) and nlohmann-json.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"

namespace sdk {

enum class SignInOutcome { Succeed, Fail, NeverAnswer };
// Where an answer is produced before it is handed to the main thread.
enum class AnswerThread { Main, Worker };

enum class LeaderboardTimeScope { AllTime, Week, Today };
enum class LeaderboardCollection { Global, Friends };

// Answer to LoadPlayerCenteredScores.
struct LeaderboardScores {
  bool succeeded = false;
  bool hasLeaderboard = false;  // false: the request found no such board (or no service)
  std::string leaderboardId;
  std::optional<int64_t> playerScore;  // the signed-in player's best, when there is one
};

class GameService {
 public:
  // ---- events (raised on the main thread, on a frame after the call that caused them)
  static engine::Event<bool> OnSignInResult;  // succeeded
  static engine::Event<LeaderboardScores> OnScoresLoaded;
  static engine::Event<> OnPlayerDisconnected;
  static engine::Event<std::string, bool> OnPackageChecked;  // package id, installed

  // ---- sign-in
  static void SignIn();
  static bool IsSignedIn();

  // ---- leaderboards and achievements (dropped with a log line while signed out)
  static void ReportScore(int64_t score, const std::string& leaderboardId);
  static void LoadPlayerCenteredScores(const std::string& leaderboardId, LeaderboardTimeScope scope,
                                       LeaderboardCollection collection, int maxResults);
  static void UnlockAchievement(const std::string& achievementId);
  static void ShowLeaderboard(const std::string& leaderboardId);  // empty id: every board
  static void ShowAchievements();

  // ---- device queries
  // Answers on a later frame through OnPackageChecked; nothing is ever installed here.
  static void CheckPackageInstalled(const std::string& packageId);

  // ---- the local data (read from the file on first use)
  static std::optional<int64_t> BestScore(const std::string& leaderboardId);
  static bool IsAchievementUnlocked(const std::string& achievementId);
  static std::string StorePath();

  // ---- scripting (tests, the autopilot)
  static void SetSignInOutcome(SignInOutcome outcome);  // default Succeed
  static void SetAnswerThread(AnswerThread thread);     // default Main
  // The service drops the player: signed out, OnPlayerDisconnected on a later frame.
  static void SimulateDisconnect();
  // A screen that shows the service's own panels; receives "leaderboard:<id>" or
  // "achievements". Unset: the request is written to the log.
  static void SetScreenPresenter(std::function<void(const std::string&)> presenter);
  // Joins worker threads started for answers (their answers are then queued).
  static void WaitForWorkers();
  // Signed out, settings back to defaults, the file forgotten (read again on next use).
  static void Reset();
};

}  // namespace sdk
