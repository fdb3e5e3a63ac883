// Button state, tint and click handlers.
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

namespace {
Button* g_current = nullptr;
}  // namespace

Button* Button::current() { return g_current; }

void Button::BindOnClick(GameObject* target, const std::string& method, const MethodArg& arg) {
  onClickBindings.push_back({target, method, arg});
}

void Button::SetIsEnabled(bool enabled) {
  interactable_ = enabled;
  if (!enabled) pressed_ = false;
}

glm::vec4 Button::StateColor() const {
  if (!interactable_) return disabledColor;
  return pressed_ ? pressedColor : defaultColor;
}

void Button::OnEnable() {
  pressed_ = false;
  tint_ = StateColor();
}

void Button::OnDisable() { pressed_ = false; }

void Button::Update() {
  glm::vec4 target = StateColor();
  if (colorFadeSeconds <= 0.0f) {
    tint_ = target;
    return;
  }
  float t = std::clamp(Time::unscaledDeltaTime / colorFadeSeconds, 0.0f, 1.0f);
  tint_ += (target - tint_) * t;
}

void Button::OnPress(bool down) {
  if (!interactable_) return;
  pressed_ = down;
  // A press should show at once; the fade is for the release.
  if (down) tint_ = pressedColor;
}

void Button::OnClick() { Click(); }

void Button::Click() {
  if (!interactable_ || !isActiveAndEnabled()) return;
  Ref<Button> self(this);
  Button* previous = g_current;
  g_current = this;
  onClick.Raise(this);
  // Bindings are copied: a handler may rebind or destroy the button.
  std::vector<MethodBinding> bindings = self ? onClickBindings : std::vector<MethodBinding>{};
  for (const MethodBinding& b : bindings)
    if (GameObject* target = b.target.get()) MethodRegistry::Invoke(target, b.method, b.arg);
  g_current = previous;
}

}  // namespace engine
