#pragma once
// The real class lives with the road items now.
#include "game/track/booster_manager.h"
