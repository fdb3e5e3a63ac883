// The content of the garage's two carousels: which catalogue entry a slot shows (by its shop
// index), its preview model, and the name, "selected" mark, select button or buy button of the
// centred entry. The car carousel announces every change of its centred car.
// BuyButtonGuiReferences is the widget set of a buy button (also used by the upgrade tab);
// DestroyShopModelsOnDisable frees every preview model when its object is switched off.
// Depends on engine/core, engine/ui, game/core (catalogue), game/shop.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/core/purchase_info.h"
#include "game/shop/circular_scroll.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

namespace game {

struct BuyButtonGuiReferences {
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Label> GameCurrencyPriceLabel;
  engine::Ref<engine::Label> messageLabel;
  engine::Ref<engine::GameObject> CoinIcon, BuckIcon;
  engine::Ref<engine::Sprite> buttonSprite;

  void SetPrice(CurrencyType priceType, const std::string& price);
  void SetPrice(const PurchaseInfo& itemData);
  void DisableButton(const std::string& disabledMessage);
  void HideButton();
  void enableButton();
};

class ShopItemSelectorOnCircularScroll : public ScrollSelectorController {
 public:
  engine::Ref<engine::GameObject> itemSelectedWidget, selectItemButton, newItemSprite;
  BuyButtonGuiReferences buyButtonReferences;
  engine::Ref<engine::Label> itemName;

 protected:
  // The centred entry: shows its name and the mark, the select button or the buy button.
  void ShowEntry(PurchaseInfo* entry, bool selected);
  void selectItem();
  void onItemUnlocked(bool unlocked);
  // Puts an entry's preview model into a slot (its other children but "Pedestal" leave).
  static void AttachModel(CircularScrollElement* slot, game::ShopInfo& info);
};

class VehicleSelectorOnCircularScroll : public ShopItemSelectorOnCircularScroll {
 public:
  using VehicleSelectedEventHandler = engine::Event<VehicleData*>;
  VehicleSelectedEventHandler OnVehicleSelected;
  VehicleData* selectedVehicle = nullptr;
  VehicleData* SelectedVehicle() const { return selectedVehicle; }

  int ElementsCount() override;
  int SelectedElementIndex() override;
  void OnSelectedElementChanged(CircularScrollElement* selectedElement) override;
  void OnElementChangedIndex(CircularScrollElement* element) override;
  void InitStartingElements(const std::vector<CircularScrollElement*>&) override {}
  bool HasElement(int shopIndex) override;

  void SelectVehicle();
  void BuyVehicle();
  void OnEnable() override;
  void OnDestroy() override;

  // The catalogue car at this shop index (first in catalogue order), else null.
  static VehicleData* EntryAt(int shopIndex);

 private:
  void onVehicleUnlocked();
};

class SkinSelectorOnCircularScroll : public ShopItemSelectorOnCircularScroll {
 public:
  engine::Ref<engine::GameObject> characterSpotLight;
  CharacterData* selectedCharacter = nullptr;

  int ElementsCount() override;
  int SelectedElementIndex() override;
  void OnSelectedElementChanged(CircularScrollElement* selectedElement) override;
  void OnElementChangedIndex(CircularScrollElement* element) override;
  void InitStartingElements(const std::vector<CircularScrollElement*>& elements) override;
  bool HasElement(int shopIndex) override;

  void SelectCharacter();
  void BuyCharacter();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static CharacterData* EntryAt(int shopIndex);

 private:
  void onCharacterUnlocked();
};

class DestroyShopModelsOnDisable : public engine::Component {
 public:
  void OnDisable() override;
};

// Registers the selectors' button handlers by name (once).
void RegisterShopSelectorHandlers();

}  // namespace game
