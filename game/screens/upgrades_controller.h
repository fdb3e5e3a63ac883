// UI::UpgradesController: the garage's upgrade tab. It shows the upgrade levels of the car in
// focus as pips (owned, still to buy, beyond this car's maximum) and sells the next level of
// nitro, shield and multiplier; a locked car hides the block.
// The car carousel reports its focus through onVehicleSelected; until a carousel is in the
// scene the tab shows the selected car whenever it opens.
// Depends on engine/ui, game/core (catalogue, stored levels), game/shop (prices, upgrades).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "game/screens/upgrade_pips.h"

namespace engine {
class Button;
class Label;
class Sprite;
class TweenPosition;
class Widget;
struct Template;
}  // namespace engine

namespace game {
class VehicleData;
}

namespace game::UI {

class UpgradesController : public engine::Component {
 public:
  // One buy button: its price and currency icon, or the maximum-level text when disabled.
  struct BuyButtonGuiReferences {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> price;
    engine::Ref<engine::Sprite> currencyIcon;
    void SetPrice(int amount, bool bills);
    void DisableButton(const std::string& text);
  };

  const engine::Template* levelTemplate = nullptr;
  float spriteSize = 10;
  engine::Ref<engine::Widget> nitroLevelsContainer, shieldLevelsContainer, multiplierLevelsContainer;
  glm::vec4 unlockedLevelColor{1}, lockedLevelColor{1}, unreachebleLevelColor{1};
  PipRow nitroLevels, shieldLevels, multiplierLevels;
  BuyButtonGuiReferences buyNitroUpgradeReferences, buyShieldUpgradeReferences, buyMultiplierUpgradeReferences;
  std::string maxLevelPriceText = "MAX";
  engine::Ref<engine::TweenPosition> upgradesTweener;
  VehicleData* selectedVehicleInfo = nullptr;  // the car shown (a catalogue entry)

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void onVehicleSelected(VehicleData* vehicle);
  void onVehicleUnlocked();
  void BuyNitroUpgrade();
  void BuyShieldUpgrade();
  void BuyMultiplierUpgrade();

 private:
  void BuildPips();
  void PaintLevels();
  void updateBuyUpgradeButtons();
  int ShownIndex() const;
  enum class Kind { Nitro, Shield, Multiplier };
  void Buy(Kind kind);
  bool built_ = false;
  bool subscribed_ = false;
};

}  // namespace game::UI
