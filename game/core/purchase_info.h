// Catalogue entries: PurchaseInfo and its two kinds, VehicleData (playable cars) and
// CharacterData (skins: paint schemes every car model can wear), plus the shop placement
// ShopInfo. An entry's position in its list is its catalogue index, used in every stored key
// of the entry. Editor fields come from assets/catalogue.json; runtime fields are filled at
// set-up (Init) and on use.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace game {

enum class CurrencyType { Coin = 0, Buck = 1 };  // Buck: bills
const char* CurrencyName(CurrencyType currency);  // "Coin", "Buck"

// A price or level as the shortest plain decimal ("500", "2.5"), whatever the locale.
std::string PriceToText(float price);

// Where a catalogue entry sits in the shop, and its preview model.
struct ShopInfo {
  std::string modelResourcesPath;           // template of the preview model
  glm::vec3 originalScale{1.0f};            // taken from the model when it is made
  glm::vec3 originalRotation{0.0f};         // Euler degrees, likewise
  int IndexInShop = 0;
  bool IsNew = false;
  engine::Ref<engine::GameObject> model;    // made on first use, shared by every screen

  const glm::vec3& OriginalScale() const { return originalScale; }
  const glm::vec3& OriginalRotation() const { return originalRotation; }
  // The preview model, made from the template on first use (null when the template is missing).
  engine::GameObject* Model();
  void DisableModelIfInstantiated();
  void DestroyModelIfInstantiated();
};

class PurchaseInfo {
 public:
  virtual ~PurchaseInfo() = default;

  // ---- editor
  std::string id;  // compared by exact equality
  float price = 0;
  CurrencyType currency = CurrencyType::Coin;
  std::string achievementId;
  game::ShopInfo shopInfo;
  // ---- runtime (filled at the shop's set-up)
  std::string name;
  std::string priceText;
  bool isUnLocked = false;

  const std::string& Id() const { return id; }
  float Price() const { return price; }
  CurrencyType Currency() const { return currency; }
  const std::string& AchievementId() const { return achievementId; }
  game::ShopInfo& ShopInfo() { return shopInfo; }
  bool IsUnlocked() const { return isUnLocked; }
  const std::string& Name() const { return name; }
  void SetName(const std::string& value) { name = value; }
  // The price as shown on the buy button; "BUY" until the prices are loaded.
  std::string PriceText() const { return priceText.empty() ? "BUY" : priceText; }
  void SetPriceText() { priceText = PriceToText(price); }

  void Unlock(int index, bool saveGameData, bool logAnalytics);

  // Set-up at the shop's first frame and after every run; safe to run again.
  virtual void Init(int index) = 0;
  // Stores the unlock (and flushes) and reports the purchase, as asked.
  virtual void unlock(int index, bool saveGameData, bool logAnalytics) = 0;
};

class VehicleData : public PurchaseInfo {
 public:
  // ---- editor
  std::string vehicleResourcesPath;  // template of the car (carries its Controller)
  std::vector<std::string> necessaryMaterialsOnCurvedShader;
  bool cameraNearer = false;
  int nitroMinLevel = 0, shieldMinLevel = 0, scoreMultiplierMinLevel = 0;
  int nitroMaxLevel = 10, shieldMaxLevel = 10, scoreMultiplierMaxLevel = 10;
  // ---- runtime
  int nitroLevel = 0, shieldLevel = 0, scoreMultiplierLevel = 0;
  engine::Ref<engine::GameObject> vehicleInstance;

  bool CameraNearer() const { return cameraNearer; }
  int NitroLevel() const { return nitroLevel; }
  int ShieldLevel() const { return shieldLevel; }
  int ScoreMultiplierLevel() const { return scoreMultiplierLevel; }
  int NitroMaxLevel() const { return nitroMaxLevel; }
  int ShieldMaxLevel() const { return shieldMaxLevel; }
  int ScoreMultiplierMaxLevel() const { return scoreMultiplierMaxLevel; }
  const std::vector<std::string>& NecessaryMaterialsOnCurvedShader() const { return necessaryMaterialsOnCurvedShader; }

  // In memory only, unbounded: the shop checks the maximum and stores the level.
  void UpgradeNitro() { ++nitroLevel; }
  void UpgradeShield() { ++shieldLevel; }
  void UpgradeScoreMultiplier() { ++scoreMultiplierLevel; }
  static int encloseCurrentLevel(int currentLevel, int minLevel, int maxLevel);

  // The car made from its template (inactive when new), made again after it was destroyed.
  engine::GameObject* Vehicle();
  // true: the car, active; false: destroys the car if there is one.
  void InstantiateVehicleIf(bool conditionMatchces);

  void Init(int index) override;
  void unlock(int index, bool saveGameData, bool logAnalytics) override;
};

// How a skin texture is painted (read from the catalogue with the skin).
struct SkinPaint {
  enum class Pattern { Solid, Stripe, TwoTone, Checker, Dots };
  glm::vec4 base{0.8f, 0.1f, 0.1f, 1.0f};
  glm::vec4 accent{1.0f};
  Pattern pattern = Pattern::Solid;
};

class CharacterData : public PurchaseInfo {
 public:
  std::string skinResourcesPath;  // the skin texture's name
  SkinPaint paint;
  engine::TexturePtr skin;        // made on first use

  // The skin texture (32 x 32, tiled once per face of the painted panels).
  const engine::TexturePtr& Skin();

  void Init(int index) override;
  void unlock(int index, bool saveGameData, bool logAnalytics) override;
};

}  // namespace game
