// PurchasesManager: the item catalogue (namespace MyPurchases in the maker's code): the skins
// and the cars, loaded once from assets/catalogue.json ("Purchases Manager"). A malformed file
// or field is logged with the file and field name; a field falls back to its default, and a
// catalogue that cannot be read at all becomes one plain car and one plain skin.
// Entry 0 of each list is the player's from the start; the others are bought in the shop.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/core/purchase_info.h"

namespace game {

class PurchasesManager {
 public:
  static constexpr const char* kAssetName = "catalogue.json";

  // ---- the shared catalogue
  static PurchasesManager* instance;
  // Loads the asset whenever no catalogue is held.
  static PurchasesManager* Instance();
  // Replaces the shared catalogue with the one in `path` (tests, tools); returns it.
  static PurchasesManager* LoadFrom(const std::string& path);
  static void Unload();

  // ---- data (the index in each list is the entry's catalogue index)
  std::vector<CharacterData> characters;
  std::vector<VehicleData> vehicles;
  // Raised after every unlock; subscribers are the upgrade panel and the carousels.
  engine::Event<> OnVehicleUnlocked;
  engine::Event<> OnCharacterUnlocked;

  std::vector<VehicleData>& Vehicles() { return vehicles; }
  std::vector<CharacterData>& Characters() { return characters; }

  // ---- lookups: the first entry with that id; -1 or null when none has it
  int GetVehicleIndex(const std::string& vehicleId) const;
  int GetCharacterIndex(const std::string& characterId) const;
  VehicleData* GetVehicleById(const std::string& id);
  CharacterData* GetCharacterById(const std::string& id);

  // ---- lookups by index. An index outside the catalogue (a stale stored selection) reads
  // as entry 0, logged once; the stored value itself is left alone.
  int ValidVehicleIndex(int index) const;
  int ValidCharacterIndex(int index) const;
  VehicleData* GetVehicle(int index);
  CharacterData* GetCharacter(int index);

  // ---- unlocks (an index outside the catalogue is logged and ignored)
  void UnlockVehicle(int index, bool logAnalytics, bool saveGameData);
  void UnlockCharacter(int index, bool logAnalytics, bool saveGameData);
  void UnlockCarBox(int index);   // "PlayerBox_" + index, then UnlockVehicle(index, false, false)
  void UnlockSkinBox(int index);  // "SkinBox_" + index, then UnlockCharacter(index, false, false)

  // ---- prices as text (buy buttons)
  void LoadVehiclePrices();
  void LoadCharacterPrices();
  static void loadPurchasePrices(const std::vector<PurchaseInfo*>& purchases);

  // ---- display-name term ids: "CARS/CAR_" / "SKINS/SKIN_" + (index + 1), at least two digits
  static std::string VehicleTermId(int index);
  static std::string CharacterTermId(int index);

  // ---- set-up: Init on every car, then on every skin, in index order (safe to repeat)
  void InitAll();

  // Parses a catalogue document; `source` names it in error messages. Never fails: what
  // cannot be read is logged and replaced as described at the top.
  static PurchasesManager Parse(const std::string& text, const std::string& source);

 private:
  static void setPurchasesPriceText(const std::vector<PurchaseInfo*>& purchases);
};

}  // namespace game
