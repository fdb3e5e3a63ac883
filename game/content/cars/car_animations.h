// The body animations of a driveable car: one animator machine shared by every car, driven by
// the bool parameters AnimatorController sets ("idle", "run", "swapLeft", "swapRight", "hit",
// "jump", "roll", "fall", "dead"), plus "speed" and "randomJump". The clips move the car's
// model (the child tagged "PlayerModel") around its rest pose; the crash clip is named
// "Character_Dead", which is how the car knows it has one.
// Depends on engine/anim.
#pragma once

#include "engine/anim/animator.h"

namespace game {

// Units: the model's rest height under the car's root (the car rides this high).
engine::AnimatorControllerPtr CarAnimatorMachine(float restY);

}  // namespace game
