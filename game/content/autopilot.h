// Plays like a person: taps the home screen's Play button, changes lanes, pauses now and then,
// takes a revive when it is free or affordable (else lets the offer run out), taps through the
// end of the run, and from the score screen starts the next run, by Play or by way of home
// (in turn). Drives the game only through the buttons and input a player uses.
#pragma once

#include <string>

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
  float pauseEverySeconds = 40.0f;      // average running time between two pauses

  void Update() override;

 private:
  void PressKey(int key);
  static void ShopBetweenRuns(int runsDone);
  void Steer(Controller* car);
  float ClearDistance(Controller* car, int lane) const;
  // Units to the nearest running police car ahead in the lane (a ram pays), or the look-ahead.
  float PoliceAhead(Controller* car, int lane) const;
  // Distance to the next ramp in the lane (kLookAhead when none).
  float RampAhead(Controller* car, int lane) const;
  // The next lane with a ramp ahead and a clear run up to it, else `lane`.
  int RampLane(Controller* car, int lane) const;
  // The first-run tutorial: does what the hint on screen says (autopilot_tutorial.cpp).
  void DriveTutorial(GameController* gc, Controller* car);
  struct TutorialPlan {
    std::string hint;     // id of the step whose hint was read last ("" none)
    float readAt = 0;     // when it appeared
    int key = -1;         // what the hint asks for, pressed `presses` more times
    int presses = 0;
    float nextPress = 0;  // a press waits for the car to settle in its lane
    float stoppedSince = -1;
  };
  TutorialPlan tutorial_;
  float nextSteer_ = 0;
  float steerPressedAt_ = -1;  // engine seconds of the last lane key: the car takes a frame to answer
  // Taps the button of the screen that shows; false when no screen wants a tap (the run).
  bool DriveScreens(GameController* gc, GameAttribute* a);
  engine::Ref<engine::Button> lookingAt_;
  float lookSince_ = 0;
  int releaseKey_ = -1;
  bool releaseMouse_ = false;
  float nextPause_ = -1;
  float recordSince_ = -1;
  int scoreScreens_ = 0;  // score screens left so far
};

}  // namespace game
