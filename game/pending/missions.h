/*
 * Counts mission events by name and drops their amounts, while the police total is read from
 * GameData.
 */
#pragma once
#include "game/core/game_data.h"
#include "game/pending/pending_calls.h"
namespace game {
class Missions {
 public:
  // Inline statics need no definition in a .cpp file, and every includer shares the same value.
  static inline int scoreMultiply = 1;
  static inline int missionGroup = 0;
  static inline int missionGroupRace = 0;
  static void AddDistance(float) { PendingCall("Missions.AddDistance"); }
  static void AddCoins(float) { PendingCall("Missions.AddCoins"); }
  static void AddBills(int) { PendingCall("Missions.AddBills"); }
  static void ResetMissionAttributes() { PendingCall("Missions.ResetMissionAttributes"); }
  static void OnPlayerUsesSaveMe() { PendingCall("Missions.OnPlayerUsesSaveMe"); }
  static void OnPoliceHit() { PendingCall("Missions.OnPoliceHit"); }
  // OnPoliceHit does not change this result, which comes from the stored total.
  static int PoliceHits() { return GameData::LoadTotalPoliceHits(); }
  static void OnPlayerJumpsRamp() { PendingCall("Missions.OnPlayerJumpsRamp"); }
};
}  // namespace game
