// BoxTimer: the free-box countdown label of the home screen. While a free box is available the
// button shows its caption and the label hides; otherwise the label counts down to the next
// free box, never above 30:00.
// Depends on engine/ui (label), game/shop, game/screens (the free-box button).
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

class BoxTimer : public engine::Component {
 public:
  static constexpr int kMaxSeconds = 1800;
  engine::Ref<engine::Label> timerLabel;  // the label on this object, taken at the first frame

  void Start() override;
  void Update() override;
  void updateTimer();
  void updateTimerLabel(int seconds);

  // Whole seconds to the next free box, 0 .. 1800.
  static int getSecondsTillNextFreeBox();
  // "mm:ss", or "hh:mm:ss" from an hour up: 754 -> "12:34", 3725 -> "01:02:05".
  static std::string FormatSeconds(int seconds);
};

}  // namespace game
