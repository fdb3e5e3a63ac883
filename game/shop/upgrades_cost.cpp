#include "game/shop/upgrades_cost.h"

#include "game/core/purchases_manager.h"

namespace game {

// Copies happen only while a list is empty, so a settled table allocates nothing per frame.
void UpgradesCost::Update() {
  PurchasesManager* catalogue = PurchasesManager::instance;
  if (!catalogue) return;
  const auto& vehicles = catalogue->vehicles;
  if (cars.size() < vehicles.size()) cars.resize(vehicles.size());
  for (size_t i = 0; i < vehicles.size(); ++i) {
    CarCost& c = cars[i];
    if (c.analyticsId != vehicles[i].Id()) c.analyticsId = vehicles[i].Id();
    if (c.nitroLevels.empty()) c.nitroLevels = genericNitroLevels;
    if (c.shieldLevels.empty()) c.shieldLevels = genericShieldLevels;
    if (c.multiplierLevels.empty()) c.multiplierLevels = genericMultiplierLevels;
  }
}

}  // namespace game
