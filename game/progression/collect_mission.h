// CollectMission: the weekly goal of picking up a number of collect items on the road. The weekly
// missions form a fixed sequence (assets/missions.json, LoadTuning), each with its amount and
// reward; the last one repeats. A mission lives a week (to 03:00 local time, seven days after it
// started) or until it is done and paid. One component on the play scene; its state lives in the
// store (GameData). Outside a scene Instance() gives a bare mission of no scene with no sequence.
// Depends on game/core (stored data, sounds, terms), game/shop, game/screens, game/services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class CollectMission : public engine::Component {
 public:
  enum class RewardType { Coin = 0, Impulse = 1, Shield = 2, Bill = 3 };
  struct Reward {
    RewardType item = RewardType::Coin;
    int amount = 0;
  };
  struct Mission {
    int amount = 0;  // items to collect
    Reward reward;
  };

  // ---- tuning
  std::vector<Mission> missions;  // the weekly sequence

  // ---- state (mirrors of the store, loaded at the first frame)
  int currentMission = -1;      // index into missions; -1: none
  int currentAmount = 0;        // items collected so far
  int64_t missionTimeOut = -1;  // local ticks

  int rewardsPaid = 0, missionsStarted = 0;  // since the program started

  static CollectMission* instance;
  static CollectMission* Instance();

  // Reads the sequence from `path` (default: the assets' missions.json).
  bool LoadTuning(const std::string& path = "");

  // ---- lifecycle
  void Awake() override;
  void Start() override;  // loads the stored mission; restarts the sequence when none or after an update
  void OnDestroy() override;

  // ---- checks and progress
  // The next mission once the deadline has passed or the current one is done and paid.
  void CheckTimeCollectMission();
  void Collect();
  bool IsCollectMissionDone() const;
  bool IsCollectMissionRewardDone() const;
  bool IsMissionSucceed(int nMission) const;
  void GiveReward();
  void NewMission();
  void Reset();

  // ---- queries (no reward and an amount of 0 without a current mission)
  Reward GetReward() const;
  int GetMissionAmount() const;
  int GetCurrentMission() const { return currentMission; }
  int GetCurrentAmount() const { return currentAmount; }
  int64_t GetTimeLeft() const;  // ticks until the deadline, 0 once passed
  // Days left, rounded up, + " " + the "days left" text; "" without a term source.
  std::string GetTimeLeftStr() const;
  static int64_t DeadlineAfter(int64_t nowTicks);  // the date seven days on, at 03:00
  static const char* RewardTypeName(RewardType type);

 private:
  bool HasCurrent() const { return currentMission >= 0 && currentMission < static_cast<int>(missions.size()); }
  bool Exceeded() const;
};

}  // namespace game
