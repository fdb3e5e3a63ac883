// The consumables in a run: the first play's grant, and the use routines the power-up panel starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/game_data.h"
#include "game/screens/use_power_up_view_controller.h"
#include "game/services/bridge.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

using ConsumablesTest = RaceFixture;

bool Reported(const std::string& category, const std::string& action, const std::string& label) {
  const auto& log = Vellox::Bridge::AnalyticsLog();
  return std::any_of(log.begin(), log.end(), [&](const Vellox::AnalyticsRecord& r) {
    return r.category == category && r.action == action && r.label == label;
  });
}

TEST_F(ConsumablesTest, FirstPlayGrantIsStored) {
  // The fixture's first frame was the scene's first, on a fresh store with the first play pending.
  EXPECT_EQ(GameData::LoadImpulses(), 3);
  EXPECT_EQ(GameData::LoadShields(), 3);
  EXPECT_EQ(GameData::LoadFullMultiplys(), 3);
}

// A use takes the unit and raises the run's counter at once, but stores, reports and applies
// it only a frame after the game runs on again.
TEST_F(ConsumablesTest, UseRoutinesWaitOutThePauseThenApplyAndStore) {
  ShopCharacter* shop = ShopCharacter::instance();
  StartRun();
  Vellox::Bridge::ClearAnalyticsLog();
  attr->pause = true;
  const int shieldHits = director->raceShieldHits, multiply = director->raceMultiplyValue;
  director->StartRoutine("UseShield", shop->UseShield());
  director->StartRoutine("UseFullMultiply", shop->UseFullMultiply());
  EXPECT_TRUE(shop->IsUsingShield());
  EXPECT_EQ(shop->shieldsOwned, 2);
  EXPECT_EQ(director->raceShieldHits, shieldHits + 1);
  EXPECT_EQ(director->raceMultiplyValue, multiply + 1);
  Frames(10);
  EXPECT_TRUE(shop->IsUsingShield());
  EXPECT_FALSE(car->IsShieldActive());
  EXPECT_EQ(GameData::LoadShields(), 3);  // not stored while it waits
  EXPECT_TRUE(Vellox::Bridge::AnalyticsLog().empty());

  attr->pause = false;
  Frames(3);
  EXPECT_FALSE(shop->IsUsingShield());
  EXPECT_FALSE(shop->IsUsingFullMultiply());
  EXPECT_TRUE(car->IsShieldActive());
  EXPECT_TRUE(car->IsFullMultiplyActive());
  EXPECT_EQ(GameData::LoadShields(), 2);
  EXPECT_EQ(GameData::LoadFullMultiplys(), 2);
  EXPECT_TRUE(Reported("ItemUsed", "Shield", "Owned_2"));
  EXPECT_TRUE(Reported("ItemUsed", "FullMultiply", "Owned_2"));

  // The impulse only loads a charge; it holds its flag one frame longer.
  director->StartRoutine("UseImpulse", shop->UseImpulse());
  Frames(1);
  EXPECT_TRUE(shop->IsUsingImpulse());
  EXPECT_EQ(GameData::LoadImpulses(), 2);
  Frames(1);
  EXPECT_FALSE(shop->IsUsingImpulse());
  director->EndPlaying();
}

// The power-up panel's buttons reach the shop within the car's allowance: a buy pays and loads
// the unit at once, a use runs its routine only with a unit owned and none of that kind running,
// and nothing loads past the car's level.
TEST_F(ConsumablesTest, PowerUpButtonsBuyAndUseWithinTheCarsAllowance) {
  ShopCharacter* shop = ShopCharacter::instance();
  UsePowerUpViewController* panel = UsePowerUpViewController::Instance();
  GameData::SaveShieldLevel(2, shop->carIndex);
  GameData::SaveNitroLevel(0, shop->carIndex);
  StartRun();
  GameData::SaveCoin(shop->shield.price);
  panel->BuyShield();
  EXPECT_EQ(GameData::LoadCoin(), 0);
  EXPECT_EQ(shop->shieldsOwned, 3);  // bought one, loaded one
  EXPECT_EQ(director->raceShieldHits, 1);
  panel->UseShield();  // one at a time
  EXPECT_EQ(director->raceShieldHits, 1);
  Frames(2);
  EXPECT_TRUE(car->IsShieldActive());
  panel->UseShield();
  EXPECT_EQ(director->raceShieldHits, 2);
  Frames(2);
  panel->UseShield();  // the car's level is 2: the allowance is used up
  EXPECT_EQ(director->raceShieldHits, 2);
  EXPECT_EQ(shop->shieldsOwned, 2);
  GameData::SaveCoin(shop->shield.price);
  panel->BuyShield();  // refused: nothing paid
  EXPECT_EQ(GameData::LoadCoin(), shop->shield.price);

  panel->UseNitro();  // nitro level 0: none may load
  EXPECT_EQ(director->raceTapTurbo, 0);
  shop->fullMultiplysOwned = 0;
  panel->UseFullMultiply();
  EXPECT_FALSE(shop->IsUsingFullMultiply());
  EXPECT_EQ(shop->fullMultiplysOwned, 0);
  director->EndPlaying();
}

}  // namespace
}  // namespace game::testing
