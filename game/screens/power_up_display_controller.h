// PowerUpDisplayController: the run's counters of loaded nitro and shield charges, and the two
// screen slots that the counters share, and that the two booster timer bars share. The race
// code refreshes the counters when a charge is loaded, spent or returned.
// Outside a scene (race tests) Instance() gives a bare one without widgets.
// Depends on engine/ui, game/race (the run's charges), game/screens (tweens).
#pragma once

#include "engine/core/object.h"
#include "engine/ui/widget.h"

namespace engine {
class Label;
}

namespace game {

class PowerUpDisplayController : public engine::Component {
 public:
  // A slot: the top and bottom anchor points a widget takes when placed there.
  struct PowerUpDisplayPosition {
    engine::Anchor topAnchor, bottomAnchor;
  };

  // ---- scene references
  engine::Ref<engine::Widget> powerUpImpulse, powerUpShield;  // the two counters
  engine::Ref<engine::Label> powerUpImpulseAmount, powerUpShieldAmount;
  engine::Ref<engine::Widget> nitroTimer, boosterTimer;  // the two timer bars

  // ---- slots (taken at the first frame from where the builder laid the widgets out)
  PowerUpDisplayPosition powerUpTopAnchor, powerUpBottomAnchor;
  PowerUpDisplayPosition boosterTimerTopAnchor, boosterTimerBottomAnchor;

  static PowerUpDisplayController* instance;
  static PowerUpDisplayController* Instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- counters
  void UpdatePowerUpImpulse();
  void UpdatePowerUpShield();
  void UpdatePowerUps();
  void EnablePowerUpImpulse();
  void EnablePowerUpShield();
  void DisablePowerUp(engine::Widget* widget);
  void HighlightPowerUp(engine::Widget* widget);

  // ---- slots
  void SetNitroTimerPosition(bool isOtherActive);
  void SetBoosterTimerPosition(bool isOtherActive);
  static void SetPowerUpInPosition(engine::Widget* widget, const PowerUpDisplayPosition& position);
  static bool IsInPosition(const engine::Widget* widget, const PowerUpDisplayPosition& position);

 private:
  void TakeSlots();
  void PlaceTimer(engine::Widget* timer, engine::Widget* other, bool isOtherActive);
  bool slotsTaken_ = false;
};

}  // namespace game
