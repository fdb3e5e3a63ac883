// Steps shared by both police kinds: the frame unit of their speed steps, the skid after
// the player's wreck and the day/night head lights.
// The speed and flare steps are tuned per frame of a 60 Hz game. They are scaled by the
// frame time so that a slower frame rate plays the same: exactly 1 at 60 fps.
#pragma once

#include "engine/core/time.h"
#include "game/race/controller.h"

namespace game {

inline float PoliceFrames() { return engine::Time::deltaTime * 60.0f; }

// A skid angle in whole degrees from [minDegrees, maxDegrees): away from the kerb in a side
// lane (left lane +, right lane -), either way in the middle.
float PoliceSkidAngle(Controller::Position lane, int minDegrees, int maxDegrees);
// Turns the car's heading toward `angleSkid` (degrees) by slerp factor turnRate x frame time.
void PoliceSkidTurn(Controller& car, float angleSkid, float turnRate);
// At most once per second of engine time: head lights on at night, off by day.
void PoliceHeadLights(Controller& car);

}  // namespace game
