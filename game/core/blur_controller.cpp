/*
 * Polls the panels at each physics step and copies the answer to a flag on the camera of the same
 * object.
 */
#include "game/core/blur_controller.h"

#include "engine/render/camera.h"
#include "game/screens/gui_controller.h"

namespace game {

void BlurController::Start() {
  blur = GetComponent<engine::Camera>();
  DisableBlur();
}

void BlurController::EnableBlur() {
  if (blur) blur->blurEnabled = true;
}

void BlurController::DisableBlur() {
  if (blur) blur->blurEnabled = false;
}

bool BlurController::IsBlurEnabled() const { return blur && blur->blurEnabled; }

// Writes only on a change. Without a camera IsBlurEnabled gives false, and EnableBlur then does
// nothing.
void BlurController::SetBlurEnabledIf(bool conditionResult) {
  if (conditionResult == IsBlurEnabled()) return;
  if (conditionResult) EnableBlur();
  else DisableBlur();
}

// A null manager counts as no panel, so the blur goes off.
bool BlurController::AnyBlurringPanel(const GUIController* gui) {
  return gui && (gui->IsPanelOptions() || gui->IsPanelSaveMe() || gui->IsPanelNews() || gui->IsPanelDialog() ||
                 gui->IsPanelInfoMission() || gui->IsPanelInfoRecord() || gui->IsPanelConsumibles() ||
                 gui->IsPanelPause());
}

void BlurController::FixedUpdate() { SetBlurEnabledIf(AnyBlurringPanel(GUIController::instance)); }

}  // namespace game
