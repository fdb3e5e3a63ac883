// Plays like a person: taps the home screen's Play button, changes lanes, takes a revive when
// it is free or affordable (else lets the offer run out), and after the way home starts the
// next run. Drives the game only through the buttons and input a player uses.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace game {

class Controller;
class GameAttribute;
class GameController;

class Autopilot : public engine::Component {
 public:
  float laneChangeEverySeconds = 2.0f;  // average gap between lane changes

  void Update() override;

 private:
  void PressKey(int key);
  void Steer(Controller* car);
  float ClearDistance(Controller* car, int lane) const;
  // Units to the nearest running police car ahead in the lane (a ram pays), or the look-ahead.
  float PoliceAhead(Controller* car, int lane) const;
  float nextSteer_ = 0;
  // Taps the button of the screen that shows; false when no screen wants a tap (the run).
  bool DriveScreens(GameController* gc, GameAttribute* a);
  engine::Ref<engine::Button> lookingAt_;
  float lookSince_ = 0;
  int releaseKey_ = -1;
};

}  // namespace game
