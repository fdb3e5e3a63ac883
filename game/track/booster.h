// The booster crate: a road item holding several pick-ups as children, of which it shows one,
// drawn by weight among the kinds whose cooldown has passed, once its own cooldown and its
// appearance roll allow. Picking up the child takes the whole crate off the road.
#pragma once

#include <vector>

#include "game/track/collectable_type.h"

namespace game {

class Booster : public CollectableType {
 public:
  struct TypeProbability {
    Item* item = nullptr;  // a child pick-up of this crate
    float probability = 0;  // percent
  };

  float appearanceProbability = 100;  // percent
  std::vector<TypeProbability> boosterTypeProbabilities;

  // Keeps its template's kind (ItemBooster).
  void ItemGet(Controller*) override {}
  void Enable() override;

  bool CheckTime() const;
  bool CheckProbability() const;
  // The child to show, or null. Draws only among the children that are available, so a crate
  // whose children are all cooling down shows nothing instead of drawing for ever.
  Item* SelectBooster() const;
  bool CheckBoosterAvailability(const Item* type) const;
  void SetBooster(Item* item);
  void SetNewTimes(const Item* item);
  void DisableAllObjects();
};

}  // namespace game
