// Debug overlay: the item pattern of the floor last laid and the one before, as the
// generator reports them. Hidden until its key (F3) is pressed; the key toggles it.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/input/input.h"

namespace engine {
class Label;
}

namespace game {

class ItemPatternDisplay : public engine::Component {
 public:
  std::array<int, 4> patternIndexes{-2, -2, -2, -2};  // -2: not seen yet
  bool shown = false;  // the label is drawn (toggled by toggleKey)
  static constexpr engine::Key toggleKey = engine::Key::F3;

  void Update() override;
  void OnDestroy() override;

  // The text shown: entries 0 and 1.
  std::string Label() const;
  // Where it is shown on a screen of w x h pixels: x, y, width, height (y from the top).
  static glm::ivec4 LabelRect(int screenWidth, int screenHeight);
  static int FontSize(int screenHeight) { return screenHeight / 50; }

  // One step of the history with the current pattern number (what Update does).
  void Record(int current);

  // The label on the screen's UI root while shown; null while hidden or without a UI.
  engine::Label* label() const { return label_.get(); }

 private:
  void UpdateLabel();

  engine::Ref<engine::Label> label_;
  std::array<int, 2> labelShows_{-3, -3};  // the entries the label's text was made from
};

}  // namespace game
