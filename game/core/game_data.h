// GameData: the player's progress, settings and counters, kept in the engine's preference
// store (PreferenceStore::Main()). Every value is read from the store when asked; setters
// change the store in memory only, except the few noted as flushing. SaveToDisk flushes.
// Encodings: integers; flags as "True"/"False" (read in any case); plain texts; tick times
// (100-ns ticks since 0001-01-01) as decimal strings.
// A stored value that does not parse (or overflows) reads as the key's default and is
// logged once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"

namespace game {

class GameData {
 public:
  // ---- memory only (never stored)
  static bool showingLeaderboard;  // the player agreed to sign in to see the leaderboard
  static void SaveShowingLeaderboard(bool showing) { showingLeaderboard = showing; }
  static bool LoadShowingLeaderboard() { return showingLeaderboard; }
  // Raised by SaveRace after a new high score.
  static engine::Event<> OnNewHighScoreAchieved;
  // The leaderboard SaveRace reports to; the app-event hub sets it from the app identity.
  static std::string leaderboardId;
  // Multi-race mission totals by key, set by the mission holder while it exists (empty: no
  // mission holder, SaveMissionsAttributes does nothing).
  static std::function<float(const std::string& key)> missionProgressSource;

  // ---- flushing and the end of a run
  static void SaveToDisk();
  // Adds the run's coins and bills (GameAttribute::gameAttribute) to the balances, stores the
  // mission totals and a new high score. Does not flush; the caller does.
  static void SaveRace();
  static void SaveMissionsAttributes();

  // ---- first-time use ("IsFirstTimeUse": absent, 1 while it lasts, 0 after)
  static bool IsFirstLoad();
  static bool IsFirstTimeUse();
  static bool IsFirstLaunch();
  static void DisableFirstTimeUseBehaviourIfNecessary();

  // ---- tutorial and first play
  static void SaveTutorial(bool isEnabled);
  static bool LoadTutorial();  // default true
  static void SaveFirstPlay(bool isFirstTime);
  static bool LoadFirstPlay();  // default true

  // ---- balances and score
  static void SaveCoin(int coins);
  static int LoadCoin();
  static void SaveBill(int bills);
  static int LoadBill();
  static void SaveHighScore(int score);
  static int LoadHighScore();

  // ---- per-vehicle upgrade levels (catalogue index)
  static void SaveNitroLevel(int level, int nplayer);
  static int LoadNitroLevel(int nplayer);
  static void SaveShieldLevel(int level, int nplayer);
  static int LoadShieldLevel(int nplayer);
  static void SaveMultScoreLevel(int level, int nplayer);
  static int LoadMultScoreLevel(int nplayer);

  // ---- consumables owned
  static void SaveShields(int owned);
  static int LoadShields();
  static void SaveImpulses(int owned);
  static int LoadImpulses();
  static void SaveFullMultiplys(int owned);
  static int LoadFullMultiplys();

  // ---- settings and selections
  static void SaveSound(bool isEnabled);
  static bool LoadSound();  // default true
  static void SaveSelectPlayer(int ind);
  static int LoadSelectPlayer();  // the stored value, not checked against the catalogue
  static void SaveSelectSkin(int ind);
  static int LoadSelectSkin();

  // ---- unlocks
  static void SaveUnlockCar(bool isEnabled, int i);
  static bool LoadUnlockCar(int i);
  static void SaveUnlockSkin(bool isEnabled, int i);
  static bool LoadUnlockSkin(int i);
  static void SaveUnlockCarBox(bool isEnabled, int i);
  static bool LoadUnlockCarBox(int i);
  static void SaveUnlockSkinBox(bool isEnabled, int i);
  static bool LoadUnlockSkinBox(int i);

  // ---- revive and game service
  static void SaveUsedSaveMe(bool used);
  static bool LoadUsedSaveMe();
  static void SavePlayerConnected(bool connected);
  static bool LoadPlayerConnected();
  static void SavePlayerConnectionAttemps(int attempts);
  static int LoadPlayerConnectionAttemps();
  static void SavePlayerAchievements(int achievements);
  static int LoadPlayerAchievements();

  // ---- missions
  static void SaveMissionDone(int numMission, bool done);
  static bool LoadMissionDone(int numMission);  // true only for a stored 1
  static void SaveTotalDistance(int total);
  static int LoadTotalDistance();
  static void SaveTotalPoliceHits(int total);
  static int LoadTotalPoliceHits();
  static void SaveTotalFullMultiplys(int total);
  static int LoadTotalFullMultiplys();
  static void SaveTotalImpulses(int total);
  static int LoadTotalImpulses();
  static void SaveTotalShields(int total);
  static int LoadTotalShields();
  static void SaveTotalMagicBoxes(int total);
  static int LoadTotalMagicBoxes();
  // Stores `progress` under one of the six multi-race keys; any other key is refused (logged).
  static void SaveMultipleRacesMissionProgress(const std::string& missionKey, int progress);

  // ---- application version
  static void SaveBundleVersion(const std::string& version);
  static std::string LoadBundleVersion();

  // ---- daily mission (deadlines in local-time ticks, given by their owner)
  static void SaveTimeDailyMission(int64_t time);
  static int64_t LoadTimeDailyMission();  // -1 when unset
  static void SaveDailyMissionReward(int i);
  static int LoadDailyMissionReward();
  static void SaveDailyMissionRewardDone(bool isDone);
  static bool LoadDailyMissionRewardDone();
  static void SaveDailyMissionSymbol1(const std::string& symbol);
  static void SaveDailyMissionSymbol2(const std::string& symbol);
  static void SaveDailyMissionSymbol3(const std::string& symbol);
  static void SaveDailyMissionSymbol4(const std::string& symbol);
  static std::string LoadDailyMissionSymbol1();  // default "0"
  static std::string LoadDailyMissionSymbol2();
  static std::string LoadDailyMissionSymbol3();
  static std::string LoadDailyMissionSymbol4();
  static void SaveDailyMissionSymbolDone1(bool isDone);
  static void SaveDailyMissionSymbolDone2(bool isDone);
  static void SaveDailyMissionSymbolDone3(bool isDone);
  static void SaveDailyMissionSymbolDone4(bool isDone);
  static bool LoadDailyMissionSymbolDone1();
  static bool LoadDailyMissionSymbolDone2();
  static bool LoadDailyMissionSymbolDone3();
  static bool LoadDailyMissionSymbolDone4();

  // ---- weekly collect mission
  static void SaveCollectMission(int i);
  static int LoadCollectMission();
  static void SaveCollectAmount(int i);  // flushes
  static int LoadCollectAmount();
  static void SaveTimeCollectMission(int64_t time);
  static int64_t LoadTimeCollectMission();  // -1 when unset
  static void SaveCollectMissionRewardDone(bool isDone);
  static bool LoadCollectMissionRewardDone();
  // Key "CollectMission" + (missionIndex + 1) + "Succeed".
  static void SaveCollectMissionSucceed(int missionIndex, bool isDone);
  static bool LoadCollectMissionSucceed(int missionIndex);

  // ---- social rewards (network name + "Button")
  static void SocialNetworkRewardClaimed(const std::string& socialNetworkName, bool enabled);
  static bool IsSocialNetworkRewardClaimed(const std::string& socialNetworkName);

  // ---- free mystery safe (UTC ticks)
  static void SaveFreeBoxCount(int i);
  static int LoadFreeBoxCount();
  static void SaveFreeBoxUsedTime();  // now
  static int64_t LoadFreeBoxUsedTime();  // 0 when unset
  static void SaveFreeBoxResetTime();  // now
  static int64_t LoadFreeBoxResetTime();  // 0 when unset

  // ---- records and spares
  static void OnRecordAchieved();  // adds 1 to "Records" and flushes
  static int RecordsDone();
  // A random id of this installation (36-character lower-case GUID), made and stored
  // (without a flush) on first use.
  static std::string UserId();
  static void SaveNumReward(int nreward);
  static int LoadNumReward();
  static void SaveTimeDailyReward();  // now (UTC)
  static int64_t LoadTimeDailyReward();  // -1 when unset
  static void SaveTimeCrossPromotion();  // now (UTC)
  static int64_t LoadTimeCrossPromotion();  // -1 when unset

  // ---- encodings (shared with the tests)
  static std::string FlagText(bool value) { return value ? "True" : "False"; }
  static std::string TicksText(int64_t ticks) { return std::to_string(ticks); }
};

}  // namespace game
