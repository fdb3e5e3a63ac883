// Button: clicks on the widget of its object. A click is a press and a release on the same
// widget (the topmost one under the pointer). The button tints the sprites of its object and
// below by state (default, pressed, disabled). Handlers get the sender; handlers bound by name
// ({target object, method}) go through MethodRegistry, as an editor would bind them.
// The object needs a widget (a sprite, or a plain Widget for an invisible hit area); the button
// makes it take the pointer.
// Depends on engine/core (event, method registry), engine/ui (widget).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/method_registry.h"
#include "engine/ui/widget.h"

namespace engine {

// A handler bound by name: `method` is invoked on the live components of `target`.
struct MethodBinding {
  Ref<GameObject> target;
  std::string method;
  MethodArg arg;
};

class Button : public Component, public UIEventReceiver {
 public:
  // ---- look (tints multiply the sprites' own colours)
  glm::vec4 defaultColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 1.0f};
  float colorFadeSeconds = 0.08f;  // time to blend from one state's tint to the next

  // ---- handlers (run in this order on a click)
  Event<Button*> onClick;
  std::vector<MethodBinding> onClickBindings;
  void BindOnClick(GameObject* target, const std::string& method, const MethodArg& arg = {});

  // ---- state
  // A disabled button shows its disabled tint and lets the pointer through to what lies under it.
  bool isEnabled() const { return interactable_; }
  void SetIsEnabled(bool enabled);
  bool isPressed() const { return pressed_; }
  glm::vec4 tint() const { return tint_; }  // the state tint now (blending)
  // Runs the click handlers as if the button were clicked (autopilot, tests); ignored when disabled.
  void Click();
  // The button whose handlers are running, or null.
  static Button* current();

  void OnPress(bool down) override;
  void OnClick() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  glm::vec4 StateColor() const;
  bool interactable_ = true;
  bool pressed_ = false;
  glm::vec4 tint_{1.0f};
};

}  // namespace engine
