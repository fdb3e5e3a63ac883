/*
 * Runs the shop's purchases, upgrades, mission skips, safes and free boxes against a small
 * catalogue and round prices, so that each balance can be worked out by hand. The shop changes the
 * process-wide preference store, and the checks often open a second store on the same file to
 * prove that a change was written and not just held in memory. Random draws and the clock are
 * scripted through global sources, so every fixture test starts from an empty store and ends by
 * putting those sources back. The last test leaves the fixture aside and checks the shipped prices
 * against the shipped catalogue and mission terms.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/core/translations_manager.h"
#include "game/services/admob_ads_manager.h"
#include "sdk/ads.h"
#include "game/progression/missions.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace fs = std::filesystem;

namespace game {
namespace {

using engine::Clock;
using engine::PreferenceStore;
using Vellox::Bridge;
using Shop = ShopCharacter;
using C = CurrencyType;

// Two cars and three skins, the first of each free.
const char* kCatalogue = R"({
  "cars": [
    {"id": "sedan", "term": "CARS/CAR_01", "price": 0, "vehicleResourcesPath": "Vehicles/Sedan"},
    {"id": "muscle", "term": "CARS/CAR_02", "price": 2500, "currency": "Coin", "vehicleResourcesPath": "Vehicles/Muscle"}
  ],
  "skins": [
    {"id": "red", "term": "SKINS/SKIN_01", "price": 0, "skinResourcesPath": "Skins/Red"},
    {"id": "stripe", "term": "SKINS/SKIN_02", "price": 10, "currency": "Buck", "skinResourcesPath": "Skins/Stripe"},
    {"id": "dots", "term": "SKINS/SKIN_03", "price": 15, "currency": "Buck", "skinResourcesPath": "Skins/Dots"}
  ]
})";

// Plays back scripted draws and records which kind of draw was asked for, in order.
class ScriptedRandom : public engine::RandomSource {
 public:
  // The string is borrowed: every draw appends to it, so it has to outlive the last draw made
  // through this source. Two sources may share one string, which then holds the draws of both.
  ScriptedRandom(float r, int t, std::string* asked) : r_(r), t_(t), asked_(asked) {}
  // The closing bracket records the kind of bound, ")" for exclusive here and "]" for inclusive in
  // the float draw, so comparing the text pins the order of the draws and their limits together.
  int RangeInt(int minInclusive, int maxExclusive) override {
    *asked_ += "int[" + std::to_string(minInclusive) + "," + std::to_string(maxExclusive) + ")";
    // The scripted value comes back as it is, with no check against the range asked for; a test
    // has to pick one that the range allows.
    return t_;
  }
  // The bounds are cut to whole numbers for the text, since to_string on a float would give
  // "100.000000". A bound with a fraction would lose it here.
  float RangeFloat(float minInclusive, float maxInclusive) override {
    *asked_ += "float[" + std::to_string(static_cast<int>(minInclusive)) + "," +
               std::to_string(static_cast<int>(maxInclusive)) + "]";
    return r_;
  }
  // Seeding is ignored, so code that seeds before drawing still gets the scripted values.
  void Seed(uint64_t) override {}

 private:
  float r_;
  int t_;
  std::string* asked_;
};

class ShopTest : public ::testing::Test {
 protected:
  // The order matters: the store is emptied and pointed at this test's file before anything is
  // saved, and the catalogue is written before it is loaded.
  void SetUp() override {
    // mkdtemp writes the folder's real name over the X's in place, which is why it gets the
    // string's own writable buffer and the path is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "shop-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    file_ = (root_ / "prefs.db").string();
    // The main store is shared by the whole process, so values left by an earlier test go before
    // this test's file is opened.
    PreferenceStore::Main().DeleteAll();
    ASSERT_TRUE(PreferenceStore::Main().Open(file_));
    Bridge::ResetForTests();
    engine::World::Get().Reset();
    // The stream is a temporary: it is closed, and its text written out, at the end of this
    // statement, before the next line reads the file.
    std::ofstream((root_ / "catalogue.json").string()) << kCatalogue;
    PurchasesManager::LoadFrom((root_ / "catalogue.json").string());
    Missions::missionGroup = 0;
    // Prices of this fixture, so the sums below can be done by hand.
    shop.impulse = {500, C::Coin};
    shop.shield = {750, C::Coin};
    shop.fullMultiply = {3, C::Buck};
    shop.box = {5, C::Buck};
    // The index is the level the car has now, so entry 0 is the price of going from level 0 to 1.
    // The score multiplier list is deliberately not filled here, and one test relies on that.
    shop.nitroLevels = {{250, C::Coin}, {400, C::Coin}, {2, C::Buck}};
    shop.shieldLevels = {{300, C::Coin}};
    // Nine prices cover mission groups 0 to 2 with three missions each; group 3 would start at
    // index 9, just past the end.
    shop.missionPrice = {100, 200, 300, 400, 500, 600, 700, 800, 900};
    shop.maxFreeBoxes = 2;
    // This wait is in minutes, while the reset period on the next line is in hours.
    shop.freeBoxWaitPeriod = 30;
    shop.freeBoxResetPeriod = 24;
  }
  // Undoes the global state. The scripted random source and clock refer to locals of the test
  // body, which are gone by now, so both are replaced before later code can draw or ask the time.
  void TearDown() override {
    engine::Random::SetSource(nullptr);
    Clock::ResetSource();
    engine::Log::SetStderrMuted(false);
    PurchasesManager::Unload();
    engine::World::Get().Reset();
    Missions::missionGroup = 0;
    fs::remove_all(root_);
  }
  // Sets both balances outright instead of adding to them, and writes them to disk so that OnDisk
  // sees the same starting point as the shop.
  void Fund(int coins, int bills) {
    GameData::SaveCoin(coins);
    GameData::SaveBill(bills);
    GameData::SaveToDisk();
  }
  // Opens a new store on the file, so it shows what has been flushed and not what Main holds. Each
  // call replaces the previous store: a reference from an earlier call must not be used after the
  // next one.
  PreferenceStore& OnDisk() {
    disk_ = std::make_unique<PreferenceStore>();
    EXPECT_TRUE(disk_->Open(file_));
    return *disk_;
  }
  // Finds an exact match of all three texts anywhere in the log. It says nothing of order or
  // count, and a record stays findable until the log is cleared.
  bool Reported(const std::string& category, const std::string& action, const std::string& label) const {
    const auto& log = Bridge::AnalyticsLog();
    return std::any_of(log.begin(), log.end(), [&](const Vellox::AnalyticsRecord& r) {
      return r.category == category && r.action == action && r.label == label;
    });
  }

  Shop shop;
  fs::path root_;
  std::string file_;
  std::unique_ptr<PreferenceStore> disk_;
};

// ---- paying -------------------------------------------------------------------------------

TEST_F(ShopTest, EachPriceIsPaidOnlyInItsOwnCurrency) {
  // The two balances after a refused payment equal the ones before it, so a partial charge or a
  // fallback to the other currency would show up.
  struct Case {
    const char* name;
    C currency;
    int coins, bills, price;
    bool paid;
    int coinsAfter, billsAfter;
  } cases[] = {
      {"coins cover it", C::Coin, 1000, 0, 400, true, 600, 0},
      {"equal balance leaves 0", C::Coin, 400, 7, 400, true, 0, 7},
      {"bills equal", C::Buck, 0, 12, 12, true, 0, 0},
      {"too few coins, more bills than the price", C::Coin, 399, 5000, 400, false, 399, 5000},
      {"a bill price is never paid with coins", C::Buck, 5000, 2, 3, false, 5000, 2},
      {"a free price with nothing", C::Coin, 0, 0, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    Fund(c.coins, c.bills);
    // Cleared after funding, so that what the log holds below can come only from the payment
    // itself.
    Bridge::ClearAnalyticsLog();
    EXPECT_EQ(shop.TryToBuyWithGameCurrency(c.currency, c.price, "Test"), c.paid) << c.name;
    // Every change is flushed at once: the file already has it.
    EXPECT_EQ(OnDisk().GetInt("Coin", -1), c.coinsAfter) << c.name;
    EXPECT_EQ(OnDisk().GetInt("Bill", -1), c.billsAfter) << c.name;
    // A payment is reported exactly when it succeeds, and that includes a price of 0.
    EXPECT_EQ(Bridge::AnalyticsLog().empty(), !c.paid) << c.name;
  }
  // The action is the source with the signed change and the label is the balance after it: a free
  // price gives "Free+0" and "1000", and 5 bills on top of 0 give "Safe+5" and "5".
  Fund(1000, 0);
  shop.TryToBuyWithGameCurrency(C::Coin, 0, "Free");
  EXPECT_TRUE(Reported("CoinsBalanceChange", "Free+0", "1000"));
  shop.AddBills(5, "Safe");
  EXPECT_TRUE(Reported("BucksBalanceChange", "Safe+5", "5"));
}

// ---- upgrades -----------------------------------------------------------------------------

TEST_F(ShopTest, UpgradeStepPricesFollowTheLevelAndRepeatTheLastPastTheEnd) {
  Fund(1000, 10);
  PurchasesManager::Instance()->InitAll();
  // A reference into the loaded catalogue, so it shows the level the upgrade writes to the car in
  // memory, beside the stored one read through GameData.
  VehicleData& muscle = PurchasesManager::Instance()->vehicles[1];
  ASSERT_TRUE(shop.UpgradeNitro(1));  // level 0 -> 1 for 250 coins
  EXPECT_EQ(GameData::LoadCoin(), 750);
  EXPECT_EQ(muscle.nitroLevel, 1);
  EXPECT_EQ(GameData::LoadNitroLevel(1), 1);
  EXPECT_TRUE(Reported("pur_Upgrade_nitro_muscle", "250", "Coin"));
  EXPECT_TRUE(Reported("CoinsBalanceChange", "Upgrade_nitro-250", "750"));

  // Far beyond the list's end the last listed step (2 bills) is the price.
  GameData::SaveNitroLevel(20, 1);
  // The level is the first argument and the car the second. The copy in memory is set to match, so
  // both places agree on level 20 before the upgrade.
  muscle.nitroLevel = 20;
  ASSERT_TRUE(shop.UpgradeNitro(1));
  EXPECT_EQ(GameData::LoadCoin(), 750);
  // 10 - 2 = 8 bills, while the coins stay at 750. The level still rises by one, so running off
  // the price list does not cap it.
  EXPECT_EQ(GameData::LoadBill(), 8);
  EXPECT_EQ(GameData::LoadNitroLevel(1), 21);

  // No price list at all: refused, nothing paid or raised.
  engine::Log::SetStderrMuted(true);
  EXPECT_FALSE(shop.UpgradeMultScore(1));
  EXPECT_FALSE(shop.UpgradeShield(7));  // not a car of the catalogue
  EXPECT_EQ(GameData::LoadMultScoreLevel(1), 0);
  EXPECT_EQ(GameData::LoadCoin(), 750);
}

// ---- mission skips ------------------------------------------------------------------------

TEST_F(ShopTest, MissionSkipChargesTheGlobalIndexOnceAndOnlyForARealMission) {
  Fund(2000, 0);
  Missions::missionGroup = 2;
  ASSERT_TRUE(shop.BuyMission(1));  // 2 * 3 + 1 = mission 7
  // The price is entry 7 of the list, 800, so 2000 - 800 = 1200.
  EXPECT_EQ(GameData::LoadCoin(), 1200);
  EXPECT_EQ(OnDisk().GetInt("Mission7", 0), 1);
  EXPECT_TRUE(Reported("CoinsBalanceChange", "SkipMission-800", "1200"));
  // The stored key counts missions from 0 (Mission7), but this report counts from 1, so the same
  // mission appears as 8.
  EXPECT_TRUE(Reported("pur_SkipMission_8", "800", "Coin"));

  engine::Log::SetStderrMuted(true);
  EXPECT_FALSE(shop.BuyMission(1));  // already done
  EXPECT_FALSE(shop.BuyMission(3));  // groups hold three
  // The index inside the group has to be checked by itself: 2 * 3 - 1 = 5 is a real mission
  // costing 600, which the 1200 coins left would cover.
  EXPECT_FALSE(shop.BuyMission(-1));
  // 3 * 3 + 0 = 9, and the last price sits at index 8.
  Missions::missionGroup = 3;  // past the price list
  EXPECT_FALSE(shop.BuyMission(0));
  EXPECT_EQ(GameData::LoadCoin(), 1200);
  Missions::missionGroup = 0;
  GameData::SaveCoin(50);
  EXPECT_FALSE(shop.BuyMission(0));  // 100 coins asked
  EXPECT_FALSE(GameData::LoadMissionDone(0));
}

// ---- the safe -----------------------------------------------------------------------------

TEST_F(ShopTest, SafePrizeTableAtTheTierAndRowEdges) {
  using B = Shop::BoxItem;
  // r picks the kind of prize and t its size. The rows of r start at 0 shield, 24 impulse, 48 full
  // multiply, 72 coins, 90.4 bills, 99.4 coin superpack and 99.8 bill superpack. The tiers of t
  // start at 0, 36, 59, 77 and 92, and a superpack ignores them. Each edge is tried from both
  // sides.
  struct Case {
    float r;
    int t;
    // A full kind passes its draw to the next row but keeps its tier: r 10 with t 77 and full
    // shields gives 4 impulses. The coin and bill rows have no such cap.
    bool shieldsFull, impulsesFull, multipliersFull;
    B item;
    int amount;
  } cases[] = {
      // tiers, read on the coin row
      {80, 0, false, false, false, B::Coin, 200},   {80, 35, false, false, false, B::Coin, 200},
      {80, 36, false, false, false, B::Coin, 500},  {80, 58, false, false, false, B::Coin, 500},
      {80, 59, false, false, false, B::Coin, 1000}, {80, 76, false, false, false, B::Coin, 1000},
      {80, 77, false, false, false, B::Coin, 2500}, {80, 91, false, false, false, B::Coin, 2500},
      {80, 92, false, false, false, B::Coin, 5000}, {80, 100, false, false, false, B::Coin, 5000},
      // rows
      {0, 0, false, false, false, B::Shield, 1},    {23.99f, 92, false, false, false, B::Shield, 5},
      {24, 36, false, false, false, B::Impulse, 2}, {47.99f, 0, false, false, false, B::Impulse, 1},
      {48, 59, false, false, false, B::FullMultiply, 3}, {71.99f, 0, false, false, false, B::FullMultiply, 1},
      {72, 0, false, false, false, B::Coin, 200},   {90.39f, 0, false, false, false, B::Coin, 200},
      {90.4f, 0, false, false, false, B::Bill, 1},  {99.39f, 100, false, false, false, B::Bill, 10},
      {99.4f, 50, false, false, false, B::Superpack_Coins, 50000},
      {99.79f, 0, false, false, false, B::Superpack_Coins, 50000},
      {99.8f, 0, false, false, false, B::Superpack_Bills, 100},
      {100, 100, false, false, false, B::Superpack_Bills, 100},
      // a kind at its cap falls through to the next row that applies
      {10, 77, true, false, false, B::Impulse, 4},
      {30, 0, true, true, false, B::FullMultiply, 1},
      {30, 0, true, true, true, B::Coin, 200},
      {10, 36, true, true, true, B::Coin, 500},
      {50, 0, false, false, true, B::Coin, 200},
      {95, 0, true, true, true, B::Bill, 1},
  };
  for (const Case& c : cases) {
    // Both draws and the caps are passed in, so the table is tested without a random source or any
    // stored state.
    Shop::BoxItemInfo prize = Shop::BoxPrize(c.r, c.t, c.shieldsFull, c.impulsesFull, c.multipliersFull);
    EXPECT_EQ(prize.item, c.item) << "r " << c.r << " t " << c.t;
    EXPECT_EQ(prize.amount, c.amount) << "r " << c.r << " t " << c.t;
  }
}

TEST_F(ShopTest, OpeningASafeDrawsRThenTAndStoresThePrizeAtOnce) {
  std::string asked;
  // r 10 falls in the shield row and t 95 in the top tier, which gives 5 shields: 9998 + 5 =
  // 10003.
  engine::Random::SetSource(std::make_unique<ScriptedRandom>(10.0f, 95, &asked));
  shop.shieldsOwned = 9998;  // below the cap: the grant goes past it
  Shop::BoxItemInfo prize = shop.UseBox();
  // The integer bound is exclusive, so 101 is what lets t reach 100. Swapping the two draws would
  // change this text.
  EXPECT_EQ(asked, "float[0,100]int[0,101)");
  EXPECT_EQ(prize.item, Shop::BoxItem::Shield);
  EXPECT_EQ(prize.amount, 5);
  EXPECT_EQ(shop.shieldsOwned, 10003);
  EXPECT_EQ(OnDisk().GetInt("Shield", 0), 10003);  // flushed before anything shows it

  // r 85 is the coin row and t 40 the second tier, 500 coins, added to the 100 funded below.
  engine::Random::SetSource(std::make_unique<ScriptedRandom>(85.0f, 40, &asked));
  Fund(100, 0);
  prize = shop.UseBox();
  EXPECT_EQ(prize.item, Shop::BoxItem::Coin);
  EXPECT_EQ(OnDisk().GetInt("Coin", 0), 600);
  EXPECT_TRUE(Reported("CoinsBalanceChange", "Safe+500", "600"));
}

// ---- the free box -------------------------------------------------------------------------

TEST_F(ShopTest, FreeBoxComesBackOnlyStrictlyAfterTheWait) {
  int64_t now = Clock::TicksFromDate(2026, 12, 29, 12, 0, 0);
  // The clock reads `now` by reference, so the test moves time just by assigning to it.
  Clock::SetSource([&] { return now; }, [] { return int64_t{0}; });
  std::string asked;
  engine::Random::SetSource(std::make_unique<ScriptedRandom>(80.0f, 0, &asked));
  EXPECT_TRUE(shop.IsFreeBoxAvailable());  // nothing stored: at once
  EXPECT_TRUE(shop.IsFreeBoxResetTime());
  shop.UseFreeBox();
  EXPECT_EQ(GameData::LoadFreeBoxCount(), 1);
  EXPECT_EQ(GameData::LoadCoin(), 200);  // the prize was drawn and granted
  const int64_t wait = 30 * Clock::TicksPerMinute;
  EXPECT_EQ(shop.GetNextFreeBoxTime(), now + wait);
  int64_t used = now;
  // Exactly at the end of the wait the box is still closed; one tick later it opens.
  now = used + wait;
  EXPECT_FALSE(shop.IsFreeBoxAvailable());
  now = used + wait + 1;
  EXPECT_TRUE(shop.IsFreeBoxAvailable());
  shop.UseFreeBox();  // the second of two
  // The wait since the second box is well over by now, so only the limit of two boxes can keep the
  // next one back.
  now += 2 * wait;
  EXPECT_TRUE(shop.MaxFreeBoxes());
  EXPECT_FALSE(shop.IsFreeBoxAvailable());
  // The count comes back to 0 at a start (Init) once 24 hours have passed since the first box.
  shop.Init();
  // Some 90 minutes have passed since the first box, far short of 24 hours, so Init has left the
  // count alone.
  EXPECT_FALSE(shop.IsFreeBoxAvailable());
  // The extra tick is needed because this limit, like the wait, is tested just past its end.
  now = used + 24 * Clock::TicksPerHour + 1;
  EXPECT_TRUE(shop.IsFreeBoxResetTime());
  shop.Init();
  EXPECT_EQ(GameData::LoadFreeBoxCount(), 0);
  EXPECT_TRUE(shop.IsFreeBoxAvailable());
  // The reset has used up the period: at the very same time it is no longer due.
  EXPECT_FALSE(shop.IsFreeBoxResetTime());
}

// The free-box button pays with a rewarded video: nothing without a video or for one closed
// early; a watched one takes the box and grants its prize.
TEST_F(ShopTest, FreeBoxIsGrantedOnlyAfterAWatchedVideo) {
  std::string asked;
  engine::Random::SetSource(std::make_unique<ScriptedRandom>(95.0f, 0, &asked));  // 1 bill
  // Advances the game at 60 frames a second; the ads load, play and report their results as these
  // frames run.
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60.0f);
  };
  sdk::Ads::Reset();
  // With no video ready the button must do nothing, and not fall back to giving the box away.
  sdk::Ads::SetBehaviour(sdk::AdFormat::Rewarded, sdk::AdBehaviour::NeverReady);
  AdmobAdsManager* ads = AdmobAdsManager::Instance();
  frames(5);
  shop.FreeBox();
  EXPECT_FALSE(ads->IsShowingRewardedVideo());

  sdk::Ads::Reset();
  sdk::Ads::SetVideoSeconds(5.0f);
  // The old manager was set up while no video could be ready. Destroying it and running a frame
  // lets Instance hand out a new one that works with the reset ads.
  engine::Destroy(ads->gameObject());
  frames(1);
  ads = AdmobAdsManager::Instance();
  for (int i = 0; i < 10 && !ads->IsRewardedReady(); ++i) frames(1);
  ASSERT_TRUE(ads->IsRewardedReady());
  shop.FreeBox();
  ASSERT_TRUE(ads->IsShowingRewardedVideo());
  frames(5);
  ASSERT_TRUE(sdk::Ads::IsShowing());
  // Five frames are about 0.08 s of a 5 s video, so this close comes long before the reward is
  // due.
  sdk::Ads::CloseShowing();  // closed before its end: nothing paid
  frames(2);
  EXPECT_EQ(GameData::LoadFreeBoxCount(), 0);
  EXPECT_EQ(GameData::LoadFreeBoxUsedTime(), 0);

  // A video is used up by being shown, so the next one has to become ready first. The loop gives
  // up after ten frames and leaves the failure to the assertion.
  for (int i = 0; i < 10 && !ads->IsRewardedReady(); ++i) frames(1);
  ASSERT_TRUE(ads->IsRewardedReady());
  sdk::Ads::SetVideoSeconds(0.5f);
  shop.FreeBox();
  // 45 frames are 0.75 s, enough for the 0.5 s video to end and its reward to be handled.
  frames(45);  // watched to the end
  EXPECT_FALSE(sdk::Ads::IsShowing());
  EXPECT_EQ(GameData::LoadFreeBoxCount(), 1);
  EXPECT_GT(GameData::LoadFreeBoxUsedTime(), 0);
  EXPECT_EQ(OnDisk().GetInt("Bill", 0), 1);
  // One pair of draws for the whole test: the missing video and the one closed early never got as
  // far as drawing a prize.
  EXPECT_EQ(asked, "float[0,100]int[0,101)");
  sdk::Ads::Reset();
}

// ---- a series of purchases ----------------------------------------------------------------

TEST_F(ShopTest, BalancesAfterAScriptedSeriesOfPurchasesMatchByHand) {
  // No random source is scripted, so the sums below hold only as long as buying a safe merely pays
  // for it and does not draw its prize.
  Fund(5000, 40);
  shop.SetNames();
  shop.Init();
  EXPECT_TRUE(shop.BuyImpulse(1));       // 5000 - 500 = 4500 coins
  EXPECT_TRUE(shop.BuyShield(1));        // 4500 - 750 = 3750
  EXPECT_TRUE(shop.BuyFullMultiply(1));  // 40 - 3 = 37 bills
  EXPECT_TRUE(shop.UpgradeNitro(0));     // 3750 - 250 = 3500
  EXPECT_TRUE(shop.BuyBox());            // 37 - 5 = 32
  EXPECT_FALSE(shop.IsPlayerUnlocked(1));
  shop.BuyCar(1);                        // 3500 - 2500 = 1000
  EXPECT_TRUE(shop.IsPlayerUnlocked(1));
  EXPECT_EQ(shop.GetSelectedCar(), 1);
  shop.BuyCar(1);                        // owned: selected, not charged
  shop.BuySkin(1);                       // 32 - 10 = 22
  shop.BuySkin(2);                       // 22 - 15 = 7
  shop.BuySkin(2);                       // owned
  EXPECT_TRUE(shop.BuyShield(1));        // 1000 - 750 = 250
  EXPECT_FALSE(shop.BuyImpulse(1));      // 500 > 250
  EXPECT_TRUE(shop.BuyBox());            // 7 - 5 = 2
  EXPECT_FALSE(shop.BuyBox());           // 5 > 2
  // Choosing an owned car costs nothing but does select it, which is why SelectPlayer is 0 below
  // and not the car bought last.
  shop.BuyCar(0);                        // the first car is owned from the start
  GameData::SaveToDisk();
  PreferenceStore& disk = OnDisk();
  EXPECT_EQ(disk.GetInt("Coin", -1), 250);
  EXPECT_EQ(disk.GetInt("Bill", -1), 2);
  EXPECT_EQ(disk.GetInt("Impulse", -1), 1);
  EXPECT_EQ(disk.GetInt("Shield", -1), 2);
  EXPECT_EQ(disk.GetInt("FullMultiply", -1), 1);
  EXPECT_EQ(disk.GetInt("Nitro_0", -1), 1);
  EXPECT_EQ(disk.GetString("Player_1", ""), "True");
  EXPECT_EQ(disk.GetString("Skin_2", ""), "True");
  EXPECT_EQ(disk.GetInt("SelectPlayer", -1), 0);
  EXPECT_EQ(disk.GetInt("SelectSkin", -1), 2);

  // The next start reads it all back.
  Shop again;
  // This second shop has none of the fixture's prices; what it reports can only come from the
  // stored data.
  again.Init();
  EXPECT_EQ(again.impulsesOwned, 1);
  EXPECT_EQ(again.shieldsOwned, 2);
  EXPECT_EQ(again.GetSelectedSkin(), 2);
  EXPECT_TRUE(again.IsPlayerUnlocked(1));
  EXPECT_TRUE(again.AllSkinsUnlocked());
}

// The shop's first frame names every entry from its term, stores the first car and skin as
// owned, and drives entry 0 when the stored selection is not in the catalogue.
TEST_F(ShopTest, FirstFrameNamesTheEntriesAndMendsAStaleSelection) {
  engine::Log::SetStderrMuted(true);
  // One index lies past the end of the catalogue and the other below 0, so both sides of the range
  // check are used.
  GameData::SaveSelectPlayer(99);
  GameData::SaveSelectSkin(-4);
  shop.SetNames();
  shop.Init();
  auto* m = PurchasesManager::Instance();
  EXPECT_EQ(m->vehicles[1].Name(), "Muscle Car");
  EXPECT_EQ(m->characters[2].Name(), TranslationsManager::Instance()->GetTranslationWithFullId("SKINS/SKIN_03"));
  EXPECT_EQ(shop.GetSelectedCar(), 0);
  EXPECT_EQ(shop.GetSelectedSkin(), 0);
  PreferenceStore& disk = OnDisk();
  EXPECT_EQ(disk.GetString("Player_0", ""), "True");
  EXPECT_EQ(disk.GetString("Skin_0", ""), "True");
  EXPECT_EQ(GameData::LoadSelectPlayer(), 99);  // what was stored is left alone
  EXPECT_TRUE(shop.IsPlayerUnlocked(0));
  EXPECT_FALSE(shop.AllPlayersUnlocked());

  // A car selected before cars had to be bought stays the player's; a safe's car too.
  GameData::SaveSelectPlayer(1);
  GameData::SaveSelectSkin(0);
  // Marks skin 2 as won from a safe. The flag frees that skin alone, and skin 1 stays locked.
  GameData::SaveUnlockSkinBox(true, 2);
  shop.Init();
  EXPECT_EQ(shop.GetSelectedCar(), 1);
  EXPECT_TRUE(shop.IsPlayerUnlocked(1));
  // Init writes the ownership down, so the car stays unlocked after another one is selected.
  EXPECT_EQ(OnDisk().GetString("Player_1", ""), "True");
  EXPECT_TRUE(shop.IsSkinUnlocked(2));
  EXPECT_FALSE(shop.IsSkinUnlocked(1));
  EXPECT_EQ(GameData::LoadCoin(), 0);  // nothing charged
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The shipped prices cover every level any car can reach and every mission of the terms.
TEST(ShopAssets, PriceListsCoverTheCatalogueAndTheMissions) {
  // Drops any catalogue loaded earlier, so that Instance starts afresh and the test does not
  // measure a small one left in memory.
  PurchasesManager::Unload();
  PurchasesManager* m = PurchasesManager::Instance();
  ShopCharacter shop;
  ASSERT_TRUE(shop.LoadTuning());
  int nitro = 0, shield = 0, mult = 0;
  for (const VehicleData& v : m->vehicles) {
    nitro = std::max(nitro, v.nitroMaxLevel);
    shield = std::max(shield, v.shieldMaxLevel);
    mult = std::max(mult, v.scoreMultiplierMaxLevel);
  }
  // Going from level n to n + 1 uses entry n, so a car that can reach level L needs L entries. A
  // nitro list that is too short would raise no error in play, because its last price is simply
  // repeated.
  EXPECT_GE(static_cast<int>(shop.nitroLevels.size()), nitro);
  EXPECT_GE(static_cast<int>(shop.shieldLevels.size()), shield);
  EXPECT_GE(static_cast<int>(shop.multScoreLevels.size()), mult);
  std::ifstream in(engine::Platform::AssetsFolder() + "texts/GameLanguages.json");
  // With exceptions turned off, a missing or broken file gives a discarded value, which is neither
  // an object nor an array and so fails the next check.
  nlohmann::json terms = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(terms.is_object() || terms.is_array());
  int missions = 0;
  std::string text = terms.dump();
  // Searching the dumped text works whatever the nesting of the file. Each mention counts, so a
  // term named twice counts twice.
  for (size_t at = text.find("MISSIONS/MISSION_"); at != std::string::npos; at = text.find("MISSIONS/MISSION_", at + 1))
    ++missions;
  // Guards the next check: if the search found nothing, any price list at all would be long
  // enough.
  EXPECT_GE(missions, 30);
  EXPECT_GE(static_cast<int>(shop.missionPrice.size()), missions);
  EXPECT_GT(shop.maxFreeBoxes, 0);
  EXPECT_GT(shop.freeBoxWaitPeriod, 0);
  PurchasesManager::Unload();
}

}  // namespace
}  // namespace game
