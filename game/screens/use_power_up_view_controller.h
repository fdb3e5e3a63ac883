// UsePowerUpViewController: the run's consumables panel. The player loads nitro charges, shield
// charges and full multipliers into the run, or buys one and loads it at once, within the run
// allowance the selected car's upgrade levels give. UpgradesPowerUpController, on the same
// object, draws the allowance as pips. The screen manager opens the panel with the run paused
// and closes it with no countdown.
// Outside a scene (race tests) Instance() gives a bare one without widgets: its actions still
// reach the shop and follow the allowance.
// Depends on engine/ui, game/core (stored levels, terms, sounds), game/race, game/shop.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "game/screens/upgrade_pips.h"

namespace engine {
class Button;
class Label;
class Sprite;
class Widget;
struct Template;
}  // namespace engine

namespace game {

class VehicleData;

// The allowance pips of the in-run panel.
class UpgradesPowerUpController : public engine::Component {
 public:
  const engine::Template* levelTemplate = nullptr;  // one pip
  float spriteSize = 10;                            // pip width in gap units
  engine::Ref<engine::Widget> nitroLevelsContainer, shieldLevelsContainer, multiplierLevelsContainer;
  glm::vec4 usedLevelColor{1}, usableLevelColor{1}, unreachebleLevelColor{1};
  PipRow nitroLevels, shieldLevels, multiplierLevels;
  int nitroIndex = 0, shieldIndex = 0, multiplierIndex = 0;  // the next pip each load paints

  void Start() override { BuildPips(); }
  void OnEnable() override { BuildPips(); }
  void SetUpgradeLevels(const VehicleData* vehicleInfo);
  void UpdateNitroLevel() { PaintPip(nitroLevels, nitroIndex++, usedLevelColor); }
  void UpdateShieldLevel() { PaintPip(shieldLevels, shieldIndex++, usedLevelColor); }
  void UpdateMultiplierLevel() { PaintPip(multiplierLevels, multiplierIndex++, usedLevelColor); }

 private:
  void BuildPips();
  bool built_ = false;
};

class UsePowerUpViewController : public engine::Component {
 public:
  struct PowerUp {
    engine::Ref<engine::Button> useButton, buyButton;
    engine::Ref<engine::Label> price, amount;
    engine::Ref<engine::Sprite> background;
    engine::Ref<engine::Label> useButtonText, buyButtonText;
    engine::Ref<engine::Sprite> buyButtonIcon;
    std::vector<engine::Ref<engine::GameObject>> rays;
  };
  static constexpr const char* useItemSoundName = "UseItem";

  PowerUp nitro, shield, multiplier;
  std::vector<PowerUp*> powerUps;  // nitro, shield, multiplier
  glm::vec4 backgroundNormalColor{1}, backgroundUsedColor{1}, buttonTextDisabledColor{0.6f, 0.6f, 0.6f, 1};
  glm::vec4 buttonTextEnabledColor{1};  // taken from the nitro use button's text
  std::string ownText;
  engine::Ref<UpgradesPowerUpController> upgradesPowerUpController;

  static UsePowerUpViewController* instance;
  static UsePowerUpViewController* Instance();

  void Awake() override;
  void Start() override { BuildPowerUps(); }
  void OnEnable() override { BuildPowerUps(); }
  void OnDestroy() override;

  // ---- opening and the panel's buttons
  void StartPanelPowerUps();
  void UseNitro();
  void UseShield();
  void UseFullMultiply();
  void BuyNitro();
  void BuyShield();
  void BuyFullMultiply();

  // ---- refresh
  void UpdateAllPowerUps();
  void UpdateNitro();
  void UpdateShield();
  void UpdateFullMultiply();
  void UpdateUseBuyButtons(PowerUp& powerup, bool noMoreOwned, bool allPowerUpConsumed);
  void ShowAmountLeft(PowerUp& powerup, bool noMoreOwned);
  void ChangeBackground(PowerUp& powerup);
  void UpdateTotalCoins() {}
  const std::string& OwnText();

  // Whether the run may still load one of each kind (the selected car's levels bound it).
  static bool NitroAllowed();
  static bool ShieldAllowed();
  static bool FullMultiplyAllowed();

 private:
  enum class Kind { Nitro, Shield, FullMultiply };
  void BuildPowerUps();
  void Use(Kind kind);
  void Refresh(PowerUp& p, int owned, bool allowed);
  bool built_ = false;
};

}  // namespace game
