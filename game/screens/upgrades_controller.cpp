/*
 * Shows the selected vehicle's three upgrade levels as pips and sells the next level of each
 * through the shop. onVehicleSelected stores the vehicle and repaints the tab; Buy recolours a
 * single pip and refreshes the prices. Enabling the tab subscribes it to unlocks and selects the
 * shop's current car again, and disabling it unsubscribes. Painting needs the pip rows, so both
 * Start and OnEnable try to build them.
 */
#include "game/screens/upgrades_controller.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "game/core/purchases_manager.h"
#include "game/shop/shop_character.h"

namespace game::UI {

// Undoes all that DisableButton does, since the same button goes back and forth between the two as
// vehicles change.
void UpgradesController::BuyButtonGuiReferences::SetPrice(int amount, bool bills) {
  if (button) button->SetIsEnabled(true);
  if (price) price->text = std::to_string(amount);
  if (currencyIcon) {
    currencyIcon->spriteName = bills ? "bill" : "coin";
    currencyIcon->gameObject()->SetActive(true);
  }
}

void UpgradesController::BuyButtonGuiReferences::DisableButton(const std::string& text) {
  if (button) button->SetIsEnabled(false);
  if (price) price->text = text;
  if (currencyIcon) currencyIcon->gameObject()->SetActive(false);
}

void UpgradesController::Start() { BuildPips(); }

void UpgradesController::BuildPips() {
  // Built once, but not before the builder has set the template and the rows.
  if (built_ || !levelTemplate || !nitroLevelsContainer || !shieldLevelsContainer || !multiplierLevelsContainer)
    return;
  built_ = true;
  ShopCharacter* shop = ShopCharacter::instance();
  // One above the container, so the pips draw over it.
  auto depth = [](const engine::Ref<engine::Widget>& c) { return c ? c->depth + 1 : 0; };
  // The row is as long as the shop's maximum, not the vehicle's, so it serves all vehicles without
  // rebuilding.
  nitroLevels = game::BuildPips(levelTemplate, nitroLevelsContainer.get(), shop->NitroMaxLevel, spriteSize,
                                depth(nitroLevelsContainer));
  shieldLevels = game::BuildPips(levelTemplate, shieldLevelsContainer.get(), shop->ShieldMaxLevel, spriteSize,
                                 depth(shieldLevelsContainer));
  multiplierLevels = game::BuildPips(levelTemplate, multiplierLevelsContainer.get(), shop->MultiplierMaxLevel,
                                     spriteSize, depth(multiplierLevelsContainer));
}

void UpgradesController::OnEnable() {
  BuildPips();
  PurchasesManager* catalogue = PurchasesManager::Instance();
  // The flag keeps a repeated enable from adding the handler twice.
  if (catalogue && !subscribed_) {
    catalogue->OnVehicleUnlocked.Add(this, &UpgradesController::onVehicleUnlocked);
    subscribed_ = true;
  }
  if (catalogue) onVehicleSelected(catalogue->GetVehicle(ShopCharacter::instance()->carIndex));
}

void UpgradesController::OnDisable() {
  // With the catalogue already gone there is nothing to unsubscribe from; the flag is cleared
  // anyway so the next enable subscribes anew.
  if (PurchasesManager* catalogue = PurchasesManager::instance; catalogue && subscribed_)
    catalogue->OnVehicleUnlocked.Remove(this, &UpgradesController::onVehicleUnlocked);
  subscribed_ = false;
}

// -1 stands for no selection, and Buy refuses negative indexes.
int UpgradesController::ShownIndex() const {
  if (!selectedVehicleInfo) return -1;
  return PurchasesManager::Instance()->GetVehicleIndex(selectedVehicleInfo->Id());
}

// With 6 pips, level 2 and a vehicle maximum of 4, pips 0 and 1 are unlocked, 2 and 3 locked, and
// 4 and 5 unreachable.
void UpgradesController::PaintLevels() {
  const VehicleData* v = selectedVehicleInfo;
  if (!v) return;
  PaintPips(nitroLevels, v->NitroLevel(), unlockedLevelColor, v->NitroMaxLevel(), lockedLevelColor,
            unreachebleLevelColor);
  PaintPips(shieldLevels, v->ShieldLevel(), unlockedLevelColor, v->ShieldMaxLevel(), lockedLevelColor,
            unreachebleLevelColor);
  PaintPips(multiplierLevels, v->ScoreMultiplierLevel(), unlockedLevelColor, v->ScoreMultiplierMaxLevel(),
            lockedLevelColor, unreachebleLevelColor);
}

// Null clears the selection but leaves the last picture up; buying then does nothing. A locked
// vehicle still gets its pips painted, but the tween runs back and the prices are not refreshed.
void UpgradesController::onVehicleSelected(VehicleData* vehicle) {
  selectedVehicleInfo = vehicle;
  if (!vehicle) return;
  PaintLevels();
  if (!vehicle->IsUnlocked()) {
    if (upgradesTweener) upgradesTweener->PlayReverse();
    return;
  }
  if (upgradesTweener) upgradesTweener->PlayForward();
  updateBuyUpgradeButtons();
}

// Fills in the prices that onVehicleSelected skipped while the vehicle was locked.
void UpgradesController::onVehicleUnlocked() {
  if (!selectedVehicleInfo) return;
  if (upgradesTweener) upgradesTweener->PlayForward();
  PaintLevels();
  updateBuyUpgradeButtons();
}

void UpgradesController::updateBuyUpgradeButtons() {
  const VehicleData* v = selectedVehicleInfo;
  if (!v) return;
  ShopCharacter* shop = ShopCharacter::instance();
  auto show = [this](BuyButtonGuiReferences& b, int level, int max, const std::vector<ShopCharacter::ItemData>& list) {
    // A level with no price listed cannot be sold either.
    if (level < max && level >= 0 && level < static_cast<int>(list.size())) {
      // Entry `level` is the price of the step to level + 1: at level 2, list[2] is what the third
      // level costs.
      const ShopCharacter::ItemData& step = list[static_cast<size_t>(level)];
      b.SetPrice(step.price, step.priceType == CurrencyType::Buck);
    } else {
      b.DisableButton(maxLevelPriceText);
    }
  };
  show(buyNitroUpgradeReferences, v->NitroLevel(), v->NitroMaxLevel(), shop->nitroLevels);
  show(buyShieldUpgradeReferences, v->ShieldLevel(), v->ShieldMaxLevel(), shop->shieldLevels);
  show(buyMultiplierUpgradeReferences, v->ScoreMultiplierLevel(), v->ScoreMultiplierMaxLevel(), shop->multScoreLevels);
}

// The tab's button is disabled at the maximum, but the shop itself sells past it: refuse here.
void UpgradesController::Buy(Kind kind) {
  VehicleData* v = selectedVehicleInfo;
  const int car = ShownIndex();
  if (!v || car < 0) return;
  ShopCharacter* shop = ShopCharacter::instance();
  switch (kind) {
    case Kind::Nitro:
      // The maximum is tested first, so the shop is not asked at all once it is reached. A refused
      // sale returns with pips and prices unchanged.
      if (v->NitroLevel() >= v->NitroMaxLevel() || !shop->UpgradeNitro(car)) return;
      // The level is read again after the sale: going from 2 to 3 paints pip 2.
      PaintPip(nitroLevels, v->NitroLevel() - 1, unlockedLevelColor);
      break;
    case Kind::Shield:
      if (v->ShieldLevel() >= v->ShieldMaxLevel() || !shop->UpgradeShield(car)) return;
      PaintPip(shieldLevels, v->ShieldLevel() - 1, unlockedLevelColor);
      break;
    case Kind::Multiplier:
      if (v->ScoreMultiplierLevel() >= v->ScoreMultiplierMaxLevel() || !shop->UpgradeMultScore(car)) return;
      PaintPip(multiplierLevels, v->ScoreMultiplierLevel() - 1, unlockedLevelColor);
      break;
  }
  // Shows the price of the following step, or the maximum text when there is none.
  updateBuyUpgradeButtons();
}

void UpgradesController::BuyNitroUpgrade() { Buy(Kind::Nitro); }
void UpgradesController::BuyShieldUpgrade() { Buy(Kind::Shield); }
void UpgradesController::BuyMultiplierUpgrade() { Buy(Kind::Multiplier); }

}  // namespace game::UI
