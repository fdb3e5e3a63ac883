/*
 * Sells cars, skins, upgrades, consumables, mission skips and prize boxes, and holds the current
 * selection and the stock of consumables. Buying methods take the payment before they grant
 * anything, so a refusal leaves the player's goods and balance as they were. Upgrades share
 * BuyUpgrade, and consumables share BuyConsumable and UseConsumable, each steered by a record of
 * member pointers. LoadTuning reads the prices from JSON, while Start calls Init to bring the
 * stored counts and selections into the fields. Balances are not cached here: GameData is read for
 * each check.
 */
#include "game/shop/shop_character.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/services/admob_ads_manager.h"
#include "game/services/app_event_handler.h"
#include "game/progression/missions.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/screens/main_menu_scene_controller.h"
#include "game/services/bridge.h"
#include "game/track/setting_material.h"

namespace game {

using engine::Clock;
using engine::Log;
using engine::Str;
using nlohmann::json;

ShopCharacter* ShopCharacter::live_ = nullptr;

ShopCharacter* ShopCharacter::instance() {
  // The scene's shop takes precedence as soon as its Awake has run. Callers should ask again
  // rather than keep the pointer, since the answer changes when a scene shop appears or is
  // destroyed.
  if (live_) return live_;
  // Race and screen code runs in tests without a play scene; it gets a shop of no scene,
  // priced from the assets like the real one.
  static std::unique_ptr<ShopCharacter> bare = [] {
    auto shop = std::make_unique<ShopCharacter>();
    // Only the prices are loaded. Start and Init are not run for this shop, so stored counts and
    // selections are not read into it here.
    shop->LoadTuning();
    return shop;
  }();
  return bare.get();
}

// A function static, so the tally lasts as long as the process and is shared by the scene shop and
// the bare one.
std::vector<std::pair<std::string, int>>& ShopCharacter::PurchaseCounts() {
  static std::vector<std::pair<std::string, int>> counts;
  return counts;
}

void ShopCharacter::CountPurchase(const std::string& kind) {
  // A linear search that keeps the kinds in the order of their first purchase. Two cars and then a
  // skin give ("car", 2), ("skin", 1).
  auto& counts = PurchaseCounts();
  for (auto& [name, n] : counts)
    if (name == kind) {
      ++n;
      return;
    }
  counts.emplace_back(kind, 1);
}

int ShopCharacter::Cap() const {
  GameController* gc = GameController::instace;
  // The limit belongs to the race controller; without one, 9999 stands in for it.
  return gc ? gc->consumibleItemsMax : 9999;
}

// ---- tuning -------------------------------------------------------------------------------

namespace {

// Fills `out` only when the entry is accepted; on false the caller's value stays as it was. A
// price of 1.5 is refused as not an integer, while a missing currency means coins.
bool ReadItem(const json& j, const std::string& where, ShopCharacter::ItemData& out) {
  if (!j.is_object() || !j.contains("price") || !j["price"].is_number_integer()) {
    Log::Error(Str("shop: ", where, " is not {\"price\": int, \"currency\": \"Coin\"|\"Buck\"}"));
    return false;
  }
  std::string currency = j.value("currency", "Coin");
  if (currency != "Coin" && currency != "Buck") {
    Log::Error(Str("shop: ", where, ".currency is \"", currency, "\", not \"Coin\" or \"Buck\""));
    return false;
  }
  out.price = j["price"].get<int>();
  // The check above let only two names through, so whatever is not "Buck" is "Coin" here.
  out.priceType = currency == "Buck" ? CurrencyType::Buck : CurrencyType::Coin;
  if (out.price < 0) {
    Log::Error(Str("shop: ", where, ".price is negative; using 0"));
    out.price = 0;
  }
  return true;
}

}  // namespace

// An unreadable file or one that is not an object returns false before any field is touched. Past
// that point, faults in single keys are logged and the rest is still loaded, so true does not mean
// that every key was present.
bool ShopCharacter::LoadTuning(const std::string& path) {
  const std::string file = path.empty() ? engine::Platform::AssetsFolder() + kTuningAsset : path;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(Str("shop: cannot read ", file, "; nothing can be bought"));
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text gives a discarded value, which is not an object and is caught by
  // the next test.
  json doc = json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
    Log::Error(Str("shop: ", file, " is not a JSON object; nothing can be bought"));
    return false;
  }
  // A missing or mistyped key leaves the field with the value it had before the call.
  auto integer = [&](const char* key, int& out) {
    if (doc.contains(key) && doc[key].is_number_integer()) out = doc[key].get<int>();
    else Log::Error(Str("shop: ", file, ": \"", key, "\" is missing or not an integer"));
  };
  auto item = [&](const char* key, ItemData& out) {
    if (doc.contains(key)) ReadItem(doc[key], key, out);
    else Log::Error(Str("shop: ", file, ": \"", key, "\" is missing"));
  };
  auto levels = [&](const char* key, std::vector<ItemData>& out) {
    // Cleared first, so loading again replaces the steps instead of appending to them, and a
    // missing key leaves an empty list, which BuyUpgrade refuses to sell from.
    out.clear();
    if (!doc.contains(key) || !doc[key].is_array()) {
      Log::Error(Str("shop: ", file, ": \"", key, "\" is missing or not a list"));
      return;
    }
    for (size_t i = 0; i < doc[key].size(); ++i) {
      ItemData d;
      // A bad entry is dropped and the later ones move up: if entry 1 of three is unusable, the
      // third price becomes step 1.
      if (ReadItem(doc[key][i], Str(key, "[", i, "]"), d)) out.push_back(d);
    }
  };
  integer("NitroMaxLevel", NitroMaxLevel);
  integer("ShieldMaxLevel", ShieldMaxLevel);
  integer("MultiplierMaxLevel", MultiplierMaxLevel);
  levels("nitroLevels", nitroLevels);
  levels("shieldLevels", shieldLevels);
  levels("multScoreLevels", multScoreLevels);
  item("impulse", impulse);
  item("shield", shield);
  item("fullMultiply", fullMultiply);
  item("box", box);
  missionPrice.clear();
  if (doc.contains("missionPrice") && doc["missionPrice"].is_array()) {
    // A bad price becomes 0 instead of being dropped, because BuyMission looks prices up by
    // mission index and a gap would shift all later ones.
    for (const json& p : doc["missionPrice"]) missionPrice.push_back(p.is_number_integer() ? std::max(0, p.get<int>()) : 0);
  } else {
    Log::Error(Str("shop: ", file, ": \"missionPrice\" is missing or not a list"));
  }
  integer("freeCoins", freeCoins);
  integer("maxFreeBoxes", maxFreeBoxes);
  integer("freeBoxWaitPeriod", freeBoxWaitPeriod);
  integer("freeBoxResetPeriod", freeBoxResetPeriod);
  return true;
}

// ---- lifecycle ----------------------------------------------------------------------------

void ShopCharacter::Awake() {
  live_ = this;
  PurchasesManager::Instance();
}

void ShopCharacter::Start() {
  // Both catalogues are named by position: index i gives a term id, and the term gives the
  // translated name.
  SetNames();
  Init();
}

void ShopCharacter::OnDestroy() {
  // The test keeps a shop destroyed late from clearing the pointer of its successor.
  if (live_ == this) live_ = nullptr;
}

void ShopCharacter::SetNames() {
  PurchasesManager* m = PurchasesManager::Instance();
  TranslationsManager* terms = TranslationsManager::Instance();
  for (size_t i = 0; i < m->vehicles.size(); ++i)
    m->vehicles[i].SetName(terms->GetTranslationWithFullId(PurchasesManager::VehicleTermId(static_cast<int>(i))));
  for (size_t i = 0; i < m->characters.size(); ++i)
    m->characters[i].SetName(terms->GetTranslationWithFullId(PurchasesManager::CharacterTermId(static_cast<int>(i))));
}

void ShopCharacter::Init() {
  PurchasesManager* m = PurchasesManager::Instance();
  // These fields are working copies. Later changes go through AddConsumable or UseConsumable,
  // which write them back.
  shieldsOwned = GameData::LoadShields();
  fullMultiplysOwned = GameData::LoadFullMultiplys();
  impulsesOwned = GameData::LoadImpulses();
  // A stored selection outside the catalogue drives entry 0; the stored value stays.
  carIndex = m->ValidVehicleIndex(GameData::LoadSelectPlayer());
  // Each entry gets its own catalogue index. These loops come before the IsUnlocked checks on the
  // selected entries, which need at least one vehicle and one character in the catalogue.
  for (size_t i = 0; i < m->vehicles.size(); ++i) m->vehicles[i].Init(static_cast<int>(i));
  skinIndex = m->ValidCharacterIndex(GameData::LoadSelectSkin());
  for (size_t i = 0; i < m->characters.size(); ++i) m->characters[i].Init(static_cast<int>(i));
  // A selection stored while every entry was free stays the player's: it is stored as owned.
  if (!m->vehicles[static_cast<size_t>(carIndex)].IsUnlocked()) m->UnlockVehicle(carIndex, false, true);
  if (!m->characters[static_cast<size_t>(skinIndex)].IsUnlocked()) m->UnlockCharacter(skinIndex, false, true);
  // Applied after the ownership step, and from the validated indexes rather than the stored
  // values.
  InitSelectedCar(carIndex);
  InitSelectedSkin(skinIndex);
  // The free boxes come back once the reset period has passed since the first of them.
  if (MaxFreeBoxes() && IsFreeBoxResetTime()) ResetFreeBox();
}

void ShopCharacter::InitSelectedCar(int index) {
  // An index outside the catalogue, or a scene without the menu set, leaves the present car in
  // place.
  if (index < 0 || index >= static_cast<int>(PurchasesManager::Instance()->vehicles.size())) return;
  MainMenuSceneController* menu = MainMenuSceneController::Instance();
  if (!menu) return;
  playerObject.reset();  // from now on the menu set's car is the one that drives
  menu->InitVehicle(index);
  menu->TurnSelectedVehicleLightsOn();
}

void ShopCharacter::InitSelectedSkin(int index) {
  PurchasesManager* m = PurchasesManager::Instance();
  if (index < 0 || index >= static_cast<int>(m->characters.size()) || !skinsMaterial) return;
  // The skin is a texture swap on one shared material, so whatever uses that material changes with
  // it.
  skinsMaterial->SetMainTexture(m->characters[static_cast<size_t>(index)].Skin());
}

// ---- selection ----------------------------------------------------------------------------

void ShopCharacter::BuyCar(int index) {
  PurchasesManager* m = PurchasesManager::Instance();
  if (index < 0 || index >= static_cast<int>(m->vehicles.size())) return;
  VehicleData& v = m->vehicles[static_cast<size_t>(index)];
  // An unlocked car goes straight to SelectCar without payment. A locked one that cannot be paid
  // for returns early, so the selection does not change either.
  if (!v.IsUnlocked()) {
    if (!TryToBuyWithGameCurrency(v.Currency(), static_cast<int>(v.Price()), "Characters_" + v.Id())) return;
    SoundManager::Play("BuyClick");
    m->UnlockVehicle(index, true, true);
    CountPurchase("car");
  }
  SelectCar(index);
}

void ShopCharacter::BuySkin(int index) {
  PurchasesManager* m = PurchasesManager::Instance();
  if (index < 0 || index >= static_cast<int>(m->characters.size())) return;
  CharacterData& c = m->characters[static_cast<size_t>(index)];
  if (!c.IsUnlocked()) {
    // Follows the same order as BuyCar: pay, unlock, count, select. The id is what the balance
    // event reports as the reason.
    if (!TryToBuyWithGameCurrency(c.Currency(), static_cast<int>(c.Price()), "Skin_" + c.Id())) return;
    SoundManager::Play("BuyClick");
    m->UnlockCharacter(index, true, true);
    CountPurchase("skin");
  }
  SelectSkin(index);
}

void ShopCharacter::SelectCar(int index) {
  // The index is stored before InitSelectedCar checks its range, and ownership is not tested here,
  // so callers must pass a valid, unlocked index as BuyCar does.
  carIndex = index;
  GameData::SaveSelectPlayer(index);
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->UnloadTemporalMaterials();
  InitSelectedCar(carIndex);
}

void ShopCharacter::SelectSkin(int index) {
  skinIndex = index;
  GameData::SaveSelectSkin(index);
  InitSelectedSkin(skinIndex);
}

bool ShopCharacter::IsPlayerUnlocked(int i) const {
  auto& cars = PurchasesManager::Instance()->vehicles;
  // The range test comes first, so an index outside the catalogue reads as locked and is never
  // used as a subscript.
  return i >= 0 && i < static_cast<int>(cars.size()) && cars[static_cast<size_t>(i)].IsUnlocked();
}

bool ShopCharacter::IsSkinUnlocked(int i) const {
  auto& skins = PurchasesManager::Instance()->characters;
  return i >= 0 && i < static_cast<int>(skins.size()) && skins[static_cast<size_t>(i)].IsUnlocked();
}

bool ShopCharacter::AllPlayersUnlocked() const {
  auto& cars = PurchasesManager::Instance()->vehicles;
  // all_of is true for an empty list, so an empty catalogue counts as fully unlocked.
  return std::all_of(cars.begin(), cars.end(), [](const VehicleData& v) { return v.IsUnlocked(); });
}

bool ShopCharacter::AllSkinsUnlocked() const {
  auto& skins = PurchasesManager::Instance()->characters;
  return std::all_of(skins.begin(), skins.end(), [](const CharacterData& c) { return c.IsUnlocked(); });
}

engine::GameObject* ShopCharacter::GetPlayer() const {
  // A player object set explicitly wins over the catalogue's car. InitSelectedCar drops it once
  // the menu set has taken over.
  if (playerObject) return playerObject.get();
  return PurchasesManager::Instance()->GetVehicle(carIndex)->Vehicle();
}

engine::TexturePtr ShopCharacter::GetSkin() const { return PurchasesManager::Instance()->GetCharacter(skinIndex)->Skin(); }

// ---- currency -----------------------------------------------------------------------------

bool ShopCharacter::TryToBuyWithGameCurrency(CurrencyType currencyType, int price, const std::string& purchaseId) {
  // A balance equal to the price is enough: 500 coins against a price of 500 leave 0. The payment
  // is stored and flushed inside AddCoins or AddBills, so a caller that gets true has to deliver
  // the goods.
  if (currencyType == CurrencyType::Coin && GameData::LoadCoin() >= price) {
    AddCoins(-price, purchaseId);
    return true;
  }
  if (currencyType == CurrencyType::Buck && GameData::LoadBill() >= price) {
    AddBills(-price, purchaseId);
    return true;
  }
  return false;
}

std::string ShopCharacter::SignedAmount(int amount) {
  // to_string already writes a minus, so only the plus is added: -250 gives "-250", 40 gives "+40"
  // and 0 gives "+0".
  return amount < 0 ? std::to_string(amount) : "+" + std::to_string(amount);
}

void ShopCharacter::AddCoins(int amount, const std::string& reason) {
  // The sum is not limited at 0, so code that passes a negative amount must check the balance
  // first. The value is stored and flushed before the screen and the event read it back, which
  // makes both show the stored balance.
  GameData::SaveCoin(GameData::LoadCoin() + amount);
  GameData::SaveToDisk();
  if (GUIController::instance) GUIController::instance->SetTotalCoins(GameData::LoadCoin());
  Vellox::Bridge::logEventGoogleAnalytics("CoinsBalanceChange", reason + SignedAmount(amount),
                                          std::to_string(GameData::LoadCoin()));
}

void ShopCharacter::AddBills(int amount, const std::string& reason) {
  // The same path as AddCoins for the second currency: store, flush, then show and report.
  GameData::SaveBill(GameData::LoadBill() + amount);
  GameData::SaveToDisk();
  if (GUIController::instance) GUIController::instance->SetTotalBills(GameData::LoadBill());
  Vellox::Bridge::logEventGoogleAnalytics("BucksBalanceChange", reason + SignedAmount(amount),
                                          std::to_string(GameData::LoadBill()));
}

// ---- upgrades -----------------------------------------------------------------------------

struct ShopCharacter::Upgrade {
  std::vector<ItemData> ShopCharacter::*prices;
  // `load` takes the car, whereas `save` takes the level first and the car second. Both arguments
  // are ints, so the compiler will not notice a swap.
  int (*load)(int);
  void (*save)(int, int);
  void (VehicleData::*raise)();
  int VehicleData::*level;
  const char* purchaseId;
};

bool ShopCharacter::BuyUpgrade(const Upgrade& u, int car) {
  PurchasesManager* m = PurchasesManager::Instance();
  const std::vector<ItemData>& list = this->*u.prices;
  if (car < 0 || car >= static_cast<int>(m->vehicles.size())) {
    Log::Error(Str("shop: ", u.purchaseId, " for car ", car, ", which is not in the catalogue; refused"));
    return false;
  }
  // With no prices at all there is no step to sell (and no last price to repeat).
  if (list.empty()) {
    Log::ErrorOnce(Str("shop:noprices:", u.purchaseId), Str("shop: ", u.purchaseId, " has no step prices; refused"));
    return false;
  }
  const int level = u.load(car);
  // The stored level picks the step. With three prices, level 0 pays the first and level 2 the
  // third; level 5 is clamped to 2 and pays the third again, and a negative level pays the first.
  const ItemData& step = list[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
  if (!TryToBuyWithGameCurrency(step.priceType, step.price, u.purchaseId)) return false;
  VehicleData& v = m->vehicles[static_cast<size_t>(car)];
  (v.*u.raise)();
  // The level is read from the vehicle after it was raised, so what is stored matches what the
  // vehicle holds and is not worked out separately from the loaded level.
  u.save(v.*u.level, car);
  Vellox::Bridge::logEventGoogleAnalytics(Str("pur_", u.purchaseId, "_", v.Id()), std::to_string(step.price),
                                          CurrencyName(step.priceType));
  CountPurchase("upgrade");
  return true;
}

bool ShopCharacter::UpgradeNitro(int car) {
  // The record is built on the first call and reused. Its values are matched to the fields by
  // position, so their order must follow the struct.
  static const Upgrade u{&ShopCharacter::nitroLevels, GameData::LoadNitroLevel, GameData::SaveNitroLevel,
                         &VehicleData::UpgradeNitro, &VehicleData::nitroLevel, "Upgrade_nitro"};
  return BuyUpgrade(u, car);
}

bool ShopCharacter::UpgradeShield(int car) {
  static const Upgrade u{&ShopCharacter::shieldLevels, GameData::LoadShieldLevel, GameData::SaveShieldLevel,
                         &VehicleData::UpgradeShield, &VehicleData::shieldLevel, "Upgrade_shield"};
  return BuyUpgrade(u, car);
}

bool ShopCharacter::UpgradeMultScore(int car) {
  static const Upgrade u{&ShopCharacter::multScoreLevels, GameData::LoadMultScoreLevel, GameData::SaveMultScoreLevel,
                         &VehicleData::UpgradeScoreMultiplier, &VehicleData::scoreMultiplierLevel,
                         "Upgrade_multiplier"};
  return BuyUpgrade(u, car);
}

// ---- consumables --------------------------------------------------------------------------

enum class UseEffect { None, Shield, FullMultiply };

// Describes one kind of consumable: where its stock, busy flag and price live, how it is stored
// and reported, and what using it does.
struct ShopCharacter::Consumable {
  int ShopCharacter::*owned;
  bool ShopCharacter::*using_;
  ItemData ShopCharacter::*price;
  void (*save)(int);
  const char* purchaseId;
  const char* buyCategory;
  int GameController::*runCounter;
  const char* useAction;
  // A reference, so it has to name a string that lives as long as the record itself.
  const std::string& missionKey;
  void (*countMission)();
  UseEffect effect;
};

namespace {
// Declared ahead because the short wrappers below need the records before their definitions, which
// come after the routines.
const ShopCharacter::Consumable* Impulses();
const ShopCharacter::Consumable* Shields();
const ShopCharacter::Consumable* Multipliers();
}  // namespace

bool ShopCharacter::BuyConsumable(const Consumable& c) {
  // Checked before payment, so a full stock costs nothing. With a cap of 9999, owning 9998 still
  // allows one more purchase.
  if (this->*c.owned >= Cap()) return false;
  const ItemData& p = this->*c.price;
  if (!TryToBuyWithGameCurrency(p.priceType, p.price, c.purchaseId)) return false;
  AddConsumable(c, 1);
  Vellox::Bridge::logEventGoogleAnalytics(c.buyCategory, std::to_string(p.price), CurrencyName(p.priceType));
  CountPurchase("consumable");
  return true;
}

void ShopCharacter::AddConsumable(const Consumable& c, int amount) {
  // No cap is applied here; the purchase and the prize draw test it beforehand. A prize of 5 added
  // to a stock of 9998 therefore gives 10003.
  this->*c.owned += amount;
  c.save(this->*c.owned);
  GameData::SaveToDisk();
}

// The int is ignored in these three: consumables belong to the player, not to one car.
bool ShopCharacter::BuyImpulse(int) { return BuyConsumable(*Impulses()); }
bool ShopCharacter::BuyShield(int) { return BuyConsumable(*Shields()); }
bool ShopCharacter::BuyFullMultiply(int) { return BuyConsumable(*Multipliers()); }
void ShopCharacter::AddImpulses(int amount) { AddConsumable(*Impulses(), amount); }
void ShopCharacter::AddShields(int amount) { AddConsumable(*Shields(), amount); }
void ShopCharacter::AddFullMultiplys(int amount) { AddConsumable(*Multipliers(), amount); }

// The record is held by reference across waits, which works because the records are function
// statics. A temporary one would be gone by the first resume. At least one item has to be owned,
// since the stock is lowered without a test.
engine::Routine ShopCharacter::UseConsumable(const Consumable& c) {
  GameController* gc = GameController::instace;
  // Raised before the first wait, so other code can see that this kind is in use while the effect
  // is still pending.
  this->*c.using_ = true;
  if (gc) gc->*c.runCounter += 1;
  // Lowered in memory at once but stored only after the wait. If the game ends in between, the
  // stored count still includes the item.
  this->*c.owned -= 1;
  // In the tutorial the shield goes up straight away instead of waiting for the panel or the pause
  // to end.
  if (c.effect == UseEffect::Shield && gc && gc->tutorial) {
    if (engine::GameObject* car = GetPlayer())
      if (Controller* controller = car->GetComponent<Controller>()) controller->StartShield();
  }
  // The controllers are looked up again each frame, as they can come or go during the wait. A
  // shield also waits for a running impulse, so the two do not start together.
  auto mustWait = [this, &c] {
    GameAttribute* a = GameAttribute::gameAttribute;
    GUIController* gui = GUIController::instance;
    return (gui && gui->IsPanelConsumibles()) || (a && a->pause) ||
           (c.effect == UseEffect::Shield && usingImpulse);
  };
  while (mustWait()) co_await engine::FrameWait();
  // One more frame passes even when there was nothing to wait for.
  co_await engine::FrameWait();
  // The stock was already lowered, so this reports what is left: using one of three sends
  // "Owned_2".
  Vellox::Bridge::logEventGoogleAnalytics("ItemUsed", c.useAction, Str("Owned_", this->*c.owned));
  c.save(this->*c.owned);
  GameData::SaveToDisk();
  if (Missions* missions = Missions::Instance())
    if (missions->IsMissionKeyActive(c.missionKey)) c.countMission();
  // Asked for again after the waits, because the player's object may have changed in the meantime.
  engine::GameObject* car = GetPlayer();
  Controller* controller = car ? car->GetComponent<Controller>() : nullptr;
  switch (c.effect) {
    case UseEffect::Shield:
      if (controller) controller->StartShield();
      break;
    case UseEffect::FullMultiply:
      if (controller) controller->FullMultiply();
      break;
    case UseEffect::None:
      // No controller call is made for this kind. The busy flag just stays up for one more frame,
      // which also holds back a waiting shield.
      co_await engine::FrameWait();
      break;
  }
  // Cleared last: a shield waiting on `usingImpulse` can go on from here.
  this->*c.using_ = false;
}

engine::Routine ShopCharacter::UseImpulse() { return UseConsumable(*Impulses()); }
engine::Routine ShopCharacter::UseShield() { return UseConsumable(*Shields()); }
engine::Routine ShopCharacter::UseFullMultiply() { return UseConsumable(*Multipliers()); }

namespace {
const ShopCharacter::Consumable* Impulses() {
  // Built on the first call rather than at program start, so it does not depend on the order in
  // which statics of different files are set up.
  static const ShopCharacter::Consumable c{&ShopCharacter::impulsesOwned, &ShopCharacter::usingImpulse,
                                           &ShopCharacter::impulse, GameData::SaveImpulses, "Item_SpeedBoost",
                                           "pur_Item_SpeedBoost", &GameController::raceTapTurbo, "Impulse",
                                           Missions::totalImpulsesKey, Missions::OnPlayerUsesImpulse, UseEffect::None};
  return &c;
}
const ShopCharacter::Consumable* Shields() {
  static const ShopCharacter::Consumable c{&ShopCharacter::shieldsOwned, &ShopCharacter::usingShield,
                                           &ShopCharacter::shield, GameData::SaveShields, "Item_Shield",
                                           "pur_Item_Shield", &GameController::raceShieldHits, "Shield",
                                           Missions::totalShieldsKey, Missions::OnPlayerUsesShield, UseEffect::Shield};
  return &c;
}
const ShopCharacter::Consumable* Multipliers() {
  static const ShopCharacter::Consumable c{
      &ShopCharacter::fullMultiplysOwned, &ShopCharacter::usingFullMultiply, &ShopCharacter::fullMultiply,
      GameData::SaveFullMultiplys, "Item_Multiplier", "pur_Item_Multiplier", &GameController::raceMultiplyValue,
      "FullMultiply", Missions::totalFullMultiplysKey, Missions::OnPlayerUsesFullMultiply, UseEffect::FullMultiply};
  return &c;
}
}  // namespace

// ---- missions -----------------------------------------------------------------------------

bool ShopCharacter::BuyMission(int nMission) {
  Missions* missions = Missions::Instance();
  const int perGroup = missions ? missions->GetNumMissionsInGroup() : 3;
  // In group 4 with 3 missions each, mission 2 has index 14; the event below reports it as 15
  // because it counts from 1.
  const int index = Missions::missionGroup * perGroup + nMission;
  // Without a Missions object the price list alone sets the limit, and groups are taken to have 3
  // missions.
  const int known = missions ? static_cast<int>(missions->missions.size()) : static_cast<int>(missionPrice.size());
  // `nMission` is tested against the group size as well as the total, since a larger number would
  // land on a mission of the next group.
  if (nMission < 0 || nMission >= perGroup || index >= static_cast<int>(missionPrice.size()) || index >= known) {
    Log::Error(Str("shop: no mission ", nMission, " in group ", Missions::missionGroup, " to skip; refused"));
    return false;
  }
  // Paying for a mission already done would take coins for nothing.
  if (GameData::LoadMissionDone(index)) return false;
  const int price = missionPrice[static_cast<size_t>(index)];
  if (GameData::LoadCoin() < price) return false;
  AddCoins(-price, "SkipMission");
  GameData::SaveMissionDone(index, true);
  if (GUIController::instance) GUIController::instance->UpdateMissions();
  SoundManager::Play("BuyClick");
  Vellox::Bridge::logEventGoogleAnalytics(Str("pur_SkipMission_", index + 1), std::to_string(price), "Coin");
  // The payment was already flushed inside AddCoins; this flush writes the done mark.
  GameData::SaveToDisk();
  CountPurchase("mission");
  return true;
}

// ---- the safe -----------------------------------------------------------------------------

bool ShopCharacter::BuyBox() {
  // Only the payment happens here. The prize is drawn and granted by UseBox, which has to be
  // called separately.
  if (!TryToBuyWithGameCurrency(box.priceType, box.price, "Safe")) return false;
  Vellox::Bridge::logEventGoogleAnalytics("pur_MisterySafe", std::to_string(box.price), CurrencyName(box.priceType));
  CountPurchase("safe");
  return true;
}

// Works from its arguments alone, so a given pair of draws gives the same prize each time: `r`
// picks the kind and `t` the size. With r = 50 and t = 60, k is 3 and the prize is 3 multipliers.
ShopCharacter::BoxItemInfo ShopCharacter::BoxPrize(float r, int t, bool shieldsFull, bool impulsesFull,
                                                   bool multipliersFull) {
  // The size bands of `t` are below 36, 36 to 58, 59 to 76, 77 to 91, and 92 upwards, giving 1 to
  // 5. Larger sizes have narrower bands.
  const int k = t < 36 ? 1 : t < 59 ? 2 : t < 77 ? 3 : t < 92 ? 4 : 5;
  static const int kCoins[] = {200, 500, 1000, 2500, 5000};
  static const int kBills[] = {1, 3, 5, 7, 10};
  // The limits of `r` are cumulative, and a full stock falls through to the next line. With
  // shields full, r = 10 gives an impulse; with all three full, everything below 90.4 gives coins.
  // The order of these tests is therefore part of the odds.
  if (r < 24 && !shieldsFull) return {BoxItem::Shield, k};
  if (r < 48 && !impulsesFull) return {BoxItem::Impulse, k};
  if (r < 72 && !multipliersFull) return {BoxItem::FullMultiply, k};
  // Sizes start at 1 and the tables at 0. With r = 80 and t = 60 the prize is kCoins[2], 1000
  // coins.
  if (r < 90.4f) return {BoxItem::Coin, kCoins[k - 1]};
  if (r < 99.4f) return {BoxItem::Bill, kBills[k - 1]};
  if (r < 99.8f) return {BoxItem::Superpack_Coins, 50000};
  return {BoxItem::Superpack_Bills, 100};
}

ShopCharacter::BoxItemInfo ShopCharacter::UseBox() {
  if (Missions* missions = Missions::Instance()) {
    // The box counts towards the mission before the draw, and only while that mission is active.
    if (missions->IsMissionKeyActive(Missions::totalMagicBoxKey)) {
      Missions::OnPlayerGetsMagicBox();
      GameData::SaveTotalMagicBoxes(missions->TotalMagicBoxesObtained());
      GameData::SaveToDisk();
    }
  }
  const float r = engine::Random::Range(0.0f, 100.0f);
  const int t = engine::Random::Range(0, 101);
  const int cap = Cap();
  // The full flags are taken before the grant and only ask whether the stock has reached the cap,
  // not whether the whole prize fits under it.
  BoxItemInfo prize = BoxPrize(r, t, shieldsOwned >= cap, impulsesOwned >= cap, fullMultiplysOwned >= cap);
  switch (prize.item) {
    case BoxItem::Shield: AddShields(prize.amount); break;
    case BoxItem::Impulse: AddImpulses(prize.amount); break;
    case BoxItem::FullMultiply: AddFullMultiplys(prize.amount); break;
    case BoxItem::Coin:
    // The two large packs use the same path as ordinary coins and bills; only the amount differs.
    case BoxItem::Superpack_Coins: AddCoins(prize.amount, "Safe"); break;
    case BoxItem::Bill:
    case BoxItem::Superpack_Bills: AddBills(prize.amount, "Safe"); break;
    case BoxItem::Car:
    case BoxItem::Skin: break;  // never drawn
  }
  return prize;
}

// ---- free box -----------------------------------------------------------------------------

int64_t ShopCharacter::GetNextFreeBoxTime() const {
  // The period is in minutes and the clock in ticks. The cast widens the period before the
  // multiplication, so the product is not confined to the range of int.
  return GameData::LoadFreeBoxUsedTime() + static_cast<int64_t>(freeBoxWaitPeriod) * Clock::TicksPerMinute;
}

// Strictly later: at the exact tick the wait still counts as running.
bool ShopCharacter::IsFreeBoxUsableTime() const { return Clock::UtcNowTicks() > GetNextFreeBoxTime(); }

bool ShopCharacter::MaxFreeBoxes() const { return GameData::LoadFreeBoxCount() >= maxFreeBoxes; }

bool ShopCharacter::IsFreeBoxAvailable() const {
  // Both conditions must hold: boxes left in this period, and the wait since the last one over.
  return GameData::LoadFreeBoxCount() < maxFreeBoxes && IsFreeBoxUsableTime();
}

void ShopCharacter::FreeBox() {
  Log::Info("AAA Show video Reward");
  // The callback captures nothing and asks for the shop when it runs, as the scene's shop may be
  // another one by then. The box is counted in UseFreeBox, not here.
  AdmobAdsManager::Instance()->ShowRewardedAd([] { ShopCharacter::instance()->UseFreeBox(); }, nullptr);
  AppEventHandler::Instance()->NotifyAdShown();
  AppEventHandler::ResetAdvertisingTimer();
}

void ShopCharacter::UseFreeBox() {
  // Count and time are stored before the prize is shown, so the availability checks already see
  // this box as used when the panel opens.
  GameData::SaveFreeBoxCount(GameData::LoadFreeBoxCount() + 1);
  GameData::SaveFreeBoxUsedTime();
  if (GameData::LoadFreeBoxResetTime() == 0) GameData::SaveFreeBoxResetTime();  // the period starts
  if (GUIController::instance) {
    GUIController::instance->OpenPanelReward(GUIController::RewardType::Box);
    GUIController::instance->DisableFreeBoxBtt();
  } else {
    UseBox();  // no reward panel to open it: the prize is still the player's
  }
}

int64_t ShopCharacter::GetNextFreeBoxResetTime() const {
  return GameData::LoadFreeBoxResetTime() + static_cast<int64_t>(freeBoxResetPeriod) * Clock::TicksPerHour;
}

bool ShopCharacter::IsFreeBoxResetTime() const {
  // A stored time of 0 means that no period has started, so a reset is allowed at once instead of
  // comparing with a date near zero.
  if (GameData::LoadFreeBoxResetTime() == 0) return true;
  return Clock::UtcNowTicks() > GetNextFreeBoxResetTime();
}

void ShopCharacter::ResetFreeBox() {
  // Restarting the period and clearing the count belong together: clearing alone would leave the
  // old period's time in force.
  GameData::SaveFreeBoxResetTime();
  GameData::SaveFreeBoxCount(0);
}

// ---- free revive --------------------------------------------------------------------------

// The revive paid with a rewarded video. The offer's countdown halts only while a video
// actually shows: with none loaded it runs on, and a video closed unwatched resumes it.
void ShopCharacter::FreeSaveMe() {
  GameController* gc = GameController::instace;
  // Without a running race there is no countdown to pause, so no video is requested.
  if (!gc) return;
  bool shown = AdmobAdsManager::Instance()->ShowRewardedAd([] { GUICallbacks::Instance()->OnGPSaveMeVideoComplete(); },
                                                           [] { GUICallbacks::Instance()->OnGPSaveMeVideoClosed(); });
  // A false result leaves the countdown untouched and skips the notice and the event, so only
  // videos that were shown are reported.
  if (!shown) return;
  gc->PauseSaveMeCountDown();
  AppEventHandler::Instance()->NotifyAdShown();
  Vellox::Bridge::logEventGoogleAnalytics("Ads", "Show Rewarded", "save-me");
}

}  // namespace game
