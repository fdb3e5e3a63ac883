// AppEventHandler: ties the game to the application's life cycle and to the game service.
// It signs the player in (with a limit on automatic attempts while never signed in), then
// reconciles the leaderboard with the stored high score and unlocks the score achievements
// earned so far; it saves and suspends a run when the application goes to the background and
// resumes it on return; the back key pauses and asks whether to quit.
// On the desktop, a window that loses focus or is minimised is in the background.
// AppEventHandlerData: the application's identity, read from the asset "AppEventHandlerData.json".
#pragma once

#include <array>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class AppEventHandlerData {
 public:
  // Loaded from the assets on first use; the defaults stand when the asset is missing or bad.
  static AppEventHandlerData* Instance();
  // Reads the identity from a JSON file; false (values unchanged) when unreadable.
  bool Load(const std::string& path);

  std::string bundleVersionAndroid = "1.0.0";
  int bundleVersionCodeAndroid = 0;
  std::string bundleIdAndroid;
  std::string gameNameAndroid;
  std::string companyNameAndroid;
  std::string leaderboardIdAndroid;
};

class AppEventHandler : public engine::Component {
 public:
  using ApplicationDidBecameActive = engine::Event<>;

  static AppEventHandler* instance;
  // The live instance, made on first use when no scene holds one.
  static AppEventHandler* Instance();
  AppEventHandlerData* appData = nullptr;

  static inline const std::array<std::string, 5> Achievements{
      "achievement_slow_robber", "achievement_regular_robber", "achievement_fast_robber",
      "achievement_faster_robber", "achievement_the_fastest_robber"};
  static inline const std::array<int, 5> AchievementPoints{2500, 10000, 100000, 1000000, 2000000};
  static inline int addRaces = 1;
  static inline int RacesBetweenAds = 2;

  bool isiOSorAndroid = false;
  bool isPlayerConnectedGooglePlay = false;  // a sign-in succeeded since the application started
  int maxConnectionAttemps = 3;
  ApplicationDidBecameActive OnApplicationDidBecameActive;
  bool anuncio = false;
  static inline float totalTime = 0;

  static bool IsPlayerGameCenterAuthenticated();
  static bool FirstTimeNewVersion();
  static void UpdateToNewVersion();
  static void UpdateAddRaces() { ++addRaces; }
  static void RasetAddRaces() { addRaces = 1; }
  static int GetAddRaces() { return addRaces; }
  static void ResetAdvertisingTimer() { totalTime = 0; }
  void NotifyAdShown() { anuncio = false; }

  // ---- game-service results
  void OnGameCenterAuth(bool resultIsSucceeded);
  void OnScoreLoaded(bool resultIsSucceeded, int loadedScore);
  void OnPlayerDisconnected();

  // ---- life cycle
  void ApplicationPaused();   // to the background
  void ApplicationResumed();  // back to the foreground
  bool InBackground() const { return background_; }
  // The back key: pause a run, then the quit dialog.
  void OnBackKey();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void UpdateBackground();
  engine::Routine AdReadyLater();

  bool focused_ = true;
  bool minimised_ = false;
  bool background_ = false;
  bool subscribed_ = false;
};

}  // namespace game
