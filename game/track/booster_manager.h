// Booster cooldowns: how long after its last appearance a booster kind (and the booster crate
// itself) may show again. One scene component; the race director re-arms it at every run start.
#pragma once

#include <map>
#include <vector>

#include "game/track/item.h"

namespace game {

class BoosterManager : public engine::Component {
 public:
  struct BoosterCooldown {
    Item::TypeItem itemType = Item::TypeItem::Null;
    float cooldown = 0;  // seconds of race time
  };
  struct BoosterTimes {
    float cooldown = 0;           // seconds
    float timeSinceLastUsed = 0;  // race time of the kind's last appearance
    float Cooldown() const { return cooldown; }
    float TimeSinceLastUsed() const { return timeSinceLastUsed; }
  };

  std::vector<BoosterCooldown> boosterMinCooldown;             // editor table
  std::map<Item::TypeItem, BoosterTimes> boosterTimeTracker;  // lives for the scene, re-armed per run

  static BoosterManager* instance;
  static BoosterManager* Instance() { return instance; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One entry per table row; a repeated kind keeps its first row (logged once).
  void BuildTracker();
  // At every run start: the crate waits half its cooldown, every other kind is ready at once.
  // Static so the race director can call it without holding the manager; does nothing without one.
  static void InitBoosterTimes();
  std::map<Item::TypeItem, BoosterTimes>& BoosterTimeTracker() { return boosterTimeTracker; }
  // True when the kind has an entry whose cooldown has passed at this race time.
  bool IsAvailable(Item::TypeItem kind, float raceTime) const;
  bool HasEntry(Item::TypeItem kind) const { return boosterTimeTracker.count(kind) > 0; }
  void MarkUsed(Item::TypeItem kind, float raceTime);

 private:
  bool built_ = false;
};

}  // namespace game
