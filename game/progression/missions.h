// Gameplay missions: small goals handed out in groups of three. Finishing every mission of the
// current group moves the player to the next group and raises the permanent score multiplier.
// One component on the play scene's "GameSingleton"; the progress reports are static and act on
// the live instance (without one they do nothing, so race code runs in tests without missions).
// The mission list is read from the main term source: each term whose description is
// "KEY,AMOUNT" is a mission, in the source's order. Completions are stored as "Mission" + index;
// the group and the multiplier are not stored but rebuilt from those flags after every start.
// Depends on game/core (stored data, catalogue, terms), game/race, game/track, game/screens.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class LanguageSource;

class Missions : public engine::Component {
 public:
  // ---- mission keys
  // One run: counted in oneRaceMissionsProgress, zeroed at run start and at every group
  // completion, tested only while a run is in progress.
  static inline const std::string distKey = "DISTANCE";
  static inline const std::string coinsKey = "COIN";
  static inline const std::string billsKey = "BILL";
  static inline const std::string policeHitsKey = "POLICE_HIT";
  static inline const std::string saveMeKey = "SAVE_ME";
  static inline const std::string rampKey = "RAMP";
  // One action: some unlocked car has the upgrade level (tested outside a run), or the selected
  // car has the catalogue index (tested in a run).
  static inline const std::string nitroKey = "NITRO";
  static inline const std::string shieldKey = "SHIELD";
  static inline const std::string multScoreKey = "MULT_SCORE";
  static inline const std::string useCarKey = "USE_CAR";
  // Totals over runs: stored under the same keys, tested always, back to 0 when a mission with
  // the key completes.
  static inline const std::string totalDistKey = "TOTAL_DISTANCE";
  static inline const std::string totalPoliceHitsKey = "TOTAL_POLICE_HIT";
  static inline const std::string totalFullMultiplysKey = "USE_FULLMULTIPLY";
  static inline const std::string totalMagicBoxKey = "USE_MAGIC_BOX";
  static inline const std::string totalImpulsesKey = "USE_IMPULSE";
  static inline const std::string totalShieldsKey = "USE_SHIELD";

  // One imported mission. `term` is the id of the term it was read from (its text).
  struct MissionData {
    std::string key;
    int amount = 0;
    std::string term;
  };

  // ---- state
  // Doubles: a float total stops growing once it passes 2^24 and a frame's gain is below 1.
  std::map<std::string, double> missionsProgress;        // the six totals; loaded at creation
  std::map<std::string, double> oneRaceMissionsProgress;  // the six one-run counters
  std::vector<std::string> oneActionMissions;
  std::vector<MissionData> missions;  // position = mission index of "Mission" + index
  int nMissionsInGroup = 3;
  int maxMissionGroup = 0;            // complete groups; missions after the last are never active
  std::shared_ptr<LanguageSource> source;
  // The current group and the multiplier (1 + groups done) live for the scene: reset when the
  // holder is made, rebuilt by the per-frame check from the stored flags.
  static inline int missionGroup = 0;
  static inline int missionGroupRace = 0;  // the group at the start of the current run
  static inline int scoreMultiply = 1;     // the permanent score multiplier (player level)

  engine::Event<> OnMissionGroupCompleted;
  engine::Event<int> OnMissionCompleted;  // mission index; raised every check while it is done

  static Missions* instance;
  static Missions* Instance() { return instance; }

  // ---- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- progress reports (no-ops without a mission holder)
  static void AddDistance(float distance);  // every score gain, after multipliers
  static void AddCoins(float coins);
  static void AddBills(float bills);
  static void OnPoliceHit();
  static void OnPlayerUsesSaveMe();
  static void OnPlayerJumpsRamp();
  // The shop reports these only while IsMissionKeyActive(key) holds.
  static void OnPlayerUsesFullMultiply();
  static void OnPlayerUsesImpulse();
  static void OnPlayerUsesShield();
  static void OnPlayerGetsMagicBox();
  static void ResetMissionAttributes();  // zeroes the one-run counters (run start)

  // ---- import and checks
  // Reads the mission list from the source's terms; a malformed mission term is skipped with one
  // warning naming it. Sets maxMissionGroup.
  void ImportMissions(const std::shared_ptr<LanguageSource>& languageSource);
  // The per-frame check of the current group (only once the street is loaded and no tutorial
  // is pending). A mission completed in this check completes its group at the next one.
  void CheckMissions();
  void StartMissionAttributes();  // reloads the totals from the store, zeroes the one-run counters
  void ResetMissions();           // group 0, every mission stored as not done (no flush)

  // ---- queries
  bool IsMissionKeyActive(const std::string& key) const;
  int GetMissionProgress(int missionIndex) const;  // truncated toward zero
  int GetMissionObjective(int missionIndex) const;
  bool IsMissionDone(int missionIndex) const;
  bool IsOneRaceMission(int missionIndex) const;    // true before import
  bool IsOneActionMission(int missionIndex) const;  // true before import
  float GetMultipleRacesMissionProgress(const std::string& missionKey) const;
  int PoliceHits() const;
  int TotalMagicBoxesObtained() const;
  int GetMissionGroup() const { return missionGroup; }
  int GetFirstMissionInGroup() const { return missionGroup * nMissionsInGroup; }
  int GetNumMissionsInGroup() const { return nMissionsInGroup; }
  bool AllMissionsDone() const { return missionGroup >= maxMissionGroup; }
  int GetScoreMultiplyReward() const { return scoreMultiply; }
  void SetMissionGroupRace(int n) { missionGroupRace = n; }
  int GetMissionGroupRace() const { return missionGroupRace; }
  // The id of the term mission `numMission` was read from ("" for no such mission).
  const std::string& GetKey(int numMission) const;
  // The term source in use; before the first frame, the first registered source (kept).
  LanguageSource* GetLanguageSource();

 private:
  void CheckMission(int index, bool inRun);
  void CompleteMultiRaceMission(int index, double& total);
  void GroupCompleted();
  static void Add(std::map<std::string, double>& counters, const std::string& key, double amount);

  // True from import until a check first meets an open mission: the groups finished in earlier
  // sessions are rebuilt without announcing them again.
  bool rebuilding_ = true;
};

}  // namespace game
