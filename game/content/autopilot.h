// Plays like a person: presses Play, changes lanes, lets the save-me offer run out, and
// starts the next run. Drives the game only through the calls and input a player makes.
#pragma once

#include "engine/core/object.h"

namespace game {

class Controller;

class Autopilot : public engine::Component {
 public:
  float laneChangeEverySeconds = 2.0f;  // average gap between lane changes

  void Update() override;

 private:
  void PressKey(int key);
  void Steer(Controller* car);
  float ClearDistance(Controller* car, int lane) const;
  float nextSteer_ = 0;
  float idleSince_ = -1;
  int releaseKey_ = -1;
};

}  // namespace game
