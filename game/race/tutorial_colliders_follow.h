// Keeps the tutorial triggers beside the player's car while the tutorial runs: trigger "1"
// lies along the left lane and "2" along the right one, so the car passes "1" when it moves
// into the left lane and "2" when it reaches the right lane, wherever it is on the street.
// Sits on the object the race director knows as tutorialColliders.
#pragma once

#include "engine/core/object.h"

namespace game {

class TutorialCollidersFollow : public engine::Component {
 public:
  // After the car has moved this frame, so that the next physics step sees both together.
  void LateUpdate() override;
};

}  // namespace game
