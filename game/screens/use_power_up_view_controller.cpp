/*
 * Keeps the consumables panel in step with what the shop says is owned, what the run has already
 * loaded and what the selected car's levels allow. StartPanelPowerUps resets colours, rays and
 * prices, paints the pips and then refreshes; it must run at each opening, because the refresh
 * greys texts but does not restore them. A buy goes on into the matching use, and the use
 * functions share one path that checks, starts the shop's routine on the race controller and then
 * updates pip, background and buttons. The allowance is read again from the race controller and
 * the stored levels at each check, not cached here.
 */
#include "game/screens/use_power_up_view_controller.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/race/game_controller.h"
#include "game/shop/shop_character.h"

namespace game {

// ---- pips of the allowance ---------------------------------------------------------------------

void UpgradesPowerUpController::BuildPips() {
  // Built once, but not before the builder has set the template and the rows.
  if (built_ || !levelTemplate || !nitroLevelsContainer || !shieldLevelsContainer || !multiplierLevelsContainer)
    return;
  built_ = true;
  ShopCharacter* shop = ShopCharacter::instance();
  // All three rows draw at the nitro row's depth.
  const int depth = nitroLevelsContainer ? nitroLevelsContainer->depth + 1 : 0;
  // The row length is the shop's overall maximum, not this car's level, so pips the car cannot
  // reach are there to be painted too.
  nitroLevels = game::BuildPips(levelTemplate, nitroLevelsContainer.get(), shop->NitroMaxLevel, spriteSize, depth);
  shieldLevels = game::BuildPips(levelTemplate, shieldLevelsContainer.get(), shop->ShieldMaxLevel, spriteSize, depth);
  multiplierLevels =
      game::BuildPips(levelTemplate, multiplierLevelsContainer.get(), shop->MultiplierMaxLevel, spriteSize, depth);
}

void UpgradesPowerUpController::SetUpgradeLevels(const VehicleData* vehicleInfo) {
  // The panel may be filled before Start or OnEnable has built the rows; once they are built this
  // call does nothing.
  BuildPips();
  GameController* gc = GameController::instace;
  // Nitro goes on from the charges already loaded in this run: with raceTapTurbo at 2, the next
  // load paints index 2.
  nitroIndex = gc ? gc->raceTapTurbo : 0;
  shieldIndex = 0;
  multiplierIndex = 0;
  // Without a vehicle the levels count as 0.
  const int nitro = vehicleInfo ? vehicleInfo->NitroLevel() : 0;
  const int shield = vehicleInfo ? vehicleInfo->ShieldLevel() : 0;
  const int mult = vehicleInfo ? vehicleInfo->ScoreMultiplierLevel() : 0;
  PaintPips(nitroLevels, nitroIndex, usedLevelColor, nitro, usableLevelColor, unreachebleLevelColor);
  PaintPips(shieldLevels, shieldIndex, usedLevelColor, shield, usableLevelColor, unreachebleLevelColor);
  PaintPips(multiplierLevels, multiplierIndex, usedLevelColor, mult, usableLevelColor, unreachebleLevelColor);
}

// ---- the panel -----------------------------------------------------------------------------------

UsePowerUpViewController* UsePowerUpViewController::instance = nullptr;

// The bare fallback is not stored in instance, so a panel that wakes later takes over at the next
// call.
UsePowerUpViewController* UsePowerUpViewController::Instance() {
  if (instance) return instance;
  static UsePowerUpViewController bare;
  return &bare;
}

void UsePowerUpViewController::Awake() { instance = this; }

void UsePowerUpViewController::OnDestroy() {
  // A panel destroyed after another one has registered must not clear the newer pointer.
  if (instance == this) instance = nullptr;
}

void UsePowerUpViewController::BuildPowerUps() {
  if (built_) return;
  built_ = true;
  powerUps = {&nitro, &shield, &multiplier};
  // The colour must be read before a refresh can grey this text. The built_ guard keeps a later
  // call from taking the disabled colour for the enabled one.
  if (nitro.useButtonText) buttonTextEnabledColor = nitro.useButtonText->color;
}

// Keeps the translated pattern after the first lookup; while it is empty, each call looks it up
// again.
const std::string& UsePowerUpViewController::OwnText() {
  if (ownText.empty()) ownText = Localization::GetTermTranslation("TEXTOS/ITEMS_OWNED");
  return ownText;
}

// The counters are compared for equality: each load adds exactly one, so none passes its bound.
bool UsePowerUpViewController::NitroAllowed() {
  GameController* gc = GameController::instace;
  // With no race controller nothing may be loaded. With a stored level of 3, loads are allowed at
  // counters 0, 1 and 2 and refused at 3.
  return gc && gc->raceTapTurbo != GameData::LoadNitroLevel(ShopCharacter::instance()->carIndex);
}

bool UsePowerUpViewController::ShieldAllowed() {
  GameController* gc = GameController::instace;
  return gc && gc->raceShieldHits != GameData::LoadShieldLevel(ShopCharacter::instance()->carIndex);
}

bool UsePowerUpViewController::FullMultiplyAllowed() {
  GameController* gc = GameController::instace;
  // The bound is one above the stored level, as the value compared is the multiplier itself: with
  // level 3, loading stops when it reaches 4.
  return gc && gc->raceMultiplyValue != GameData::LoadMultScoreLevel(ShopCharacter::instance()->carIndex) + 1;
}

void UsePowerUpViewController::StartPanelPowerUps() {
  // powerUps is empty until this has run, and the reset loop below would then touch nothing.
  BuildPowerUps();
  for (PowerUp* p : powerUps) {
    // Undoes what the last opening left: used backgrounds, greyed texts and lit rays. This has to
    // come before UpdateAllPowerUps, which greys again the kinds that are used up.
    if (p->background) p->background->color = backgroundNormalColor;
    for (const auto& label : {p->useButtonText, p->buyButtonText})
      if (label) label->color = buttonTextEnabledColor;
    if (p->buyButtonIcon) p->buyButtonIcon->color = buttonTextEnabledColor;
    for (const auto& r : p->rays)
      if (r) r->SetActive(false);
  }
  ShopCharacter* shop = ShopCharacter::instance();
  if (nitro.price) nitro.price->text = std::to_string(shop->impulse.price);
  if (shield.price) shield.price->text = std::to_string(shop->shield.price);
  if (multiplier.price) multiplier.price->text = std::to_string(shop->fullMultiply.price);
  // The pips use the same carIndex as the allowance checks, so both describe the same car.
  if (upgradesPowerUpController)
    upgradesPowerUpController->SetUpgradeLevels(PurchasesManager::Instance()->GetVehicle(shop->carIndex));
  UpdateAllPowerUps();
}

// ---- refresh --------------------------------------------------------------------------------------

void UsePowerUpViewController::UpdateAllPowerUps() {
  UpdateNitro();
  UpdateShield();
  UpdateFullMultiply();
}

void UsePowerUpViewController::Refresh(PowerUp& p, int owned, bool allowed) {
  if (p.amount) {
    // Works on a copy so that the kept pattern does not lose its placeholder. A pattern "Owned:
    // {0}" with 3 owned gives "Owned: 3"; a pattern without {0} is shown as it is.
    std::string text = OwnText();
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(owned));
    p.amount->text = text;
  }
  UpdateUseBuyButtons(p, owned == 0, !allowed);
  ShowAmountLeft(p, owned == 0);
}

void UsePowerUpViewController::UpdateNitro() { Refresh(nitro, ShopCharacter::instance()->impulsesOwned, NitroAllowed()); }
void UsePowerUpViewController::UpdateShield() { Refresh(shield, ShopCharacter::instance()->shieldsOwned, ShieldAllowed()); }
void UsePowerUpViewController::UpdateFullMultiply() {
  Refresh(multiplier, ShopCharacter::instance()->fullMultiplysOwned, FullMultiplyAllowed());
}

// Two separate choices: the owned count decides which of the two buttons is visible, the allowance
// decides whether they can be pressed. With none owned and the allowance spent, a disabled buy
// button shows.
void UsePowerUpViewController::UpdateUseBuyButtons(PowerUp& p, bool noMoreOwned, bool allPowerUpConsumed) {
  if (p.useButton) {
    p.useButton->gameObject()->SetActive(!noMoreOwned);
    p.useButton->SetIsEnabled(!allPowerUpConsumed);
  }
  if (p.buyButton) {
    p.buyButton->gameObject()->SetActive(noMoreOwned);
    p.buyButton->SetIsEnabled(!allPowerUpConsumed);
  }
  // Only the disabled colour is written here; the enabled one comes back when StartPanelPowerUps
  // runs.
  if (!allPowerUpConsumed) return;
  for (const auto& label : {p.useButtonText, p.buyButtonText})
    if (label) label->color = buttonTextDisabledColor;
  if (p.buyButtonIcon) p.buyButtonIcon->color = buttonTextDisabledColor;
}

void UsePowerUpViewController::ShowAmountLeft(PowerUp& p, bool noMoreOwned) {
  if (p.amount) p.amount->gameObject()->SetActive(!noMoreOwned);
}

// The used look stays until the next StartPanelPowerUps, since no refresh resets it.
void UsePowerUpViewController::ChangeBackground(PowerUp& p) {
  if (p.background) p.background->color = backgroundUsedColor;
  for (const auto& r : p.rays)
    if (r) r->SetActive(true);
}

// ---- use and buy ---------------------------------------------------------------------------------

// The race director runs the use routine: it lives as long as the run, and its first step runs
// now, so the owned count and the run's counter have moved before the panel refreshes.
void UsePowerUpViewController::Use(Kind kind) {
  ShopCharacter* shop = ShopCharacter::instance();
  GameController* gc = GameController::instace;
  // Each refusal, here and in the switch, returns before the sound and the repaint, so a refused
  // use leaves the panel as it was.
  if (!gc || !gc->gameplay) return;
  switch (kind) {
    case Kind::Nitro:
      // Needs a charge in stock, no use of this kind in progress and room in the run's allowance.
      if (shop->impulsesOwned <= 0 || shop->usingImpulse || !NitroAllowed()) return;
      gc->StartRoutine("UseImpulse", shop->UseImpulse());
      break;
    case Kind::Shield:
      if (shop->shieldsOwned <= 0 || shop->usingShield || !ShieldAllowed()) return;
      gc->StartRoutine("UseShield", shop->UseShield());
      break;
    case Kind::FullMultiply:
      if (shop->fullMultiplysOwned <= 0 || shop->usingFullMultiply || !FullMultiplyAllowed()) return;
      gc->StartRoutine("UseFullMultiply", shop->UseFullMultiply());
      break;
  }
  SoundManager::Play(useItemSoundName);
  // Reached only after a routine was started. The pip helper is optional, while background and
  // buttons are updated either way.
  UpgradesPowerUpController* pips = upgradesPowerUpController.get();
  switch (kind) {
    case Kind::Nitro:
      // Paints the pip at the current index, then moves the index on, so it must be called exactly
      // once for each successful load.
      if (pips) pips->UpdateNitroLevel();
      ChangeBackground(nitro);
      UpdateNitro();
      break;
    case Kind::Shield:
      if (pips) pips->UpdateShieldLevel();
      ChangeBackground(shield);
      UpdateShield();
      break;
    case Kind::FullMultiply:
      if (pips) pips->UpdateMultiplierLevel();
      ChangeBackground(multiplier);
      UpdateFullMultiply();
      break;
  }
}

void UsePowerUpViewController::UseNitro() { Use(Kind::Nitro); }
void UsePowerUpViewController::UseShield() { Use(Kind::Shield); }
void UsePowerUpViewController::UseFullMultiply() { Use(Kind::FullMultiply); }

// A refused purchase changes nothing on the panel.
void UsePowerUpViewController::BuyNitro() {
  // The allowance is tested first, so no purchase is tried when the run can take no more; the use
  // follows only a purchase that succeeded.
  if (NitroAllowed() && ShopCharacter::instance()->BuyImpulse(1)) UseNitro();
}
void UsePowerUpViewController::BuyShield() {
  if (ShieldAllowed() && ShopCharacter::instance()->BuyShield(1)) UseShield();
}
void UsePowerUpViewController::BuyFullMultiply() {
  if (FullMultiplyAllowed() && ShopCharacter::instance()->BuyFullMultiply(1)) UseFullMultiply();
}

}  // namespace game
