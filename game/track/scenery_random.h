// Draws for the scenery (props, fireworks, balls), kept apart from the race's generator so
// that what the street shows never changes the runs a seed gives. Tests replace the source
// to script draws.
#pragma once

#include <memory>

#include "engine/core/random.h"

namespace game {

struct SceneryRandom {
  static int Range(int a, int b);      // [a, b); a when b <= a
  static float Range(float a, float b);  // [a, b]
  static float value();                // [0, 1]
  static void SetSource(std::unique_ptr<engine::RandomSource> source);  // null: the default
};

}  // namespace game
