// GUIGrid: a horizontal list whose element near the screen's centre grows to full scale while
// the others shrink to minScale; reports the last centred element and asks the scroll view to
// centre one. thresholdTocenter is a third of the screen width, taken at creation.
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class Camera;
class ScrollView;
}  // namespace engine

namespace game {

class GUIGrid : public engine::Component {
 public:
  std::vector<engine::Transform*> elements;  // the children, in order
  float minScale = 0.7f;
  float speedScale = 8.0f;       // fraction of the remaining scale per second
  float thresholdTocenter = 0;   // screen px
  engine::Camera* guiCamera = nullptr;
  int focusedIndex = 0;
  engine::ScrollView* uicenter = nullptr;

  // Whether an element at screen x is centred on a screen of this width (strictly inside).
  static bool IsCentred(float screenX, int screenWidth, float threshold);

  int GetFocusedElement() const { return focusedIndex; }
  void FocusOn(int i);
  void OffLimits() {}

  void Awake() override;
  void Update() override;
};

}  // namespace game
