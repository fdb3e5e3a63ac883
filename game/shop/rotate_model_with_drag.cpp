/*
 * Turns the carousel's selected model by dragging and brings it back to its recorded yaw
 * afterwards. Enable takes pointer input from the carousel and attaches the model; drags change
 * the yaw, a release starts the spin-out, and Disable gives the input back and starts the turn
 * home. DragRotationController drives both calls, keeps its two buttons opposite to each other and
 * moves the camera between two fixed points.
 */
#include "game/shop/rotate_model_with_drag.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/tween.h"
#include "game/shop/circular_scroll.h"

namespace game {

using engine::Time;

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

float RotateModelWithDrag::NormalizeAngle(float degrees) {
  // fmod keeps the sign: -90 stays -90 and becomes 270.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
  return a >= 360.0f ? 0.0f : a;
}

float RotateModelWithDrag::CircularDelta(float from, float to) {
  // From 350 to 10 the difference -340 becomes 20; from 10 to 350 it is 340, which becomes -20.
  // Exactly 180 stays positive.
  float d = NormalizeAngle(to - from);
  return d > 180.0f ? d - 360.0f : d;
}

void RotateModelWithDrag::Awake() { dragDetector = GetComponent<engine::Widget>(); }

float RotateModelWithDrag::CurrentYaw() const {
  return model ? NormalizeAngle(model->transform()->localEulerAngles().y) : 0.0f;
}

void RotateModelWithDrag::SetYaw(float degrees) {
  if (!model) return;
  glm::vec3 e = model->transform()->localEulerAngles();
  e.y = NormalizeAngle(degrees);
  model->transform()->SetLocalEulerAngles(e);
}

void RotateModelWithDrag::Enable() {
  // Stops a turn home still under way, which would otherwise work against the drags and switch the
  // slots' rotation back on.
  StopAllRoutines();
  if (!dragDetector) dragDetector = GetComponent<engine::Widget>();
  if (dragDetector) dragDetector->raycastTarget = true;
  if (circularScroll) {
    circularScroll->Disable();
    circularScroll->SetAutoRotationTo(false);
    AttachModel(circularScroll->SelectedObject());
  }
}

void RotateModelWithDrag::Disable() {
  if (!dragDetector) dragDetector = GetComponent<engine::Widget>();
  if (dragDetector) dragDetector->raycastTarget = false;
  // A routine needs an active object. Without one, or without a model, rotation is switched on at
  // once instead of at the end of recenterModel.
  if (model && gameObject() && gameObject()->activeInHierarchy())
    StartRoutine("recenterModel", recenterModel());
  else if (circularScroll)
    circularScroll->SetAutoRotationTo(true);
  if (circularScroll) circularScroll->Enable();
}

void RotateModelWithDrag::AttachModel(engine::GameObject* target) {
  model = target;
  // The yaw at the moment of attaching is the home angle that recenterModel returns to.
  originalRotation = CurrentYaw();
}

// The minus makes a drag to the right lower the yaw: 40 pixels at 0.5 degrees take 90 to 70.
void RotateModelWithDrag::rotateModel(float deltaX) { SetYaw(CurrentYaw() - rotationAmountOnDrag * deltaX); }

void RotateModelWithDrag::OnDragStart() { StopAllRoutines(); }

void RotateModelWithDrag::OnDrag(glm::vec2 delta) {
  rotateModel(delta.x);
  lastDeltaDrag = delta.x;
}

void RotateModelWithDrag::OnDragEnd() { StartRoutine("inertMovement", inertMovement()); }

engine::Routine RotateModelWithDrag::inertMovement() {
  float t = 0;
  // A time of 0 skips the loop, so the division below never sees it. With 0.5 s, frames of 0.1 s
  // and a last delta of 10, the deltas run 8, 4.8, 1.92, 0.384, 0.
  while (t < secondsOfInertMovement) {
    t += Time::deltaTime;
    // Stored back on purpose: the spin-out compounds its decay from frame to frame.
    lastDeltaDrag *= 1 - Clamp01(t / secondsOfInertMovement);
    rotateModel(lastDeltaDrag);
    co_await engine::NextFrame();
  }
}

// Turns back the shorter way round. The end test uses the circular distance, so a model that
// lands at 359.9999 degrees for a start angle of 0 counts as home; a turn-back time of 0 lands
// at once instead of dividing by it.
engine::Routine RotateModelWithDrag::recenterModel() {
  float t = 0;
  const float start = CurrentYaw();
  // Start and delta are taken once, so the turn is linear in time. From 350 to a home of 10 delta
  // is 20, and at half time SetYaw gets 360 and stores 0.
  const float delta = CircularDelta(start, originalRotation);
  while (model && std::fabs(CircularDelta(CurrentYaw(), originalRotation)) > 0.01f) {
    t += Time::deltaTime;
    float k = timeUntillRecenter <= 0 ? 1.0f : Clamp01(t / timeUntillRecenter);
    SetYaw(start + delta * k);
    // Lands on the exact angle, so rounding in the sum cannot keep the loop going.
    if (k >= 1.0f) SetYaw(originalRotation);
    co_await engine::NextFrame();
  }
  if (circularScroll) circularScroll->SetAutoRotationTo(true);
}

// ---- toggle and zoom ----------------------------------------------------------------------

void DragRotationController::OnEnable() {
  if (downBarTweener) {
    downBarTweener->to.y = static_cast<float>(downBarFinalPositionWhenTweeningDown);
    downBarTweener->duration = tweenDurationInSeconds;
  }
  // This is the end point of zooming out, so the camera must stand in its normal place whenever
  // this component is enabled.
  if (targetCamera) cameraOriginalPosition = targetCamera->transform()->position();
}

// Uses the ordinary switch-off path to bring buttons, hit widget and carousel into one known
// state.
void DragRotationController::Start() { DisableRotation(); }

void DragRotationController::EnableRotation() {
  if (dragRotator) dragRotator->Enable();
  if (enableButton) enableButton->SetActive(false);
  if (disableButton) disableButton->SetActive(true);
  if (targetCamera && cameraZoomedTrasnform) {
    // Ends the previous zoom, so that two routines do not write the camera position in the same
    // frame.
    StopAllRoutines();
    StartRoutine("Zoom", Zoom(cameraOriginalPosition, cameraZoomedTrasnform->transform()->position()));
  }
}

void DragRotationController::DisableRotation() {
  if (dragRotator) dragRotator->Disable();
  if (enableButton) enableButton->SetActive(true);
  if (disableButton) disableButton->SetActive(false);
  if (targetCamera && cameraZoomedTrasnform) {
    StopAllRoutines();
    StartRoutine("Zoom", Zoom(cameraZoomedTrasnform->transform()->position(), cameraOriginalPosition));
  }
}

// The end points are passed by value because the routine outlives the caller's temporaries. A
// third of the way through the duration, the camera is a third of the way along the line.
engine::Routine DragRotationController::Zoom(glm::vec3 from, glm::vec3 to) {
  float t = 0;
  while (t < zoomDuration) {
    t += Time::deltaTime;
    float k = zoomDuration <= 0 ? 0.0f : Clamp01(t / zoomDuration);
    if (targetCamera) targetCamera->transform()->SetPosition(from + (to - from) * k);
    co_await engine::NextFrame();
  }
}

}  // namespace game
