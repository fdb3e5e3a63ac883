// GUIWait: the wait overlay, a clock that empties and fills again while the player waits (a
// purchase, a video, a sign-in). Sits on an always-active object; the overlay is `panelWait`.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

namespace game {

class GUIWait : public engine::Component {
 public:
  // ---- scene references
  engine::Ref<engine::Camera> cameraGUI, cameraGUI3D;
  engine::Ref<engine::GameObject> panelWait;
  engine::Ref<engine::Sprite> clock, backClock;

  // ---- tuning
  float clockDuration = 3;     // clock "seconds" of one empty-or-fill sweep
  float clockT = 0;
  float clockDelta = 0.025f;   // taken off per frame (not per second)

  static GUIWait* instance;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Shows the overlay with a full clock and blurs what lies under it.
  void OpenPanelWait();
  // Hides it and removes the blur of both cameras.
  void ClosePanelWait();
  // Show and hide only.
  void Enable();
  void Disable();
  bool IsPanelWait() const;

  bool inverted() const { return inverted_; }

 private:
  bool inverted_ = false;  // filling up again
};

}  // namespace game
