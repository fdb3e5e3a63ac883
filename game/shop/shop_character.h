// ShopCharacter: the play scene's economy. Holds the selected car and skin, spends and grants
// the two currencies (coins "Coin", bills "Bill"), sells upgrades, consumables, mission skips
// and the mystery safe, draws the safe's prize, runs the consumables' use routines in a run, and
// offers the free box and the free revive paid by a rewarded video.
// Every stored value goes through GameData; every balance or count change is flushed at once.
// Prices and free-box timing come from assets/shop.json (LoadTuning); nothing is defaulted in
// code. Outside a scene (race and screen tests) instance() gives a bare shop of no scene.
// Depends on game/core (stored data, catalogue, terms), game/race, game/progression, game/screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "game/core/purchase_info.h"

namespace game {

class ShopCharacter : public engine::Component {
 public:
  static constexpr const char* kTuningAsset = "shop.json";

  // ---- types
  struct ItemData {
    int price = 0;
    CurrencyType priceType = CurrencyType::Coin;
  };
  enum class BoxItem { Impulse = 0, Shield = 1, FullMultiply = 2, Coin = 3, Bill = 4, Car = 5, Skin = 6,
                       Superpack_Coins = 7, Superpack_Bills = 8 };
  struct BoxItemInfo {
    BoxItem item = BoxItem::Coin;
    int amount = 0;
  };

  // ---- tuning (assets/shop.json)
  engine::MaterialPtr skinsMaterial;  // its "_MainTex" shows the selected skin
  int NitroMaxLevel = 0, ShieldMaxLevel = 0, MultiplierMaxLevel = 0;  // pips the upgrade panels draw
  std::vector<ItemData> nitroLevels, shieldLevels, multScoreLevels;  // step k -> k + 1 at index k
  ItemData impulse, shield, fullMultiply;  // one consumable of each kind
  ItemData box;                            // one mystery safe
  std::vector<int> missionPrice;           // coins, by global mission index
  int freeCoins = 0;
  int maxFreeBoxes = 0;
  int freeBoxWaitPeriod = 0;   // minutes between two free boxes
  int freeBoxResetPeriod = 0;  // hours before the free-box count may be reset

  // ---- state (mirrors of the store, re-read by Init after every run)
  int impulsesOwned = 0, shieldsOwned = 0, fullMultiplysOwned = 0;
  int carIndex = 0;
  int skinIndex = 0;
  bool usingImpulse = false, usingShield = false, usingFullMultiply = false;
  // A car standing in for the catalogue's in race tests; the menu set's car replaces it.
  engine::Ref<engine::GameObject> playerObject;

  // The live component, else a bare shop of no scene.
  static ShopCharacter* instance();
  static ShopCharacter* Instance() { return instance(); }

  // Reads the prices and free-box timing from `path` (default: the assets' shop.json). A
  // missing or malformed field is logged and left empty, so what it prices is refused.
  bool LoadTuning(const std::string& path = "");

  // ---- lifecycle
  void Awake() override;
  void Start() override;  // SetNames, then Init
  void OnDestroy() override;
  void SetNames();
  void Init();
  void InitSelectedCar(int index);
  void InitSelectedSkin(int index);

  // ---- selection
  void BuyCar(int index);
  void BuySkin(int index);
  void SelectCar(int index);
  void SelectSkin(int index);
  bool IsPlayerUnlocked(int i) const;
  bool IsSkinUnlocked(int i) const;
  bool IsCurrentPlayerUnlocked() const { return IsPlayerUnlocked(carIndex); }
  bool IsCurrentSkinUnlocked() const { return IsSkinUnlocked(skinIndex); }
  bool AllPlayersUnlocked() const;
  bool AllSkinsUnlocked() const;
  engine::GameObject* GetPlayer() const;
  int GetSelectedCar() const { return carIndex; }
  int GetSelectedSkin() const { return skinIndex; }
  engine::TexturePtr GetSkin() const;

  // ---- currency
  bool TryToBuyWithGameCurrency(CurrencyType currencyType, int price, const std::string& purchaseId);
  void AddCoins(int amount, const std::string& reason);
  void AddBills(int amount, const std::string& reason);
  // The analytics form of a signed amount: "+500", "-1200", "+0".
  static std::string SignedAmount(int amount);

  // ---- upgrades (per car index)
  bool UpgradeNitro(int carIndex);
  bool UpgradeShield(int carIndex);
  bool UpgradeMultScore(int carIndex);

  // ---- consumables
  bool BuyImpulse(int n);
  bool BuyShield(int n);
  bool BuyFullMultiply(int n);
  void AddImpulses(int amount);
  void AddShields(int amount);
  void AddFullMultiplys(int amount);
  // Use routines, started by the in-run power-up panel.
  engine::Routine UseImpulse();
  engine::Routine UseShield();
  engine::Routine UseFullMultiply();
  int GetImpulsesOwned() const { return impulsesOwned; }
  void SetImpulsesOwned(int n) { impulsesOwned = n; }
  int GetShieldsOwned() const { return shieldsOwned; }
  void SetShieldsOwned(int n) { shieldsOwned = n; }
  int GetFullMultiplysOwned() const { return fullMultiplysOwned; }
  void SetFullMultiplysOwned(int n) { fullMultiplysOwned = n; }
  bool IsUsingImpulse() const { return usingImpulse; }
  bool IsUsingShield() const { return usingShield; }
  bool IsUsingFullMultiply() const { return usingFullMultiply; }

  // ---- missions, safe, free offers
  // Skips mission nMission of the current group; refused when unaffordable, already done or
  // not a mission.
  bool BuyMission(int nMission);
  bool BuyBox();
  BoxItemInfo UseBox();  // draws, grants and flushes one safe prize
  // The prize for draws r in [0, 100] and t in 0..100, given which consumables are at the cap.
  static BoxItemInfo BoxPrize(float r, int t, bool shieldsFull, bool impulsesFull, bool multipliersFull);
  void FreeBox();
  void UseFreeBox();
  bool IsFreeBoxAvailable() const;
  bool IsFreeBoxUsableTime() const;
  bool MaxFreeBoxes() const;
  int64_t GetNextFreeBoxTime() const;       // UTC ticks
  int64_t GetNextFreeBoxResetTime() const;  // UTC ticks
  bool IsFreeBoxResetTime() const;
  void ResetFreeBox();
  void FreeSaveMe();

  // Purchases made since the program started, by kind ("upgrade", "consumable", "mission",
  // "safe", "car", "skin"); the headless summary reports them.
  static std::vector<std::pair<std::string, int>>& PurchaseCounts();

  // The shape each upgrade and each consumable kind shares (defined with the code).
  struct Upgrade;
  struct Consumable;

 private:
  bool BuyUpgrade(const Upgrade& u, int carIndex);
  bool BuyConsumable(const Consumable& c);
  void AddConsumable(const Consumable& c, int amount);
  engine::Routine UseConsumable(const Consumable& c);
  static void CountPurchase(const std::string& kind);
  int Cap() const;

  static ShopCharacter* live_;
};

}  // namespace game
