// CameraFacingBillboard: keeps its object turned towards the chase camera (world up as up).
#pragma once

#include "engine/core/object.h"

namespace game {

class CameraFacingBillboard : public engine::Component {
 public:
  void Update() override;
};

}  // namespace game
