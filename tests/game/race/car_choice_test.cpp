#include <gtest/gtest.h>

#include "game/core/game_data.h"
#include "game/screens/main_menu_scene_controller.h"
#include "tests/game/race/race_fixture.h"

namespace game {
namespace {

class CarChoiceTest : public testing::RaceFixture {
 protected:
  // The cars come from the catalogue through the home screen's set, as in the game.
  void SetUp() override {
    RaceFixture::SetUp();
    engine::Destroy(carObject);
    ShopCharacter::instance()->playerObject.reset();
    ShopCharacter::instance()->carIndex = Index("sedan");
    engine::GameObject* set = engine::GameObject::Create("MainMenuScene");
    set->SetActive(false);
    set->AddComponent<MainMenuSceneController>()->vehicleRideHeight = 0.1f;
    set->SetActive(true);
    Frames(1);
    carObject = ShopCharacter::instance()->GetPlayer();
    car = carObject->GetComponent<Controller>();
    car->keyInput = true;
  }
  int Index(const char* id) const { return PurchasesManager::Instance()->GetVehicleIndex(id); }
  void EndRun() {
    director->gameplay = false;
    Frames(1);
  }
};

// A car bought and selected between runs is the one the next run drives; the last one is gone.
TEST_F(CarChoiceTest, BoughtAndSelectedCarDrivesTheNextRun) {
  StartRun();
  Frames(30);
  EndRun();
  engine::Ref<engine::GameObject> last = carObject;
  GameData::SaveCoin(100000);
  const int muscle = Index("muscle");
  ShopCharacter::instance()->BuyCar(muscle);
  ASSERT_TRUE(PurchasesManager::Instance()->vehicles[static_cast<size_t>(muscle)].IsUnlocked());
  engine::GameObject* bought = PurchasesManager::Instance()->vehicles[static_cast<size_t>(muscle)].vehicleInstance.get();
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(ShopCharacter::instance()->GetPlayer(), bought);
  EXPECT_TRUE(bought->GetComponent<Controller>()->keyInput);  // the player's keys go over to it
  Frames(1);
  EXPECT_FALSE(last);                                            // only the chosen car is present
  EXPECT_NEAR(bought->transform()->position().z, 0.0f, 1e-4f);   // it stands in the home screen's set

  StartRun();
  ASSERT_NE(director->player, nullptr);
  EXPECT_EQ(director->player->gameObject(), bought);
  const float z0 = bought->transform()->position().z;
  Frames(60);
  EXPECT_GT(bought->transform()->position().z, z0 + 1.0f);
}

// A price in bills is not paid with coins, however many: nothing is bought or selected.
TEST_F(CarChoiceTest, BillPricedCarIsRefusedWhenOnlyCoinsAreOffered) {
  const int van = Index("van");
  ASSERT_EQ(PurchasesManager::Instance()->vehicles[static_cast<size_t>(van)].Currency(), CurrencyType::Buck);
  GameData::SaveCoin(1000000);
  GameData::SaveBill(0);
  const int before = ShopCharacter::instance()->carIndex;
  ShopCharacter::instance()->BuyCar(van);
  EXPECT_FALSE(PurchasesManager::Instance()->vehicles[static_cast<size_t>(van)].IsUnlocked());
  EXPECT_EQ(GameData::LoadCoin(), 1000000);
  EXPECT_EQ(ShopCharacter::instance()->carIndex, before);
  EXPECT_EQ(ShopCharacter::instance()->GetPlayer(), carObject);
}

}  // namespace
}  // namespace game
