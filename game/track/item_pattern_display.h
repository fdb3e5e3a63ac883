// Debug overlay: the item pattern of the floor last laid and the one before, as the
// generator reports them. A debug scene may carry it.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace game {

class ItemPatternDisplay : public engine::Component {
 public:
  std::array<int, 4> patternIndexes{-2, -2, -2, -2};  // -2: not seen yet

  void Update() override;

  // The text shown: entries 0 and 1.
  std::string Label() const;
  // Where it is shown on a screen of w x h pixels: x, y, width, height (y from the top).
  static glm::ivec4 LabelRect(int screenWidth, int screenHeight);
  static int FontSize(int screenHeight) { return screenHeight / 50; }

  // One step of the history with the current pattern number (what Update does).
  void Record(int current);
};

}  // namespace game
