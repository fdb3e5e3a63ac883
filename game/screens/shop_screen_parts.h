// Small components of the shop screen.
#pragma once

#include "engine/core/object.h"

namespace game {

// On the box-info page: the page switches the chase camera off while it shows (it covers the
// street); the camera comes back whenever the page hides, by its close button or by any screen
// change that hides every panel, so the street never stays undrawn.
class ChaseCameraOnHide : public engine::Component {
 public:
  void OnDisable() override;
  static void EnableChaseCamera(bool on);
};

}  // namespace game
