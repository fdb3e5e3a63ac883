/*
 * Holds the application's identity strings and achievement tables, and detects the first start
 * after a version change. The check compares the stored version with the running one, and stays
 * true until UpdateToNewVersion stores the running one.
 */
#pragma once
#include <string>
#include <vector>
#include "engine/platform/platform.h"
#include "game/core/game_data.h"
#include "game/pending/pending_calls.h"
namespace game {
// The application identity (the Android variants are the ones read).
class AppEventHandlerData {
 public:
  static AppEventHandlerData* Instance() { static AppEventHandlerData s; return &s; }
  std::string bundleVersionAndroid = engine::Platform::AppVersion();
  std::string bundleIdAndroid = "com.example.getawayrun";
  std::string gameNameAndroid = "Getaway Run";
  std::string leaderboardIdAndroid = "getaway_run_highscore";
};
class AppEventHandler {
 public:
  static AppEventHandler* Instance() { static AppEventHandler s; return &s; }
  bool IsPlayerGameCenterAuthenticated = false;
  bool isPlayerConnectedGooglePlay = false;
  // Runs parallel to AchievementPoints: entry i here belongs to threshold i there, so "ach_10000"
  // pairs with 10000. Change both together.
  std::vector<std::string> Achievements{"ach_2500", "ach_10000", "ach_100000", "ach_1000000", "ach_2000000"};
  std::vector<int> AchievementPoints{2500, 10000, 100000, 1000000, 2000000};
  void UpdateAddRaces() { PendingCall("AppEventHandler.UpdateAddRaces"); }
  void NotifyAdShown() { PendingCall("AppEventHandler.NotifyAdShown"); }
  // First start after an update: a stored version that differs from the running one.
  static bool FirstTimeNewVersion() {
    std::string stored = GameData::LoadBundleVersion();
    // An empty stored version means none was saved, which is not an update. Only inequality is
    // tested, so going back to an older version counts too.
    return !stored.empty() && stored != AppEventHandlerData::Instance()->bundleVersionAndroid;
  }
  static void UpdateToNewVersion() { GameData::SaveBundleVersion(AppEventHandlerData::Instance()->bundleVersionAndroid); }
};
}  // namespace game
