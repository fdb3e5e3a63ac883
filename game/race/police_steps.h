// The police cars' speed and flare steps are tuned per frame of a 60 Hz game. They are
// scaled by the frame time so that a slower frame rate plays the same: exactly 1 at 60 fps.
#pragma once

#include "engine/core/time.h"

namespace game {

inline float PoliceFrames() { return engine::Time::deltaTime * 60.0f; }

}  // namespace game
