// UpgradesCost: a per-car table of upgrade price lists, kept in step with the catalogue (each
// car's id, and a copy of the generic lists where a car has none of its own). Nothing reads it:
// the prices in force are the shop's (ShopCharacter).
// Depends on game/core (catalogue), game/shop (price type).
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/shop/shop_character.h"

namespace game {

class UpgradesCost : public engine::Component {
 public:
  using ItemData = ShopCharacter::ItemData;
  struct CarCost {
    std::string analyticsId;
    std::vector<ItemData> nitroLevels, shieldLevels, multiplierLevels;
  };
  std::vector<CarCost> cars;
  std::vector<ItemData> genericNitroLevels, genericShieldLevels, genericMultiplierLevels;

  void Update() override;
};

}  // namespace game
