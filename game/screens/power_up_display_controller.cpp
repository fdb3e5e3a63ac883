/*
 * Shows the run's remaining nitro and shield charges and shares out two slots among the counters
 * and two more among the timer bars. TakeSlots copies the builder's anchors once, and later
 * placements write one of those copies back to a widget. A counter hides when its charge is zero
 * or no game controller exists. The nitro counter is not moved here and the shield counter
 * arranges itself around it, so nitro has to be refreshed first.
 */
#include "game/screens/power_up_display_controller.h"

#include <string>

#include "engine/ui/label.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"

namespace game {

PowerUpDisplayController* PowerUpDisplayController::instance = nullptr;

// The fallback is never stored in `instance`, so a real component takes over as soon as it awakes.
// Its widget references are empty, and the methods below skip empty ones.
PowerUpDisplayController* PowerUpDisplayController::Instance() {
  if (instance) return instance;
  static PowerUpDisplayController bare;
  return &bare;
}

void PowerUpDisplayController::Awake() { instance = this; }

void PowerUpDisplayController::Start() { TakeSlots(); }

void PowerUpDisplayController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The slots are wherever the builder put the nitro counter and bar (upper) and the shield
// counter and booster bar (lower). Taken once, before anything moves.
void PowerUpDisplayController::TakeSlots() {
  // A second take would record places that widgets have since been moved to as if they were the
  // builder's.
  if (slotsTaken_) return;
  slotsTaken_ = true;
  auto take = [](const engine::Ref<engine::Widget>& w, PowerUpDisplayPosition& slot) {
    if (w) slot = {w->topAnchor, w->bottomAnchor};
  };
  take(powerUpImpulse, powerUpTopAnchor);
  take(powerUpShield, powerUpBottomAnchor);
  take(nitroTimer, boosterTimerTopAnchor);
  take(boosterTimer, boosterTimerBottomAnchor);
}

// ---- counters ----------------------------------------------------------------------------------

void PowerUpDisplayController::UpdatePowerUpImpulse() {
  GameController* gc = GameController::instace;
  if (!powerUpImpulse) return;
  if (!gc || gc->raceTapTurbo <= 0) {
    DisablePowerUp(powerUpImpulse.get());
    return;
  }
  EnablePowerUpImpulse();
  HighlightPowerUp(powerUpImpulse.get());
  if (powerUpImpulseAmount) powerUpImpulseAmount->text = std::to_string(gc->raceTapTurbo);
}

void PowerUpDisplayController::UpdatePowerUpShield() {
  GameController* gc = GameController::instace;
  if (!powerUpShield) return;
  if (!gc || gc->raceShieldHits <= 0) {
    DisablePowerUp(powerUpShield.get());
    return;
  }
  // The race may call this before Start, and the slots are needed now.
  TakeSlots();
  // With nitro 2 and shield 1 the shield takes the lower slot; with nitro 0 it moves to the upper
  // one. The choice is made only here, so a change of nitro alone does not move the shield.
  const bool nitroShown = powerUpImpulse && powerUpImpulse->gameObject()->activeSelf();
  SetPowerUpInPosition(powerUpShield.get(), nitroShown ? powerUpBottomAnchor : powerUpTopAnchor);
  EnablePowerUpShield();
  HighlightPowerUp(powerUpShield.get());
  if (powerUpShieldAmount) powerUpShieldAmount->text = std::to_string(gc->raceShieldHits);
}

// Nitro first: the shield's slot depends on whether the nitro counter is active.
void PowerUpDisplayController::UpdatePowerUps() {
  UpdatePowerUpImpulse();
  UpdatePowerUpShield();
}

void PowerUpDisplayController::EnablePowerUpImpulse() {
  if (powerUpImpulse) powerUpImpulse->gameObject()->SetActive(true);
}

void PowerUpDisplayController::EnablePowerUpShield() {
  if (powerUpShield) powerUpShield->gameObject()->SetActive(true);
}

void PowerUpDisplayController::DisablePowerUp(engine::Widget* widget) {
  if (widget) widget->gameObject()->SetActive(false);
}

void PowerUpDisplayController::HighlightPowerUp(engine::Widget* widget) {
  if (widget && GUIController::instance) GUIController::instance->PlayTween(widget->gameObject());
}

// ---- slots ---------------------------------------------------------------------------------------

void PowerUpDisplayController::SetPowerUpInPosition(engine::Widget* widget, const PowerUpDisplayPosition& position) {
  if (!widget) return;
  widget->topAnchor = position.topAnchor;
  widget->bottomAnchor = position.bottomAnchor;
}

// Exact comparison of the offsets works because slots are copied to widgets unchanged, never
// computed.
bool PowerUpDisplayController::IsInPosition(const engine::Widget* widget, const PowerUpDisplayPosition& position) {
  auto same = [](const engine::Anchor& a, const engine::Anchor& b) {
    return a.target.get() == b.target.get() && a.relative == b.relative && a.absolute == b.absolute;
  };
  return widget && same(widget->topAnchor, position.topAnchor) && same(widget->bottomAnchor, position.bottomAnchor);
}

// The upper slot is the default. The lower one is used only when the other bar is active and
// really stands in the upper: if the booster bar is running in the lower slot, the nitro bar still
// goes up.
void PowerUpDisplayController::PlaceTimer(engine::Widget* timer, engine::Widget* other, bool isOtherActive) {
  TakeSlots();
  const bool upperTaken = isOtherActive && IsInPosition(other, boosterTimerTopAnchor);
  SetPowerUpInPosition(timer, upperTaken ? boosterTimerBottomAnchor : boosterTimerTopAnchor);
}

void PowerUpDisplayController::SetNitroTimerPosition(bool isOtherActive) {
  PlaceTimer(nitroTimer.get(), boosterTimer.get(), isOtherActive);
}

void PowerUpDisplayController::SetBoosterTimerPosition(bool isOtherActive) {
  PlaceTimer(boosterTimer.get(), nitroTimer.get(), isOtherActive);
}

}  // namespace game
