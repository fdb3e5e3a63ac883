// BlurController: blurs the view behind the modal panels. At every physics step (so also in
// the menus) the blur of the camera on its object is on exactly while the options, save-me,
// news, dialog, mission-information, record-information, consumables or pause panel shows.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

class GUIController;

class BlurController : public engine::Component {
 public:
  engine::Ref<engine::Camera> blur;  // taken at the first frame

  void EnableBlur();
  void DisableBlur();
  bool IsBlurEnabled() const;
  void SetBlurEnabledIf(bool conditionResult);

  // Whether the screen manager shows one of the panels that blur the view.
  static bool AnyBlurringPanel(const GUIController* gui);

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
