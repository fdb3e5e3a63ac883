// The boss lane mover's three fixed lanes and the moves between them. A lane knows its centre
// and how close to that centre a slide into it counts as done; directions are two shared
// values, no move is the absence of one (a null pointer).
#pragma once

#include <map>
#include <vector>

#include "game/race/controller.h"

namespace game {

class MovementDirection;

class LanePosition {
 public:
  float centralLanePosition;
  float movementThreshold;
  float rotationThreshold;

  static const LanePosition Left, Middle, Right;
  static constexpr float LaneSize = 1.8f;

  // The lane reached from this one in `direction`; this lane when there is none.
  const LanePosition* LaneOn(const MovementDirection* direction) const;
  static std::vector<const LanePosition*> Lanes();

 private:
  LanePosition(float centre, float movement, float rotation)
      : centralLanePosition(centre), movementThreshold(movement), rotationThreshold(rotation) {}
  using Table = std::map<const MovementDirection*, const LanePosition*>;
  static const std::vector<std::pair<const LanePosition*, Table>>& availableLanesFromCurrent();
};

class MovementDirection {
 public:
  static const MovementDirection Right, Left;

  class MovementDirectionHelper {
   public:
    int fromLaneIndex;
    // Null when the target is the start lane, else one step toward it.
    const MovementDirection* To(const LanePosition* lane) const;
    const MovementDirection* To(Controller::Position lane) const;

   private:
    const MovementDirection* Toward(int index) const;
  };

  static MovementDirectionHelper From(const LanePosition* lane);
  // Index in the order Left, Middle, Right; 3 for anything else.
  static int IndexOf(const LanePosition* lane);
  static int IndexOf(Controller::Position lane);

 private:
  MovementDirection() = default;
};

}  // namespace game
