#pragma once
#include <set>
#include <string>
#include "game/pending/pending_calls.h"
namespace game {
// The daily mission and the weekly collect sequence (not built yet). Tests set the fields.
class DailyMission {
 public:
  static inline std::set<std::string> symbols{"1", "2", "3"};  // symbols of today's mission
  static inline std::set<std::string> completed;
  static inline bool exeededTime = false;
  static void CompleteSymbol(const std::string& symbol) {
    completed.insert(symbol);
    PendingCall("DailyMission.CompleteSymbol");
  }
  static bool IsSymbolInMission(const std::string& symbol) { return symbols.count(symbol) > 0; }
  static bool IsSymbolCompleted(const std::string& symbol) { return completed.count(symbol) > 0; }
  static bool ExeededTimeDailyMission() { return exeededTime; }
};
class CollectMission {
 public:
  static inline int currentAmount = 0;
  static inline int missionAmount = 10;
  static void Collect() {
    ++currentAmount;
    PendingCall("CollectMission.Collect");
  }
  static int GetMissionAmount() { return missionAmount; }
};
}  // namespace game
