/*
 * Drives the car and skin carousels of the shop, from the entry shown in each slot to the select
 * and buy presses. As the carousel moves, a slot's shop index is turned into a catalogue entry
 * held by PurchasesManager, whose model is moved into the slot. The centred entry is remembered
 * and shown as locked or unlocked. The button handlers then act on that remembered entry, passing
 * ShopCharacter a catalogue index. Shop index and catalogue index are separate numberings, and
 * mixing them would pick the wrong item.
 */
#include "game/shop/shop_item_selectors.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/purchases_manager.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::GameObject;

namespace {

// Scene references may be left unset, so an empty one is skipped and each widget stays optional.
void SetShown(const engine::Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// Returns a pointer into the vector itself, so it holds only while the list is neither resized nor
// reordered. If two entries share a shop index, the earlier one wins; no match gives null.
template <typename Entry>
Entry* FirstAtShopIndex(std::vector<Entry>& list, int shopIndex) {
  for (Entry& e : list)
    if (e.shopInfo.IndexInShop == shopIndex) return &e;
  return nullptr;
}

// The catalogue index an entry is stored under, or -1.
template <typename Entry>
int CatalogueIndex(const std::vector<Entry>& list, const Entry* entry) {
  // Compares addresses, not contents, so the entry must point into this same list; a copy of an
  // entry gives -1.
  for (size_t i = 0; i < list.size(); ++i)
    if (&list[i] == entry) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---- buy button ---------------------------------------------------------------------------

void BuyButtonGuiReferences::SetPrice(CurrencyType priceType, const std::string& price) {
  // Enabling comes first because the same button may have been hidden or greyed out for the entry
  // shown before.
  enableButton();
  if (messageLabel) messageLabel->gameObject()->SetActive(false);
  // Each icon is tested on its own, so a currency that is neither Coin nor Buck shows the price
  // text with no icon.
  SetShown(CoinIcon, priceType == CurrencyType::Coin);
  SetShown(BuckIcon, priceType == CurrencyType::Buck);
  if (GameCurrencyPriceLabel) {
    GameCurrencyPriceLabel->gameObject()->SetActive(true);
    GameCurrencyPriceLabel->text = price;
  }
}

void BuyButtonGuiReferences::SetPrice(const PurchaseInfo& itemData) {
  // "BUY" until the catalogue's prices are loaded.
  SetPrice(itemData.Currency(), itemData.PriceText());
}

void BuyButtonGuiReferences::DisableButton(const std::string& disabledMessage) {
  if (Button) {
    // The button is made visible even if HideButton ran earlier: a disabled button stays on
    // screen, with the message in place of price and icons.
    Button->gameObject()->SetActive(true);
    Button->SetIsEnabled(false);
  }
  SetShown(CoinIcon, false);
  SetShown(BuckIcon, false);
  if (GameCurrencyPriceLabel) GameCurrencyPriceLabel->gameObject()->SetActive(false);
  if (messageLabel) {
    messageLabel->gameObject()->SetActive(true);
    messageLabel->text = disabledMessage;
  }
}

void BuyButtonGuiReferences::HideButton() {
  if (Button) Button->gameObject()->SetActive(false);
}

void BuyButtonGuiReferences::enableButton() {
  if (!Button) return;
  Button->gameObject()->SetActive(true);
  Button->SetIsEnabled(true);
}

// ---- shared shop widgets ------------------------------------------------------------------

void ShopItemSelectorOnCircularScroll::ShowEntry(PurchaseInfo* entry, bool selected) {
  if (!entry) return;
  // An entry with no name shows its id, so the title is not blank.
  if (itemName) itemName->text = entry->Name().empty() ? entry->Id() : entry->Name();
  // An unlocked entry shows either the select button or the selected mark, not both. A locked one
  // hides both and shows its price, and only there can the new-item badge appear.
  if (entry->IsUnlocked()) {
    SetShown(newItemSprite, false);
    buyButtonReferences.HideButton();
    SetShown(selectItemButton, !selected);
    SetShown(itemSelectedWidget, selected);
  } else {
    SetShown(newItemSprite, entry->shopInfo.IsNew);
    SetShown(selectItemButton, false);
    SetShown(itemSelectedWidget, false);
    buyButtonReferences.SetPrice(*entry);
  }
}

// Changes widgets only; the callers pass the choice on to ShopCharacter.
void ShopItemSelectorOnCircularScroll::selectItem() {
  SetShown(selectItemButton, false);
  SetShown(itemSelectedWidget, true);
}

// Leaves the widgets as ShowEntry would for an unlocked and selected entry, so a bought item
// appears selected with no further press.
void ShopItemSelectorOnCircularScroll::onItemUnlocked(bool unlocked) {
  if (!unlocked) return;
  buyButtonReferences.HideButton();
  SetShown(selectItemButton, false);
  SetShown(itemSelectedWidget, true);
}

// Makes the slot hold this entry's model and its pedestal, clearing out what an earlier entry
// left. With no model, the slot is still cleared.
void ShopItemSelectorOnCircularScroll::AttachModel(CircularScrollElement* slot, game::ShopInfo& info) {
  if (!slot) return;
  GameObject* model = info.Model();
  engine::Transform* t = slot->transform();
  // Runs backwards because detaching a child shifts the later ones down. With children Pedestal,
  // A, B, a forward loop would detach A at 1, find B moved to 1, and step past it.
  for (int i = t->childCount() - 1; i >= 0; --i) {
    engine::Transform* child = t->GetChild(i);
    if (child->gameObject() == model || child->gameObject()->name() == "Pedestal") continue;
    // Detached models are kept for reuse, so they are switched off first; otherwise they would
    // stay active outside the slot.
    child->gameObject()->SetActive(false);
    child->SetParent(nullptr, false);
  }
  if (!model) return;
  model->SetActive(true);
  model->transform()->SetParent(t, false);
  // The model may come from another slot, so its position, scale and rotation are set again on
  // each attach.
  model->transform()->SetLocalPosition({0, 0, 0});
  model->transform()->SetLocalScale(info.OriginalScale());
  model->transform()->SetLocalEulerAngles(info.OriginalRotation());
  model->SetLayerRecursively(slot->gameObject()->layer());
}

// ---- cars ---------------------------------------------------------------------------------

VehicleData* VehicleSelectorOnCircularScroll::EntryAt(int shopIndex) {
  return FirstAtShopIndex(PurchasesManager::Instance()->vehicles, shopIndex);
}

int VehicleSelectorOnCircularScroll::ElementsCount() {
  return static_cast<int>(PurchasesManager::Instance()->vehicles.size());
}

// The stored selection is a catalogue index; the carousel counts in shop order.
int VehicleSelectorOnCircularScroll::SelectedElementIndex() {
  PurchasesManager* m = PurchasesManager::Instance();
  // The stored index goes through ValidVehicleIndex before it subscripts the list. For example, if
  // catalogue entry 2 has IndexInShop 0, the carousel is given 0.
  int index = m->ValidVehicleIndex(ShopCharacter::instance()->carIndex);
  return m->vehicles[static_cast<size_t>(index)].shopInfo.IndexInShop;
}

bool VehicleSelectorOnCircularScroll::HasElement(int shopIndex) { return EntryAt(shopIndex) != nullptr; }

void VehicleSelectorOnCircularScroll::OnElementChangedIndex(CircularScrollElement* element) {
  if (VehicleData* v = element ? EntryAt(element->Index) : nullptr) AttachModel(element, v->shopInfo);
}

void VehicleSelectorOnCircularScroll::OnSelectedElementChanged(CircularScrollElement* selectedElement) {
  if (!selectedElement) return;
  // When no entry matches, this becomes null, which turns later select and buy presses into no-ops
  // instead of acting on the previous car.
  selectedVehicle = EntryAt(selectedElement->Index);
  if (!selectedVehicle) return;
  PurchasesManager* m = PurchasesManager::Instance();
  // carIndex counts in catalogue order, so the entry's own catalogue index is compared, not the
  // slot's Index.
  ShowEntry(selectedVehicle, CatalogueIndex(m->vehicles, selectedVehicle) == ShopCharacter::instance()->carIndex);
  OnVehicleSelected.Raise(selectedVehicle);
}

void VehicleSelectorOnCircularScroll::SelectVehicle() {
  if (!selectedVehicle) return;
  selectItem();
  // Selecting an owned car takes the same BuyCar call as buying one.
  ShopCharacter::instance()->BuyCar(PurchasesManager::Instance()->GetVehicleIndex(selectedVehicle->Id()));
}

void VehicleSelectorOnCircularScroll::BuyVehicle() {
  if (!selectedVehicle) return;
  PurchasesManager* m = PurchasesManager::Instance();
  // Removing before adding keeps a single subscription however often the button is pressed. Both
  // come before BuyCar, so an unlock raised during that call is heard.
  m->OnVehicleUnlocked.Remove(this, &VehicleSelectorOnCircularScroll::onVehicleUnlocked);
  m->OnVehicleUnlocked.Add(this, &VehicleSelectorOnCircularScroll::onVehicleUnlocked);
  ShopCharacter::instance()->BuyCar(m->GetVehicleIndex(selectedVehicle->Id()));
}

void VehicleSelectorOnCircularScroll::onVehicleUnlocked() { onItemUnlocked(true); }

void VehicleSelectorOnCircularScroll::OnEnable() {
  PurchasesManager::Instance()->LoadVehiclePrices();
}

void VehicleSelectorOnCircularScroll::OnDestroy() {
  // The event holds a pointer to this component, which must be gone before the component is. The
  // manager is tested first because it may not exist at this point.
  if (PurchasesManager::instance) PurchasesManager::instance->OnVehicleUnlocked.RemoveAll(this);
}

// ---- skins --------------------------------------------------------------------------------

CharacterData* SkinSelectorOnCircularScroll::EntryAt(int shopIndex) {
  return FirstAtShopIndex(PurchasesManager::Instance()->characters, shopIndex);
}

int SkinSelectorOnCircularScroll::ElementsCount() {
  return static_cast<int>(PurchasesManager::Instance()->characters.size());
}

int SkinSelectorOnCircularScroll::SelectedElementIndex() {
  PurchasesManager* m = PurchasesManager::Instance();
  int index = m->ValidCharacterIndex(ShopCharacter::instance()->skinIndex);
  return m->characters[static_cast<size_t>(index)].shopInfo.IndexInShop;
}

bool SkinSelectorOnCircularScroll::HasElement(int shopIndex) { return EntryAt(shopIndex) != nullptr; }

namespace {
void PlayShopState(GameObject* under) {
  if (!under) return;
  // A random start between 0 and 1 keeps neighbouring models from moving in step; a model with no
  // animator is left alone.
  if (auto* animator = under->GetComponentInChildren<engine::Animator>())
    animator->Play("Shop", -1, engine::Random::Range(0.0f, 1.0f));
}
}  // namespace

void SkinSelectorOnCircularScroll::OnElementChangedIndex(CircularScrollElement* element) {
  CharacterData* c = element ? EntryAt(element->Index) : nullptr;
  engine::Log::Info(c ? "true" : "false");
  if (!c) return;
  AttachModel(element, c->shopInfo);
  engine::Log::Info(c->shopInfo.model ? "true" : "false");
  // Must follow AttachModel, which is what calls Model(); here the stored field is read directly,
  // and a null one is ignored.
  PlayShopState(c->shopInfo.model.get());
}

void SkinSelectorOnCircularScroll::InitStartingElements(const std::vector<CircularScrollElement*>& elements) {
  // The elements are dereferenced untested, so the list must hold no null pointers.
  for (CircularScrollElement* e : elements) PlayShopState(e->gameObject());
}

void SkinSelectorOnCircularScroll::OnSelectedElementChanged(CircularScrollElement* selectedElement) {
  if (!selectedElement) return;
  selectedCharacter = EntryAt(selectedElement->Index);
  if (!selectedCharacter) return;
  PurchasesManager* m = PurchasesManager::Instance();
  ShowEntry(selectedCharacter,
            CatalogueIndex(m->characters, selectedCharacter) == ShopCharacter::instance()->skinIndex);
}

void SkinSelectorOnCircularScroll::SelectCharacter() {
  if (!selectedCharacter) return;
  selectItem();
  ShopCharacter::instance()->BuySkin(PurchasesManager::Instance()->GetCharacterIndex(selectedCharacter->Id()));
}

void SkinSelectorOnCircularScroll::BuyCharacter() {
  if (!selectedCharacter) return;
  PurchasesManager* m = PurchasesManager::Instance();
  m->OnCharacterUnlocked.Remove(this, &SkinSelectorOnCircularScroll::onCharacterUnlocked);
  m->OnCharacterUnlocked.Add(this, &SkinSelectorOnCircularScroll::onCharacterUnlocked);
  ShopCharacter::instance()->BuySkin(m->GetCharacterIndex(selectedCharacter->Id()));
}

void SkinSelectorOnCircularScroll::onCharacterUnlocked() {
  // Unsubscribes itself after one unlock; the next BuyCharacter subscribes again.
  PurchasesManager::Instance()->OnCharacterUnlocked.Remove(this, &SkinSelectorOnCircularScroll::onCharacterUnlocked);
  onItemUnlocked(true);
}

void SkinSelectorOnCircularScroll::OnEnable() {
  SetShown(characterSpotLight, true);
  PurchasesManager::Instance()->LoadCharacterPrices();
}

// Pairs with OnEnable, so the light is on only while this selector is enabled.
void SkinSelectorOnCircularScroll::OnDisable() { SetShown(characterSpotLight, false); }

void SkinSelectorOnCircularScroll::OnDestroy() {
  if (PurchasesManager::instance) PurchasesManager::instance->OnCharacterUnlocked.RemoveAll(this);
}

// ---- models -------------------------------------------------------------------------------

void DestroyShopModelsOnDisable::OnDisable() {
  if (!PurchasesManager::instance) return;
  // Iterates by reference so that the catalogue's own entries give up their models, not copies.
  for (auto& v : PurchasesManager::instance->vehicles) v.shopInfo.DestroyModelIfInstantiated();
  for (auto& c : PurchasesManager::instance->characters) c.shopInfo.DestroyModelIfInstantiated();
}

void RegisterShopSelectorHandlers() {
  using engine::MethodRegistry;
  // The strings are lookup keys, separate from the C++ names: renaming a method leaves its key
  // valid, while changing a key breaks whatever refers to it.
  MethodRegistry::Register<VehicleSelectorOnCircularScroll>("SelectVehicle", &VehicleSelectorOnCircularScroll::SelectVehicle);
  MethodRegistry::Register<VehicleSelectorOnCircularScroll>("BuyVehicle", &VehicleSelectorOnCircularScroll::BuyVehicle);
  MethodRegistry::Register<SkinSelectorOnCircularScroll>("SelectCharacter", &SkinSelectorOnCircularScroll::SelectCharacter);
  MethodRegistry::Register<SkinSelectorOnCircularScroll>("BuyCharacter", &SkinSelectorOnCircularScroll::BuyCharacter);
}

}  // namespace game
