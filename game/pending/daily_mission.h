#pragma once
#include <set>
#include <string>
#include <vector>
#include "game/pending/pending_calls.h"
#include "game/screens/gui_controller.h"
namespace game {
// The daily mission and the weekly collect sequence (not built yet). Tests set the fields.
// GiveReward opens the reward panel, as the real classes do.
class DailyMission {
 public:
  static inline std::set<std::string> symbols{"1", "2", "3"};  // symbols of today's mission
  static inline std::set<std::string> completed;
  static inline bool exeededTime = false;
  static inline bool missionDone = false, rewardDone = false;
  static inline std::string symbol1 = "1", symbol2 = "2", symbol3 = "3", symbol4 = "4";
  static inline bool symbolDone1 = false, symbolDone2 = false, symbolDone3 = false, symbolDone4 = false;
  static inline std::vector<int> rewards{100, 200, 300, 500, 800, 1200, 0};  // coins by day; the last is a safe
  static inline std::string spriteRewardName1 = "coin", spriteRewardName2 = "box";
  // Today's reward, which the reward panel shows (a safe opens the panel as a safe instead).
  enum class RewardType { Coin = 0, Box = 1, Bill = 2 };
  struct Reward {
    RewardType item = RewardType::Coin;
    int amount = 0;
  };
  static inline Reward currentReward{RewardType::Coin, 100};
  static void CompleteSymbol(const std::string& symbol) {
    completed.insert(symbol);
    PendingCall("DailyMission.CompleteSymbol");
  }
  static bool IsSymbolInMission(const std::string& symbol) { return symbols.count(symbol) > 0; }
  static bool IsSymbolCompleted(const std::string& symbol) { return completed.count(symbol) > 0; }
  static bool ExeededTimeDailyMission() { return exeededTime; }
  static bool IsDailyMissionDone() { return missionDone; }
  static bool IsDailyMissionRewardDone() { return rewardDone; }
  static void GiveReward() {
    PendingCall("DailyMission.GiveReward");
    rewardDone = true;
    GUIController::Instance()->OpenPanelReward(GUIController::RewardType::DailyMission);
  }
  static void CheckTimeDailyMission() { PendingCall("DailyMission.CheckTimeDailyMission"); }
  static std::string GetTimeLeftStr() { return "23:59"; }
};
class CollectMission {
 public:
  static inline int currentAmount = 0;
  static inline int missionAmount = 10;
  static inline bool rewardDone = false;
  // The current entry's reward, which the reward panel shows.
  enum class RewardType { Coin = 0, Impulse = 1, Shield = 2, Bill = 3 };
  struct Reward {
    RewardType item = RewardType::Coin;
    int amount = 0;
  };
  static inline Reward reward{RewardType::Coin, 500};
  static Reward GetReward() { return reward; }
  static void Collect() {
    ++currentAmount;
    PendingCall("CollectMission.Collect");
  }
  static int GetMissionAmount() { return missionAmount; }
  static bool IsCollectMissionDone() { return currentAmount >= missionAmount; }
  static bool IsCollectMissionRewardDone() { return rewardDone; }
  static void GiveReward() {
    PendingCall("CollectMission.GiveReward");
    rewardDone = true;
    GUIController::Instance()->OpenPanelReward(GUIController::RewardType::Collect);
  }
  static void CheckTimeCollectMission() { PendingCall("CollectMission.CheckTimeCollectMission"); }
};
}  // namespace game
