/*
 * Runs the wait overlay's clock while its panel is visible. Opening resets the sweep, then Update
 * moves clockT back and forth between 0 and clockDuration and flips inverted_ at each end.
 */
#include "game/screens/gui_wait.h"

#include "engine/render/camera.h"
#include "engine/ui/sprite.h"

namespace game {

GUIWait* GUIWait::instance = nullptr;

void GUIWait::Awake() { instance = this; }

void GUIWait::OnDestroy() {
  // Another instance may have registered since, so only its own pointer is cleared.
  if (instance == this) instance = nullptr;
}

void GUIWait::OpenPanelWait() {
  Enable();
  if (cameraGUI) cameraGUI->blurEnabled = true;
  if (clock) clock->fillAmount = 1;
  clockT = clockDuration;
  inverted_ = false;
}

void GUIWait::ClosePanelWait() {
  Disable();
  if (cameraGUI) cameraGUI->blurEnabled = false;
  if (cameraGUI3D) cameraGUI3D->blurEnabled = false;
}

void GUIWait::Enable() {
  if (panelWait) panelWait->SetActive(true);
}

void GUIWait::Disable() {
  if (panelWait) panelWait->SetActive(false);
}

bool GUIWait::IsPanelWait() const { return panelWait && panelWait->activeInHierarchy(); }

void GUIWait::Update() {
  if (!IsPanelWait()) return;
  if (clock && clockDuration > 0) clock->fillAmount = clockT / clockDuration;
  if (!inverted_) {
    // With the defaults, 3 / 0.025 makes a sweep about 120 frames long, so its pace follows the
    // frame rate.
    clockT -= clockDelta;
    if (clockT < 0) {
      clockT = clockDelta;
      inverted_ = true;
    }
  } else {
    clockT += clockDelta;
    if (clockT > clockDuration) {
      clockT = clockDuration - clockDelta;
      inverted_ = false;
    }
  }
  if (clock) clock->invert = inverted_;
}

}  // namespace game
