// Vellox::Bridge: the one static facade between the game and the phone's native services
// (game service, native dialogs, mail, sharing, URL opening, installed-app checks, immersive
// mode) and the game's analytics hooks. On the desktop it sits on the stand-ins in sdk/.
// Every callback reaches the game on the main thread.
// The analytics hooks send nothing; they keep what they were given (AnalyticsLog) for tests
// and the run summary.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace game::Vellox {

// An achievement of the game service and whether the player has it.
class AchievementInfo {
 public:
  AchievementInfo(std::string id, bool obtained) : id(std::move(id)), obtained(obtained) {}
  const std::string& Id() const { return id; }
  bool Obtained() const { return obtained; }
  void SetObtained(bool value) { obtained = value; }

  std::string id;
  bool obtained = false;
};

// What one analytics hook call was given.
struct AnalyticsRecord {
  enum class Kind { Event, Screen };
  Kind kind = Kind::Event;
  std::string category;  // the screen title for a Screen record
  std::string action;
  std::string label;
  bool hasValue = false;
  int value = 0;
};

class Bridge {
 public:
  enum class BannerPosition { TOP = 0, BOT = 1 };

  // ---- plug-in event ids
  static constexpr const char* GAME_CENTER_PLAYER_AUTHENTICATED = "GAME_CENTER_PLAYER_AUTHENTICATED";
  static constexpr const char* GAME_CENTER_LEADERBOARD_SCORE_LOADED = "GAME_CENTER_LEADERBOARD_SCORE_LOADED";
  static constexpr const char* PLAYER_DISCONNECTED = "PLAYER_DISCONNECTED";
  static constexpr const char* PACKAGE_INSTALLED = "PACKAGE_INSTALLED";
  static constexpr const char* LOCAL_NOTIFICATION_RECEIVED = "LOCAL_NOTIFICATION_RECEIVED";
  static constexpr const char* GAME_CENTER_ACHIEVEMENTS_LOADED = "GAME_CENTER_ACHIEVEMENTS_LOADED";
  static constexpr const char* APPLICATION_DID_BECOME_ACTIVE = "APPLICATION_DID_BECOME_ACTIVE";
  static constexpr const char* APPLICATION_DID_ENTER_BACKGROUND = "APPLICATION_DID_ENTER_BACKGROUND";
  static constexpr const char* APPLICATION_WILL_RESIGN_ACTIVE = "APPLICATION_WILL_RESIGN_ACTIVE";
  static constexpr const char* DEVICE_TOKEN_RECEIVED = "DEVICE_TOKEN_RECEIVED";
  static constexpr const char* REMOTE_NOTIFICATION_RECEIVED = "REMOTE_NOTIFICATION_RECEIVED";

  // ---- callbacks (raised on the main thread; raising one with no handler does nothing)
  static engine::Event<bool> OnGameCenterAuth;      // sign-in succeeded
  static engine::Event<bool, int> OnScoreLoaded;    // succeeded, score (low 32 bits)
  static engine::Event<> OnPlayerDisconnected;
  static engine::Event<std::string, bool> OnPackageInstalled;  // package, installed
  static engine::Event<std::vector<AchievementInfo>> OnAchievementsLoaded;  // nothing raises it
  static engine::Event<> OnApplicationDidBecomeActive;                      // nothing raises these
  static engine::Event<> OnApplicationDidEnterBackground;
  static engine::Event<> OnApplicationWillResignActive;
  static engine::Event<> OnProductViewDismissed;
  static engine::Event<int> OnLocalNotificationReceived;
  static engine::Event<std::vector<uint8_t>, std::string> OnTokenReceived;

  // ---- listeners: each call subscribes once more, so an id added twice raises twice
  static void addEventListener(const std::string& id);
  static void removeEventListener(const std::string& eventID);

  // ---- game service
  static void initGameCenterManager();  // sign-in; the result arrives later as OnGameCenterAuth
  static void loadCurrentPlayerScore(const std::string& leaderboardId);
  static void reportScore(int64_t score, const std::string& leaderboardId);
  static void showLeaderboard(const std::string& leaderboardId);
  static void showLeaderboards();
  static void ShowAchievements();
  static void UnlockAchievement(const std::string& id);
  static void LoadAchievements() {}
  static void RegisterAchievement(const std::string& /*id*/) {}
  static void ResetAchievements() {}
  static bool IsPlayerConnected();

  // ---- device and system
  static void CheckIsPackageInstalled(const std::string& packageId);
  static void showMessage(const std::string& title, const std::string& message);
  // Whether the page or the mail program was handed over (false: refused or no handler).
  static bool openUrl(const std::string& url);
  static bool viewStoreProduct(const std::string& id);
  static bool sendMail(const std::string& subject, const std::string& email);
  static void startShareIntent(const std::string& caption, const std::string& message);
  static void EnableImmersiveMode();
  static void showAppRating() {}
  static void RegisterForRemoteNotifications() {}
  static void suscribeToListeners() {}
  static void sendPendingEvents() {}

  // ---- analytics hooks (send nothing; recorded). Extra dimension lists are always null.
  static void logEventGoogleAnalytics(const std::string& eventCategory, const std::string& eventAction,
                                      const std::string& eventLabel,
                                      const std::vector<std::string>* extraCustomDimensions = nullptr);
  static void logEventGoogleAnalytics(const std::string& eventCategory, const std::string& eventAction,
                                      const std::vector<std::string>* extraCustomDimensions);
  static void logEventGoogleAnalytics(const std::string& eventCategory, const std::string& eventAction,
                                      const std::string& eventLabel, int eventValue,
                                      const std::vector<std::string>* extraCustomDimensions = nullptr);
  static void logScreenGoogleAnalytics(const std::string& title,
                                       const std::vector<std::string>* extraCustomDimensions = nullptr);
  static void startSessionGoogleAnalytics() {}
  static void StopSessionGoogleAnalytics() {}

  // The newest kAnalyticsLogSize records, oldest first, and how many were made in all.
  static constexpr size_t kAnalyticsLogSize = 4096;
  static const std::deque<AnalyticsRecord>& AnalyticsLog();
  static int64_t AnalyticsCount();
  static void ClearAnalyticsLog();

  // ---- platform facts
  static bool isiOSOrAndroid();
  static bool isEditor();  // never: this build is the game itself
  static bool isiOSOrAndroidOrEditor() { return isiOSOrAndroid() || isEditor(); }
  static std::string UserId() { return ""; }
  // Whole seconds / milliseconds since 1970-01-01 00:00:00 UTC, rounded down.
  static double secondsFromUnixStartUntillNow();
  static double milisecondsFromUnixStartUntillNow();

  // Drops every listener subscription and the analytics log (tests).
  static void ResetForTests();
};

}  // namespace game::Vellox
