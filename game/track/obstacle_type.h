// The obstacle family of road items, as far as the track generator needs it: the ramp test it
// runs on item templates to find ramp patterns, and the active-obstacle list that standing
// obstacles join while they are on the road. The hit rules derive from here.
#pragma once

#include "game/track/item.h"

namespace game {

class Ramp;

class ObstacleType : public Item {
 public:
  bool isRamp = false;
  Ramp* ramp = nullptr;  // the first ramp piece among the direct children (see Obstacle)

  // ---- virtual operations after Item's
  virtual bool SetIsRamp() { return false; }
  bool IsRamp() const { return isRamp; }
};

// A standing obstacle: joins the generator's active-obstacle list while placed. It counts as
// a ramp when a direct child lies on the "Ramp" layer.
class Obstacle : public ObstacleType {
 public:
  bool SetIsRamp() override;
  void Enable() override;
  void Disable() override;
};

}  // namespace game
