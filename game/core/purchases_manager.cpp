/*
 * Reads the car and skin catalogue from JSON and serves it to the game through one shared manager.
 * Instance() loads the file on first use; Parse builds both lists, replacing bad fields with
 * defaults and logging them, so that a damaged file still gives a playable catalogue. InitAll then
 * merges in the stored unlocks and levels, which a newly parsed list does not have. A list
 * position is the entry's identity in storage, so bad entries keep their slot. Pointers handed out
 * lead into the lists and end with a reload or Unload.
 */
#include "game/core/purchases_manager.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/core/game_data.h"

namespace game {

using engine::Log;
using engine::Str;
using nlohmann::json;

// Does not own the manager; Held() does. LoadFrom and Unload change the two together so this does
// not dangle.
PurchasesManager* PurchasesManager::instance = nullptr;

namespace {

// The owner of the current manager. As a function-local static it is constructed on first use,
// whatever the order of other static objects.
std::unique_ptr<PurchasesManager>& Held() {
  static std::unique_ptr<PurchasesManager> held;
  return held;
}

// ---- reading one entry's fields, naming the field in every complaint -------------------------

class FieldReader {
 public:
  // The JSON object and the source name are kept by reference and must outlive the reader; the
  // path is its own copy, so a temporary may be passed.
  FieldReader(const json& object, std::string path, const std::string& source)
      : object_(object), path_(std::move(path)), source_(source) {}

  // Gives the field's value or the fallback. An absent field is reported only when required, a
  // wrong type in either case. JSON numbers convert between kinds, so 2.7 read as int gives 2
  // without a complaint.
  template <typename T>
  T Get(const char* key, T fallback, bool required = false) const {
    auto it = object_.find(key);
    if (it == object_.end()) {
      if (required) Complain(key, "is missing");
      return fallback;
    }
    try {
      return it->template get<T>();
    } catch (const json::exception&) {
      Complain(key, Str("has the wrong type (", it->type_name(), ")"));
      return fallback;
    }
  }

  // All three numbers or the whole fallback: one bad element does not leave a half-read vector.
  // The size is tested before the elements are indexed.
  glm::vec3 Vec3(const char* key, glm::vec3 fallback) const {
    auto it = object_.find(key);
    if (it == object_.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
      Complain(key, "is not a list of three numbers");
      return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  }

  glm::vec4 Color(const char* key, glm::vec4 fallback) const {
    // An empty string counts as absent. A value that is not a string has been reported by Get
    // already and comes back empty, so it is not reported twice.
    std::string text = Get<std::string>(key, "");
    if (text.empty()) return fallback;
    unsigned value = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x", &value) != 1) {
      Complain(key, Str("is not a colour \"#rrggbb\" (\"", text, "\")"));
      return fallback;
    }
    // Takes the bytes from the top down: "#ff8000" gives red 1, green 128/255 (about 0.5) and blue
    // 0. Alpha is fixed at 1.
    return {((value >> 16) & 255) / 255.0f, ((value >> 8) & 255) / 255.0f, (value & 255) / 255.0f, 1.0f};
  }

  // Null for an absent or wrongly typed object, with a complaint only for the second. The pointer
  // leads into the parsed document and is valid as long as that is.
  const json* Object(const char* key) const {
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    if (!it->is_object()) {
      Complain(key, "is not an object");
      return nullptr;
    }
    return &*it;
  }

  const std::string& path() const { return path_; }
  void Complain(const std::string& key, const std::string& problem) const {
    // For example "catalogue: <source>: cars[2].shopInfo.IsNew has the wrong type (string); using
    // the default".
    Log::Error(Str("catalogue: ", source_, ": ", path_, ".", key, " ", problem, "; using the default"));
  }

 private:
  const json& object_;
  std::string path_;
  const std::string& source_;
};

// The match is exact, so "coin" is reported too, though it ends up as Coin all the same.
CurrencyType ReadCurrency(const FieldReader& r) {
  std::string text = r.Get<std::string>("currency", "Coin");
  if (text == "Coin") return CurrencyType::Coin;
  if (text == "Buck") return CurrencyType::Buck;
  r.Complain("currency", Str("is \"", text, "\", not \"Coin\" or \"Buck\""));
  return CurrencyType::Coin;
}

// `term` is the display-name term the entry's index gives; the file repeats it for readers,
// so a moved entry whose term was not renumbered is reported.
void ReadPurchase(const FieldReader& r, PurchaseInfo& p, const std::string& source, const std::string& term) {
  // An entry without an id is reported but still loaded, with an empty id.
  p.id = r.Get<std::string>("id", "", true);
  // The expected term is also the fallback, so an entry that leaves it out passes silently. The
  // term is compared here and not stored.
  std::string written = r.Get<std::string>("term", term);
  if (written != term) r.Complain("term", Str("is \"", written, "\" but the entry's index gives \"", term, "\""));
  // Shown until the shop names the entry from its term.
  p.name = r.Get<std::string>("displayName", "");
  p.price = r.Get<float>("price", 0.0f);
  if (p.price < 0) {
    r.Complain("price", "is negative");
    p.price = 0;
  }
  p.currency = ReadCurrency(r);
  p.achievementId = r.Get<std::string>("achievementId", "");
  if (const json* shop = r.Object("shopInfo")) {
    // The nested reader extends the path, so complaints name the field as
    // "cars[0].shopInfo.IsNew".
    FieldReader s(*shop, r.path() + ".shopInfo", source);
    p.shopInfo.modelResourcesPath = s.Get<std::string>("modelResourcesPath", "");
    p.shopInfo.originalScale = s.Vec3("originalScale", glm::vec3(1.0f));
    p.shopInfo.originalRotation = s.Vec3("originalRotation", glm::vec3(0.0f));
    p.shopInfo.IndexInShop = s.Get<int>("IndexInShop", 0);
    p.shopInfo.IsNew = s.Get<bool>("IsNew", false);
  }
}

// Minimum and maximum of one upgrade; a maximum below the minimum is raised to it.
void ReadLevels(const FieldReader& r, const char* stem, int& minLevel, int& maxLevel) {
  // The stem gives both keys: "nitro" reads nitroMinLevel and nitroMaxLevel.
  std::string minKey = std::string(stem) + "MinLevel", maxKey = std::string(stem) + "MaxLevel";
  minLevel = r.Get<int>(minKey.c_str(), 0);
  maxLevel = r.Get<int>(maxKey.c_str(), 10);
  // A minimum of 3 with a maximum of 1 becomes 3 .. 3. Levels are later clamped between the two,
  // which needs a range that is not reversed.
  if (maxLevel < minLevel) {
    r.Complain(maxKey, Str("(", maxLevel, ") is below ", minKey, " (", minLevel, ")"));
    maxLevel = minLevel;
  }
}

VehicleData ReadVehicle(const json& entry, size_t index, const std::string& source) {
  const std::string path = Str("cars[", index, "]");
  VehicleData v;
  if (!entry.is_object()) {
    Log::Error(Str("catalogue: ", source, ": ", path, " is not an object; using a plain car"));
    // A default car is returned instead of skipping the entry: dropping it would shift every later
    // car to another index, and so to another car's stored unlock and levels.
    return v;
  }
  FieldReader r(entry, path, source);
  ReadPurchase(r, v, source, PurchasesManager::VehicleTermId(static_cast<int>(index)));
  v.vehicleResourcesPath = r.Get<std::string>("vehicleResourcesPath", "", true);
  v.necessaryMaterialsOnCurvedShader = r.Get<std::vector<std::string>>("necessaryMaterialsOnCurvedShader", {});
  v.cameraNearer = r.Get<bool>("cameraNearer", false);
  ReadLevels(r, "nitro", v.nitroMinLevel, v.nitroMaxLevel);
  ReadLevels(r, "shield", v.shieldMinLevel, v.shieldMaxLevel);
  ReadLevels(r, "scoreMultiplier", v.scoreMultiplierMinLevel, v.scoreMultiplierMaxLevel);
  return v;
}

CharacterData ReadSkin(const json& entry, size_t index, const std::string& source) {
  const std::string path = Str("skins[", index, "]");
  CharacterData c;
  if (!entry.is_object()) {
    Log::Error(Str("catalogue: ", source, ": ", path, " is not an object; using a plain skin"));
    // Keeps the slot for the same reason as in ReadVehicle: stored skin unlocks go by index.
    return c;
  }
  FieldReader r(entry, path, source);
  ReadPurchase(r, c, source, PurchasesManager::CharacterTermId(static_cast<int>(index)));
  c.skinResourcesPath = r.Get<std::string>("skinResourcesPath", "", true);
  if (const json* paint = r.Object("paint")) {
    FieldReader p(*paint, path + ".paint", source);
    // The fallback is the colour SkinPaint starts with, so a paint object may give just some of
    // its fields.
    c.paint.base = p.Color("base", c.paint.base);
    c.paint.accent = p.Color("accent", c.paint.accent);
    std::string pattern = p.Get<std::string>("pattern", "solid");
    using P = SkinPaint::Pattern;
    if (pattern == "solid") {
      c.paint.pattern = P::Solid;
    } else if (pattern == "stripe") {
      c.paint.pattern = P::Stripe;
    } else if (pattern == "twotone") {
      c.paint.pattern = P::TwoTone;
    } else if (pattern == "checker") {
      c.paint.pattern = P::Checker;
    } else if (pattern == "dots") {
      c.paint.pattern = P::Dots;
    } else {
      // The pattern is left at its initial value, Solid.
      p.Complain("pattern", Str("is \"", pattern, "\", not solid, stripe, twotone, checker or dots"));
    }
  }
  return c;
}

std::string AssetPath() { return engine::Platform::AssetsFolder() + PurchasesManager::kAssetName; }

// `ok` tells whether the file could be opened, which an empty file also passes; Parse then reports
// that one as invalid JSON. Binary mode keeps the bytes unchanged.
std::string ReadFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// ---- loading -------------------------------------------------------------------------------

PurchasesManager PurchasesManager::Parse(const std::string& text, const std::string& source) {
  // Does not fail: whatever the text holds, the result has at least one car and one skin.
  PurchasesManager m;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    // `doc` stays null after a parse error, so the lists below come out empty and the default
    // entries are used.
    Log::Error(Str("catalogue: ", source, " is not valid JSON (", e.what(), ")"));
  }
  const json empty = json::array();
  // Returns a reference into `doc`, or to `empty`, which is declared outside the lambda so that
  // the reference stays valid. The explicit return type prevents a copy of the whole list.
  auto list = [&](const char* key) -> const json& {
    // No complaint about single lists here; a document that is not an object shows up as having no
    // cars and no skins.
    if (!doc.is_object()) return empty;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
      Log::Error(Str("catalogue: ", source, ": \"", key, "\" is missing or not a list"));
      return empty;
    }
    return *it;
  };
  const json& cars = list("cars");
  // One push for each element, so the position in the file is the catalogue index.
  for (size_t i = 0; i < cars.size(); ++i) m.vehicles.push_back(ReadVehicle(cars[i], i, source));
  const json& skins = list("skins");
  for (size_t i = 0; i < skins.size(); ++i) m.characters.push_back(ReadSkin(skins[i], i, source));

  // The game needs a starting car and skin at index 0.
  if (m.vehicles.empty()) {
    // GetVehicle() falls back to index 0 without checking for an empty list, so one car must
    // exist.
    Log::Error(Str("catalogue: ", source, " has no cars; using one plain car"));
    VehicleData v;
    v.id = "car_default";
    v.vehicleResourcesPath = "Vehicles/Sedan";
    m.vehicles.push_back(v);
  }
  if (m.characters.empty()) {
    Log::Error(Str("catalogue: ", source, " has no skins; using one plain skin"));
    CharacterData c;
    c.id = "skin_default";
    c.skinResourcesPath = "Skins/Default";
    m.characters.push_back(c);
  }
  return m;
}

// Replaces the current manager and returns the new one, never null. The old manager is destroyed
// with its entries, so pointers from earlier lookups must be fetched again, and InitAll has to run
// on the new lists before their unlocks and levels are right.
PurchasesManager* PurchasesManager::LoadFrom(const std::string& path) {
  bool ok = false;
  std::string text = ReadFile(path, &ok);
  if (!ok) Log::Error(Str("catalogue: cannot read ", path));
  // An unreadable file is parsed as empty text, which leads to the default car and skin.
  Held() = std::make_unique<PurchasesManager>(Parse(ok ? text : std::string(), path));
  instance = Held().get();
  return instance;
}

// After Unload the next call reads the file again.
PurchasesManager* PurchasesManager::Instance() {
  if (!instance) LoadFrom(AssetPath());
  return instance;
}

void PurchasesManager::Unload() {
  Held().reset();
  instance = nullptr;
}

// ---- lookups -------------------------------------------------------------------------------

int PurchasesManager::GetVehicleIndex(const std::string& vehicleId) const {
  // The first match wins when an id occurs twice; an unknown id gives -1.
  for (size_t i = 0; i < vehicles.size(); ++i)
    if (vehicles[i].id == vehicleId) return static_cast<int>(i);
  return -1;
}

int PurchasesManager::GetCharacterIndex(const std::string& characterId) const {
  for (size_t i = 0; i < characters.size(); ++i)
    if (characters[i].id == characterId) return static_cast<int>(i);
  return -1;
}

// Null for an unknown id, unlike GetVehicle(), which falls back to car 0.
VehicleData* PurchasesManager::GetVehicleById(const std::string& id) {
  int i = GetVehicleIndex(id);
  return i < 0 ? nullptr : &vehicles[static_cast<size_t>(i)];
}

CharacterData* PurchasesManager::GetCharacterById(const std::string& id) {
  int i = GetCharacterIndex(id);
  return i < 0 ? nullptr : &characters[static_cast<size_t>(i)];
}

int PurchasesManager::ValidVehicleIndex(int index) const {
  if (index >= 0 && index < static_cast<int>(vehicles.size())) return index;
  // The index is part of the key, so bad indexes 7 and 9 are reported separately.
  Log::WarningOnce(Str("catalogue:car:", index),
                   Str("catalogue: car index ", index, " is outside the catalogue (", vehicles.size(), " cars); using car 0"));
  return 0;
}

int PurchasesManager::ValidCharacterIndex(int index) const {
  if (index >= 0 && index < static_cast<int>(characters.size())) return index;
  Log::WarningOnce(Str("catalogue:skin:", index), Str("catalogue: skin index ", index, " is outside the catalogue (",
                                                       characters.size(), " skins); using skin 0"));
  return 0;
}

// Never null, as Parse leaves at least one car for index 0.
VehicleData* PurchasesManager::GetVehicle(int index) { return &vehicles[static_cast<size_t>(ValidVehicleIndex(index))]; }

CharacterData* PurchasesManager::GetCharacter(int index) {
  return &characters[static_cast<size_t>(ValidCharacterIndex(index))];
}

// ---- unlocks -------------------------------------------------------------------------------

void PurchasesManager::UnlockVehicle(int index, bool logAnalytics, bool saveGameData) {
  // A bad index is refused here, not mapped to 0 as in GetVehicle(): falling back would unlock,
  // store and report the wrong car.
  if (index < 0 || index >= static_cast<int>(vehicles.size())) {
    Log::Error(Str("catalogue: cannot unlock car ", index, " (", vehicles.size(), " cars)"));
    return;
  }
  VehicleData& v = vehicles[static_cast<size_t>(index)];
  v.isUnLocked = true;
  // Mind the order of the flags: unlock() takes saveGameData first, while this method takes
  // logAnalytics first. Both are bool, so a swap would compile.
  v.unlock(index, saveGameData, logAnalytics);
  // Raised last, so listeners find the car unlocked and, when asked for, already stored. It is
  // raised for a car that was unlocked before, too.
  OnVehicleUnlocked.Raise();
}

void PurchasesManager::UnlockCharacter(int index, bool logAnalytics, bool saveGameData) {
  if (index < 0 || index >= static_cast<int>(characters.size())) {
    Log::Error(Str("catalogue: cannot unlock skin ", index, " (", characters.size(), " skins)"));
    return;
  }
  CharacterData& c = characters[static_cast<size_t>(index)];
  // Same order as for cars: flag, storing and reporting, then the event.
  c.isUnLocked = true;
  c.unlock(index, saveGameData, logAnalytics);
  OnCharacterUnlocked.Raise();
}

void PurchasesManager::UnlockCarBox(int index) {
  GameData::SaveUnlockCarBox(true, index);
  // Neither saved nor logged as a purchase: the win has its own key, stored above, and Init
  // accepts either key.
  UnlockVehicle(index, false, false);
}

void PurchasesManager::UnlockSkinBox(int index) {
  GameData::SaveUnlockSkinBox(true, index);
  // Unlocks in memory and raises the event; the purchase key and the purchase report are left out,
  // as for cars.
  UnlockCharacter(index, false, false);
}

// ---- prices --------------------------------------------------------------------------------

void PurchasesManager::setPurchasesPriceText(const std::vector<PurchaseInfo*>& purchases) {
  // Null entries are skipped. Until this has run for an entry, its button text is "BUY".
  for (PurchaseInfo* p : purchases)
    if (p) p->SetPriceText();
}

void PurchasesManager::loadPurchasePrices(const std::vector<PurchaseInfo*>& purchases) {
  setPurchasesPriceText(purchases);
}

void PurchasesManager::LoadVehiclePrices() {
  std::vector<PurchaseInfo*> list;
  // Gathered as base pointers, since a vector of VehicleData cannot be passed as one of
  // PurchaseInfo. The pointers are used during the call below and not kept.
  for (auto& v : vehicles) list.push_back(&v);
  setPurchasesPriceText(list);
}

void PurchasesManager::LoadCharacterPrices() {
  std::vector<PurchaseInfo*> list;
  for (auto& c : characters) list.push_back(&c);
  setPurchasesPriceText(list);
}

// ---- terms --------------------------------------------------------------------------------

namespace {
// Numbers count from 1 and have at least two digits: index 0 gives "01", 9 gives "10" and 99 gives
// "100".
std::string TermId(const char* prefix, int index) {
  std::string number = std::to_string(index + 1);
  if (number.size() < 2) number = "0" + number;
  return prefix + number;
}
}  // namespace

// Index 0 gives "CARS/CAR_01". ReadPurchase checks the file's terms against this, so a change to
// the format must be made in the catalogue as well.
std::string PurchasesManager::VehicleTermId(int index) { return TermId("CARS/CAR_", index); }
std::string PurchasesManager::CharacterTermId(int index) { return TermId("SKINS/SKIN_", index); }

// ---- set-up --------------------------------------------------------------------------------

void PurchasesManager::InitAll() {
  // Passes each entry its list position, which selects its stored keys. It can be repeated:
  // unlocks add up, while car levels are read again from storage.
  for (size_t i = 0; i < vehicles.size(); ++i) vehicles[i].Init(static_cast<int>(i));
  for (size_t i = 0; i < characters.size(); ++i) characters[i].Init(static_cast<int>(i));
}

}  // namespace game
