/*
 * Loads car and skin catalogues, both the shipped one and small or malformed ones written to a
 * temporary folder, and checks lookups, stored levels, unlocks and on-demand models. A test gets
 * its PurchasesManager from Load or Instance, changes state through it or through GameData, and
 * compares the result with memory and with the file. Setters change the main PreferenceStore first
 * and the file only on a flush, so OnDisk opens a second store on the same file to tell the two
 * apart. Store, manager, analytics log and world are shared by the whole process, which is why the
 * fixture resets them around the tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <locale>
#include <set>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/services/bridge.h"

namespace fs = std::filesystem;

namespace game {
namespace {

using engine::PreferenceStore;
using Vellox::Bridge;

// Three cars (two share an id) and two skins.
const char* kSmallCatalogue = R"({
  "cars": [
    {"id": "a", "price": 0, "currency": "Coin", "vehicleResourcesPath": "Test/Car",
     "nitroMinLevel": 2, "nitroMaxLevel": 10, "shieldMaxLevel": 5},
    {"id": "dup", "price": 100, "currency": "Coin", "vehicleResourcesPath": "Test/Car"},
    {"id": "dup", "price": 500, "currency": "Coin", "vehicleResourcesPath": "Test/Car", "cameraNearer": true}
  ],
  "skins": [
    {"id": "plain", "price": 0, "currency": "Coin", "skinResourcesPath": "Skins/Plain"},
    {"id": "shiny", "price": 2.5, "currency": "Buck", "skinResourcesPath": "Skins/Shiny",
     "paint": {"base": "#ff0000", "accent": "#0000ff", "pattern": "stripe"}}
  ]
})";

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "catalogue-test-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so it needs writable memory, and
    // root_ can take the path only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    file_ = (root_ / "prefs.db").string();
    // Clears what an earlier test left in the shared store before it is pointed at the new file.
    PreferenceStore::Main().DeleteAll();
    ASSERT_TRUE(PreferenceStore::Main().Open(file_));
    Bridge::ResetForTests();
    engine::World::Get().Reset();
    // The listener captures this fixture, so TearDown has to remove it by its token before the
    // fixture is destroyed. It keeps errors only, so lower levels do not disturb the checks on the
    // list.
    logToken_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
      if (level == engine::LogLevel::Error) errors.push_back(text);
    });
  }
  void TearDown() override {
    engine::Log::RemoveListener(logToken_);
    // Several tests mute stderr and leave it muted. Undoing it here also covers a test that
    // returned early from a failed ASSERT.
    engine::Log::SetStderrMuted(false);
    // Drops the manager, so the next test that calls Instance() does not get this test's small
    // catalogue.
    PurchasesManager::Unload();
    engine::World::Get().Reset();
    fs::remove_all(root_);
  }
  PurchasesManager* Load(const std::string& text) {
    std::string path = (root_ / "catalogue.json").string();
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before LoadFrom reads it. The name is fixed, so a second Load in one test replaces
    // the first text.
    std::ofstream(path) << text;
    return PurchasesManager::LoadFrom(path);
  }
  PreferenceStore& OnDisk() {
    // Each call replaces the previous store, so a reference kept from an earlier call is dead
    // after the next one.
    disk_ = std::make_unique<PreferenceStore>();
    EXPECT_TRUE(disk_->Open(file_));
    return *disk_;
  }

  fs::path root_;
  std::string file_;
  int logToken_ = 0;
  std::vector<std::string> errors;
  std::unique_ptr<PreferenceStore> disk_;
};

TEST_F(CatalogueTest, ShippedCatalogueIsComplete) {
  PurchasesManager* m = PurchasesManager::Instance();
  ASSERT_NE(m, nullptr);
  // The message is evaluated only if the check fails, and then the list has a first element to
  // show.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_GE(m->vehicles.size(), 6u);
  ASSERT_GE(m->characters.size(), 6u);
  // One set of ids serves both loops, so a skin may not reuse the id of a car either.
  std::set<std::string> ids, paths;
  // These need to hold for at least one car each, not for the same car: a nearer camera, a price
  // in coins and a price in bucks.
  bool nearer = false, coins = false, bills = false;
  for (size_t i = 0; i < m->vehicles.size(); ++i) {
    const VehicleData& v = m->vehicles[i];
    EXPECT_TRUE(ids.insert(v.id).second) << v.id;
    EXPECT_TRUE(paths.insert(v.vehicleResourcesPath).second) << "each car has its own model: " << v.id;
    EXPECT_FALSE(v.shopInfo.modelResourcesPath.empty()) << v.id;
    EXPECT_LE(v.nitroMinLevel, v.nitroMaxLevel);
    nearer |= v.cameraNearer;
    coins |= v.currency == CurrencyType::Coin && v.price > 0;
    bills |= v.currency == CurrencyType::Buck && v.price > 0;
  }
  for (const CharacterData& c : m->characters) {
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    EXPECT_FALSE(c.skinResourcesPath.empty()) << c.id;
  }
  EXPECT_TRUE(nearer && coins && bills);
  EXPECT_EQ(m->vehicles[0].price, 0);
  EXPECT_EQ(m->characters[0].price, 0);
  // Terms count from one and are padded to at least two digits: index 0 gives 01, 9 gives 10 and
  // 99 gives 100.
  EXPECT_EQ(PurchasesManager::VehicleTermId(0), "CARS/CAR_01");
  EXPECT_EQ(PurchasesManager::VehicleTermId(9), "CARS/CAR_10");
  EXPECT_EQ(PurchasesManager::CharacterTermId(99), "SKINS/SKIN_100");
}

TEST_F(CatalogueTest, LookupsTakeTheFirstMatchAndStaleIndicesReadAsEntryZero) {
  PurchasesManager* m = Load(kSmallCatalogue);
  // Cars 1 and 2 share this id. The first one wins, which the price of 100 rather than 500
  // confirms.
  EXPECT_EQ(m->GetVehicleIndex("dup"), 1);
  EXPECT_EQ(m->GetVehicleById("dup")->price, 100);
  EXPECT_EQ(m->GetVehicleIndex("nope"), -1);
  EXPECT_EQ(m->GetVehicleById("nope"), nullptr);
  EXPECT_EQ(m->GetCharacterIndex("shiny"), 1);
  EXPECT_EQ(m->GetCharacterById("Shiny"), nullptr);  // exact match only

  engine::Log::SetStderrMuted(true);
  // Only indices 0 to 2 exist, so 7 stands for a choice saved when the catalogue was longer.
  GameData::SaveSelectPlayer(7);
  EXPECT_EQ(m->GetVehicle(GameData::LoadSelectPlayer()), &m->vehicles[0]);
  EXPECT_EQ(m->GetVehicle(-1), &m->vehicles[0]);
  // With two skins, index 2 is one past the end and falls back to entry 0, while among the three
  // cars below it is the last valid one.
  EXPECT_EQ(m->GetCharacter(2), &m->characters[0]);
  EXPECT_EQ(m->GetVehicle(2), &m->vehicles[2]);
  EXPECT_EQ(GameData::LoadSelectPlayer(), 7);  // the stored choice is kept
}

TEST_F(CatalogueTest, MalformedFilesAreNamedAndFallBack) {
  engine::Log::SetStderrMuted(true);
  struct Case {
    const char* text;
    const char* mentions;  // in the first error
    // The list sizes expected after loading. A file or list that cannot be used still yields one
    // entry, so vehicles[0] and characters[0] exist in every case. In the last case the bare 7
    // keeps its place as a second car, so one bad entry does not shift the positions that saved
    // levels are keyed by.
    size_t cars, skins;
  } cases[] = {
      {"{ this is not json", "not valid JSON", 1, 1},
      {R"({"cars": {}, "skins": []})", "\"cars\" is missing or not a list", 1, 1},
      {R"({"cars": [{"id": "a", "price": "cheap", "vehicleResourcesPath": "X"}], "skins": [{"id": "s", "skinResourcesPath": "S"}]})",
       "cars[0].price has the wrong type", 1, 1},
      {R"({"cars": [{"id": "a", "vehicleResourcesPath": "X", "nitroMinLevel": 5, "nitroMaxLevel": 2}], "skins": [{"id": "s", "skinResourcesPath": "S", "paint": {"base": "red"}}]})",
       "cars[0].nitroMaxLevel (2) is below nitroMinLevel (5)", 1, 1},
      {R"({"cars": [{"id": "a", "vehicleResourcesPath": "X", "currency": "Gold"}, 7], "skins": [{"id": "s", "skinResourcesPath": "S"}]})",
       "cars[0].currency is \"Gold\"", 2, 1},
  };
  for (const Case& c : cases) {
    // The listener keeps adding to the list, so it is emptied for errors[0] to be the first
    // complaint about this case's file.
    errors.clear();
    PurchasesManager* m = Load(c.text);
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors[0].find("catalogue.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    EXPECT_EQ(m->vehicles.size(), c.cars) << c.text;
    EXPECT_EQ(m->characters.size(), c.skins) << c.text;
    // The case with a minimum of 5 and a maximum of 2 must come out in order too, not merely be
    // reported.
    EXPECT_LE(m->vehicles[0].nitroMinLevel, m->vehicles[0].nitroMaxLevel);
  }
  errors.clear();
  // Calls LoadFrom directly, because Load would create the file first.
  PurchasesManager::LoadFrom((root_ / "missing.json").string());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("missing.json"), std::string::npos);
}

TEST_F(CatalogueTest, StoredLevelsAreClampedOnlyAfterAnUpdateOrAtFirstLoad) {
  PurchasesManager* m = Load(kSmallCatalogue);
  GameData::IsFirstTimeUse();  // not the first load any more
  // With the running version stored there is no update to react to, so InitAll must leave 14 alone
  // although the maximum is 10.
  GameData::SaveBundleVersion(engine::Platform::AppVersion());
  GameData::SaveNitroLevel(14, 0);
  GameData::SaveShieldLevel(-3, 0);
  GameData::SaveToDisk();

  m->InitAll();
  EXPECT_EQ(m->vehicles[0].nitroLevel, 14);
  EXPECT_EQ(OnDisk().GetInt("Nitro_0"), 14);

  GameData::SaveBundleVersion("0.0.1-old");  // the running build is newer
  m->InitAll();
  m->InitAll();  // the shop runs it again after every run
  GameData::SaveToDisk();
  // The update brings both levels into range: 14 drops to the maximum of 10 and -3 rises to 0. The
  // second InitAll must not change them again.
  EXPECT_EQ(m->vehicles[0].nitroLevel, 10);
  EXPECT_EQ(m->vehicles[0].shieldLevel, 0);
  EXPECT_EQ(OnDisk().GetInt("Nitro_0"), 10);
  // Only the first car and skin are the player's until the others are bought.
  for (size_t i = 0; i < m->vehicles.size(); ++i) EXPECT_EQ(m->vehicles[i].IsUnlocked(), i == 0) << i;
  for (size_t i = 0; i < m->characters.size(); ++i) EXPECT_EQ(m->characters[i].IsUnlocked(), i == 0) << i;
  EXPECT_EQ(OnDisk().GetString("Player_0"), "True");
  EXPECT_EQ(OnDisk().GetString("Skin_0"), "True");
  EXPECT_FALSE(OnDisk().HasKey("Player_1"));
  // Handing over the free first car and skin is not a purchase, so nothing is reported.
  EXPECT_TRUE(Bridge::AnalyticsLog().empty());

  // A fresh installation raises every level to its minimum.
  PreferenceStore::Main().DeleteAll();
  // DeleteAll also removed the first-use key and the stored version, so this counts as a first
  // load. The missing level reads as 0, is raised to nitroMinLevel 2 and is written back to the
  // store.
  m->InitAll();
  EXPECT_EQ(m->vehicles[0].nitroLevel, 2);
  EXPECT_EQ(GameData::LoadNitroLevel(0), 2);
}

// Decimal commas and digit grouping, as a European desktop might have.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Group sizes are given as character values and not as digits, so this means groups of three. A
  // stream using this locale writes 2.5 as 2,5 and 1000000 as 1.000.000.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(CatalogueTest, UnlocksReportThePurchaseWhateverTheLocale) {
  // The locale takes ownership of the facet, so it is not deleted here. The call returns the
  // former global locale, which is kept to be restored below.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  PurchasesManager* m = Load(kSmallCatalogue);
  int carEvents = 0;
  m->OnVehicleUnlocked.Add([&] { ++carEvents; });
  m->OnCharacterUnlocked.Raise();  // no subscriber: nothing happens

  // Until the prices are loaded, the text is a plain label instead of a number.
  EXPECT_EQ(m->vehicles[2].PriceText(), "BUY");
  m->LoadVehiclePrices();
  m->LoadCharacterPrices();
  EXPECT_EQ(m->vehicles[2].PriceText(), "500");
  EXPECT_EQ(m->characters[1].PriceText(), "2.5");

  m->UnlockVehicle(2, true, true);
  // The last flag decides whether the unlock is stored: the car above is saved and flushed, this
  // skin is not, yet both are reported.
  m->UnlockCharacter(1, true, false);
  m->UnlockCarBox(1);
  // Restored before the checks, since a failed ASSERT returns at once and would leave the comma
  // locale to later tests.
  std::locale::global(previous);

  const auto& log = Bridge::AnalyticsLog();
  // One entry for the car and one for the skin; unlocking the car box adds none.
  ASSERT_EQ(log.size(), 2u);
  // The number is the position counted from one, so index 2 is reported as 3. The id alone would
  // not tell the two cars named dup apart.
  EXPECT_EQ(log[0].category, "pur_3_Characters_dup");
  EXPECT_EQ(log[0].action, "500");
  EXPECT_EQ(log[0].label, "Coin");
  EXPECT_EQ(log[1].category, "pur_2_Skin_shiny");
  EXPECT_EQ(log[1].action, "2.5");
  EXPECT_EQ(log[1].label, "Buck");
  EXPECT_EQ(carEvents, 2);
  EXPECT_EQ(OnDisk().GetString("Player_2"), "True");  // saved and flushed
  EXPECT_FALSE(OnDisk().HasKey("Skin_1"));             // not asked to save
  EXPECT_FALSE(OnDisk().HasKey("PlayerBox_1"));        // the box flag waits for the next flush
  EXPECT_TRUE(GameData::LoadUnlockCarBox(1));
  // A large price must not turn into exponent form, and 0.1f must print in its short form although
  // a float cannot hold 0.1 exactly.
  EXPECT_EQ(PriceToText(1000000), "1000000");
  EXPECT_EQ(PriceToText(0.1f), "0.1");
}

TEST_F(CatalogueTest, CarObjectsAreMadeOnDemandAndForgotten) {
  PurchasesManager* m = Load(kSmallCatalogue);
  // Registered under the path that the small catalogue gives its cars. The scale of 2 is there for
  // the OriginalScale check further down.
  engine::Templates::Register("Test/Car", [] {
    engine::GameObject* car = engine::GameObject::Create("TestCar");
    car->transform()->SetLocalScale(glm::vec3(2.0f));
    return car;
  });
  VehicleData& v = m->vehicles[1];
  v.InstantiateVehicleIf(false);  // never shown: nothing to do
  EXPECT_FALSE(v.vehicleInstance);

  engine::GameObject* car = v.Vehicle();
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(v.Vehicle(), car);
  v.InstantiateVehicleIf(true);
  EXPECT_TRUE(car->activeSelf());
  // Hiding the car makes the entry forget its instance, so the old pointer must not be used from
  // here on.
  v.InstantiateVehicleIf(false);
  EXPECT_FALSE(v.vehicleInstance);
  engine::World::Get().RunFrame(1.0f / 60);
  // Asking again builds a new car. It starts inactive like the first one, even though that one had
  // been switched on.
  engine::GameObject* again = v.Vehicle();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->activeSelf());

  v.shopInfo.modelResourcesPath = "Test/Car";
  engine::GameObject* preview = v.shopInfo.Model();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(v.shopInfo.Model(), preview);
  EXPECT_EQ(v.shopInfo.OriginalScale(), glm::vec3(2.0f));

  const engine::TexturePtr& skin = m->characters[1].Skin();
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->name, "Skins/Shiny");
  EXPECT_EQ(skin.get(), m->characters[1].Skin().get());  // cached
  // Both colours come from the skin's paint entry: the accent #0000ff at x = 16 and the base
  // #ff0000 at x = 1, in the same row.
  EXPECT_EQ(skin->GetPixel(16, 16), glm::vec4(0, 0, 1, 1));  // the stripe
  EXPECT_EQ(skin->GetPixel(1, 16), glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace game
