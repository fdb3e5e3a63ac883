// ModelOverWidget: keeps a 3D model (on the 3D UI camera's layer) over a widget: the widget's
// centre seen by its root's 2D camera, taken into the 3D UI camera at its near plane + depthOffset.
// Placed when enabled and, with everyFrame, after every layout (BeforeLateUpdate).
// Depends on engine/core, engine/ui.
#pragma once

#include "engine/ui/widget.h"

namespace engine {

class ModelOverWidget : public Component {
 public:
  Ref<Widget> widget;
  bool everyFrame = true;
  float depthOffset = 2.0f;  // world units past the 3D camera's near plane

  void Place();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
