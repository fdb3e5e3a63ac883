// Upgrade pips: the row of level marks that the in-run power-up panel and the garage's upgrade
// tab both draw. A container is split into n pips of s units each, with gaps of one unit before,
// between and after them; each pip is anchored to the container so it follows its size.
// Depends on engine/core (templates), engine/ui.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class Sprite;
class Widget;
struct Template;
}  // namespace engine

namespace game {

using PipRow = std::vector<engine::Ref<engine::Sprite>>;

// Relative left and right edges (0..1 of the container's width) of pip i of n pips s units wide.
glm::vec2 PipEdges(int i, int n, float s);

// Builds n pips from `pip` (a template whose root carries a Sprite) under `container`; n <= 0
// builds none. `depth` is given to every pip.
PipRow BuildPips(const engine::Template* pip, engine::Widget* container, int n, float s, int depth);

// Pip i takes `first` when i < firstCount, else `second` when i < secondCount, else `rest`.
void PaintPips(const PipRow& pips, int firstCount, glm::vec4 first, int secondCount, glm::vec4 second,
               glm::vec4 rest);
// Paints one pip when it exists.
void PaintPip(const PipRow& pips, int i, glm::vec4 color);

}  // namespace game
