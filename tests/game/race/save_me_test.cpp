#include "engine/core/time.h"
#include "game/core/game_data.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

class SaveMeTest : public RaceFixture {
 protected:
  // Crashes the car and waits for the save-me offer to open (2 s wreck pause).
  void WreckAndWaitForOffer() {
    attr->life = 0;
    int guard = 0;
    while (!offerOpen && guard++ < 600) Frames(1);
    ASSERT_TRUE(offerOpen);
    offerOpen = false;
  }
  void SetUp() override {
    RaceFixture::SetUp();
    GUIController::Instance()->onSaveMeOn = [this](float) { offerOpen = true; };
    GUIController::Instance()->onEndRace = [this] { gameOver = true; };
  }
  void TearDown() override {
    GUIController::Instance()->onSaveMeOn = nullptr;
    GUIController::Instance()->onEndRace = nullptr;
    RaceFixture::TearDown();
  }
  bool offerOpen = false;
  bool gameOver = false;
};

TEST_F(SaveMeTest, RevivePricesAcrossTwoRuns) {
  GameData::SaveBill(2);
  attr->bill = 0;
  StartRun();

  // First revive of the installation: free, and it counts as this run's first.
  WreckAndWaitForOffer();
  EXPECT_EQ(director->GetSaveMeCost(), 0);
  EXPECT_TRUE(GUICallbacks::Instance()->OnClickGPSaveMe());
  EXPECT_TRUE(GameData::LoadUsedSaveMe());
  EXPECT_GT(attr->life, 0);
  EXPECT_EQ(GameData::LoadBill(), 2);

  // The next revive of the same run costs 2, paid from the stored bills.
  Frames(10);
  WreckAndWaitForOffer();
  EXPECT_EQ(director->GetSaveMeCost(), 2);
  EXPECT_TRUE(GUICallbacks::Instance()->OnClickGPSaveMe());
  EXPECT_EQ(GameData::LoadBill(), 0);

  // Too few bills: the press does nothing and the offer runs out into game over.
  Frames(10);
  WreckAndWaitForOffer();
  EXPECT_EQ(director->GetSaveMeCost(), 3);
  EXPECT_FALSE(GUICallbacks::Instance()->OnClickGPSaveMe());
  Frames(4 * 60);
  EXPECT_TRUE(gameOver);
  EXPECT_FALSE(attr->isPlaying);

  // A fresh run: the first revive costs 1, taken from the stored bills first, then the run's.
  GameData::SaveBill(0);
  director->EndPlaying();
  StartRun();
  attr->bill = 3;
  WreckAndWaitForOffer();
  EXPECT_EQ(director->GetSaveMeCost(), 1);
  EXPECT_TRUE(GUICallbacks::Instance()->OnClickGPSaveMe());
  EXPECT_EQ(attr->bill, 2);
  EXPECT_EQ(attr->saveMeCount, 1);
}

TEST_F(SaveMeTest, GameOverSavesTheRunsCoinsAndBills) {
  GameData::SaveCoin(10);
  StartRun();
  attr->coin = 7;
  attr->bill = 1;
  attr->distance = 1234.5f;
  WreckAndWaitForOffer();
  Frames(4 * 60);  // the offer runs out
  ASSERT_TRUE(gameOver);
  EXPECT_EQ(GameData::LoadCoin(), 17);
  EXPECT_EQ(GameData::LoadHighScore(), 1234);
  EXPECT_FALSE(car->enabled());
}

TEST_F(SaveMeTest, FallingOffTheStreetWrecksTheCar) {
  StartRun();
  car->transform()->SetPosition({0, -6, 20});
  Frames(2);
  EXPECT_LE(attr->life, 0);
  EXPECT_FALSE(director->PlayerIsRunning());
}

}  // namespace
}  // namespace game::testing
