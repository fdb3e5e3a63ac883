// The garage's rotate mode: while it is on, drags on its own hit widget turn the centred
// carousel model about the vertical axis (with a spin-out after the release) instead of moving
// the carousel; leaving it turns the model back to its start angle, then the slots spin again.
// DragRotationController holds the two toggle buttons and zooms the preview camera in and out.
// Depends on engine/core, engine/ui, game/shop/circular_scroll.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/widget.h"

namespace engine {
class TweenPosition;
}

namespace game {

class CircularScroll;

class RotateModelWithDrag : public engine::Component, public engine::UIEventReceiver {
 public:
  // ---- scene data
  float timeUntillRecenter = 0.5f;      // s to turn back
  float rotationAmountOnDrag = 0.5f;    // degrees per virtual pixel of drag
  CircularScroll* circularScroll = nullptr;
  float secondsOfInertMovement = 0.5f;
  // ---- run time
  engine::Ref<engine::GameObject> model;  // the object being turned
  float originalRotation = 0;             // its start yaw, degrees in [0, 360)
  engine::Widget* dragDetector = nullptr; // the hit widget on this object
  float lastDeltaDrag = 0;

  void Awake() override;
  void Enable();
  void Disable();
  void AttachModel(engine::GameObject* target);
  void rotateModel(float deltaX);

  void OnDragStart() override;
  void OnDrag(glm::vec2 delta) override;
  void OnDragEnd() override;

  // Yaw in [0, 360).
  static float NormalizeAngle(float degrees);
  // The shorter way round from one angle to another, in (-180, 180].
  static float CircularDelta(float from, float to);

 private:
  engine::Routine inertMovement();
  engine::Routine recenterModel();
  float CurrentYaw() const;
  void SetYaw(float degrees);
};

class DragRotationController : public engine::Component {
 public:
  RotateModelWithDrag* dragRotator = nullptr;
  engine::Ref<engine::GameObject> enableButton, disableButton;
  int downBarFinalPositionWhenTweeningDown = 0;
  float tweenDurationInSeconds = 0.3f;
  engine::TweenPosition* downBarTweener = nullptr;
  engine::Ref<engine::GameObject> targetCamera;
  engine::Ref<engine::GameObject> cameraZoomedTrasnform;
  float zoomDuration = 0.3f;
  glm::vec3 cameraOriginalPosition{0};

  void OnEnable() override;
  void Start() override;
  void EnableRotation();
  void DisableRotation();

 private:
  engine::Routine Zoom(glm::vec3 from, glm::vec3 to);
};

}  // namespace game
