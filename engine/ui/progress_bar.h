// ProgressBar: a value 0..1 shown by a foreground widget whose width follows it (its left edge
// stays put; a Filled sprite takes the value as fillAmount instead). As a slider (interactive),
// presses and drags on the widget of its own object set the value from the pointer.
// Depends on engine/ui (widget, sprite).
#pragma once

#include <functional>

#include "engine/ui/widget.h"

namespace engine {

class ProgressBar : public Component, public UIEventReceiver {
 public:
  Ref<Widget> foreground;
  Ref<Widget> thumb;         // optional: centred on the value's end
  bool interactive = false;  // a slider
  std::function<void(float)> onChange;  // the value changed (by code or pointer)

  float value() const { return value_; }
  void SetValue(float value);  // clamped to 0..1
  // The foreground's width at value 1 (default: its width when first shown).
  void SetFullWidth(float width);

  void Start() override;
  void OnPress(bool down) override;
  void OnDrag(glm::vec2 delta) override;

 private:
  void ApplyValue();
  void SetFromPointer();
  float value_ = 1.0f;
  float fullWidth_ = -1.0f;
  float leftEdge_ = 0.0f;
};

}  // namespace engine
