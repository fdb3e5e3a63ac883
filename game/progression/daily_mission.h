// DailyMission: four digit symbols to pick up on the road before the next 03:00 local time.
// Every day on which all four were picked up climbs a ladder of rewards one step (capped at its
// last step); a missed day sends it back to the first step. One component on the play scene;
// its state lives in the store (GameData), the ladder in assets/missions.json (LoadTuning).
// Outside a scene Instance() gives a bare mission of no scene: no ladder, no deadline, so the
// road offers no symbols. Deadlines are local wall-clock ticks (engine::Clock, replaceable).
// Depends on game/core (stored data, sounds), game/shop, game/screens, game/services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class DailyMission : public engine::Component {
 public:
  static constexpr const char* kTuningAsset = "missions.json";

  enum class RewardType { Coin = 0, Box = 1, Bill = 2 };
  struct Reward {
    RewardType item = RewardType::Coin;
    int amount = 0;
  };

  // ---- tuning
  std::vector<Reward> rewards;  // the ladder; step 0 follows a missed day

  // ---- state (mirrors of the store, loaded at the first frame)
  Reward currentReward;  // the ladder at the stored step
  std::string symbol1 = "0", symbol2 = "0", symbol3 = "0", symbol4 = "0";
  bool symbolDone1 = false, symbolDone2 = false, symbolDone3 = false, symbolDone4 = false;
  int64_t missionTimeOut = -1;  // local ticks; -1 when none is stored

  // Since the program started (the headless summary reports them).
  int rewardsPaid = 0, missionsStarted = 0;

  static DailyMission* instance;
  static DailyMission* Instance();

  // Reads the ladder from `path` (default: the assets' missions.json); a bad file or entry is
  // logged and leaves the ladder empty or shorter.
  bool LoadTuning(const std::string& path = "");

  // ---- lifecycle
  void Awake() override;
  void Start() override;  // loads the stored mission; starts one when none is stored
  void OnDestroy() override;

  // ---- checks and progress
  void CheckTimeDailyMission();  // a new mission once the deadline has passed
  bool ExeededTimeDailyMission() const;
  void CompleteSymbol(const std::string& symbol);
  void ShowGUI();
  bool IsSymbolInMission(const std::string& symbol) const;
  bool IsSymbolCompleted(const std::string& symbol) const;
  bool IsDailyMissionDone() const;
  bool IsDailyMissionRewardDone() const;
  void GiveReward();
  // Starts the next mission (only when this one is done or its deadline has passed).
  void NewMission();

  // ---- queries
  const Reward& GetReward() const { return currentReward; }
  // The stored ladder step, clamped into the ladder (0 for an empty one).
  int GetRewardIndex() const;
  const std::string& GetSymbol1() const { return symbol1; }
  const std::string& GetSymbol2() const { return symbol2; }
  const std::string& GetSymbol3() const { return symbol3; }
  const std::string& GetSymbol4() const { return symbol4; }
  bool GetSymbolDone1() const { return symbolDone1; }
  bool GetSymbolDone2() const { return symbolDone2; }
  bool GetSymbolDone3() const { return symbolDone3; }
  bool GetSymbolDone4() const { return symbolDone4; }
  void SetSymbolDone1(bool done);
  void SetSymbolDone2(bool done);
  void SetSymbolDone3(bool done);
  void SetSymbolDone4(bool done);
  int64_t GetTimeLeft() const;  // ticks until the deadline, 0 once it has passed
  std::string GetTimeLeftStr() const;  // "HH:MM:SS"
  // The deadline of a mission created at local time `nowTicks`: the next 03:00.
  static int64_t DeadlineAfter(int64_t nowTicks);
  static const char* RewardTypeName(RewardType type);

 private:
  void Load();
  void SetSymbolDone(int slot, bool done);
  void PayOwedReward();
  Reward RewardAt(int index) const;
};

}  // namespace game
