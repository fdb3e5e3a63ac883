// The run's power-up screens over a real car and the real screens: the pip layout, the booster
// timer bars and their slots at any frame rate, the consumables panel with the car's allowance,
// the charge counters, and the garage's upgrade tab.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui.h"
#include "game/content/screens_scene.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/screens/booster_timer_view_controller.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/screens/power_up_display_controller.h"
#include "game/screens/upgrades_controller.h"
#include "game/screens/use_power_up_view_controller.h"
#include "game/shop/shop_character.h"
#include "tests/game/race/race_fixture.h"

namespace game::testing {
namespace {

class PowerUpPanelsTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    engine::Platform::SetScreen(1280, 720, 96.0f);
    engine::UI::Install();
    GameData::SaveTutorial(false);
    ASSERT_TRUE(ShopCharacter::instance()->LoadTuning());  // prices and pip counts
    gui = BuildScreens();
    callbacks = GUICallbacks::Instance();
    timers = BoosterTimerViewController::instance;
    display = PowerUpDisplayController::instance;
    panel = UsePowerUpViewController::instance;
    ASSERT_TRUE(timers && display && panel);
    Frames(1);
    // The screens put the selected catalogue car on the road in place of the fixture's.
    carObject = ShopCharacter::instance()->GetPlayer();
    car = carObject->GetComponent<Controller>();
  }
  void Run() {
    director->StartPlaying();
    gui->StartPlaying();
    gui->OpenPanelPlay();
    Frames(2);
  }
  void SetLevels(int nitro, int shield, int mult) {
    const int car = ShopCharacter::instance()->carIndex;
    GameData::SaveNitroLevel(nitro, car);
    GameData::SaveShieldLevel(shield, car);
    GameData::SaveMultScoreLevel(mult, car);
    if (VehicleData* v = PurchasesManager::Instance()->GetVehicle(car)) {
      v->nitroLevel = nitro;
      v->shieldLevel = shield;
      v->scoreMultiplierLevel = mult;
    }
  }
  static bool Active(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  bool Upper(const engine::Ref<engine::Widget>& w) const {
    return PowerUpDisplayController::IsInPosition(w.get(), display->boosterTimerTopAnchor);
  }
  bool Lower(const engine::Ref<engine::Widget>& w) const {
    return PowerUpDisplayController::IsInPosition(w.get(), display->boosterTimerBottomAnchor);
  }

  GUIController* gui = nullptr;
  GUICallbacks* callbacks = nullptr;
  BoosterTimerViewController* timers = nullptr;
  PowerUpDisplayController* display = nullptr;
  UsePowerUpViewController* panel = nullptr;
};

// Three pips of ten units split a container of 34 units into gaps of one before, between and
// after them, and follow the container's width.
TEST_F(PowerUpPanelsTest, PipsOfTenUnitsWithOneUnitGaps) {
  const float u = 1.0f / 34.0f;
  const glm::vec2 expected[] = {{u, 11 * u}, {12 * u, 22 * u}, {23 * u, 33 * u}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(PipEdges(i, 3, 10).x, expected[i].x, 1e-6f);
    EXPECT_NEAR(PipEdges(i, 3, 10).y, expected[i].y, 1e-6f);
  }
  gui->OpenPanelPlay();  // laid out only while shown
  auto* container = engine::GameObject::Create("Row", gui->panelPlay->transform())->AddComponent<engine::Widget>();
  engine::Widget* screen = gui->panelPlay->GetComponent<engine::Widget>();
  container->leftAnchor = {screen, 0, 100};
  container->rightAnchor = {screen, 0, 440};  // 340 wide
  container->bottomAnchor = {screen, 0, 100};
  container->topAnchor = {screen, 0, 140};
  const engine::Template* pip = engine::Templates::Find("UpgradePip");
  ASSERT_NE(pip, nullptr);
  PipRow row = BuildPips(pip, container, 3, 10, 7);
  ASSERT_EQ(row.size(), 3u);
  Frames(1);
  const float left = container->worldCorners()[0].x, width = container->worldCorners()[2].x - left;
  const float px = width / 340.0f;  // world units per layout unit
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((row[i]->worldCorners()[0].x - left) / px, 10 + 110 * i, 0.01f);
    EXPECT_NEAR((row[i]->worldCorners()[2].x - left) / px, 110 + 110 * i, 0.01f);
    EXPECT_NEAR((row[i]->worldCorners()[2].y - container->worldCorners()[2].y) / px, -6, 0.01f);
    EXPECT_NEAR((row[i]->worldCorners()[0].y - container->worldCorners()[0].y) / px, 4, 0.01f);
    EXPECT_EQ(row[i]->depth, 7);
  }
  EXPECT_TRUE(BuildPips(pip, container, 0, 10, 7).empty());
}

// The sprint bar drains with the car's own countdown, which loses the frame time: at 30 and at
// 60 frames a second it is half empty half way through and gone at the end.
TEST_F(PowerUpPanelsTest, SprintBarRunsTrueAtThirtyAndSixtyFramesASecond) {
  for (float fps : {30.0f, 60.0f}) {
    SCOPED_TRACE(fps);
    Run();
    car->Sprint(7, 5);
    const float dt = 1.0f / fps;
    Frames(1, dt);
    ASSERT_TRUE(timers->nitroEnable);
    EXPECT_TRUE(Active(timers->sprintIcon.get()));
    EXPECT_EQ(timers->sprintIcon->spriteName, "nitro");
    Frames(static_cast<int>(2.5f * fps) - 1, dt);
    EXPECT_NEAR(timers->sprintBar->value(), 0.5f, 0.21f / fps);
    Frames(static_cast<int>(2.3f * fps), dt);
    EXPECT_TRUE(timers->nitroEnable);
    Frames(static_cast<int>(0.4f * fps), dt);
    EXPECT_FALSE(timers->nitroEnable);
    EXPECT_FALSE(Active(timers->sprintIcon.get()));
    director->EndPlaying();
  }
}

// A sprint that starts while a booster bar runs takes the lower slot and moves up when the
// booster ends; a stacked sprint jumps the bar back to full. A kind without an entry shows no icon.
TEST_F(PowerUpPanelsTest, BarsShareTheSlotsAndAStackedSprintRefills) {
  Run();
  timers->ChangeIcon(Item::TypeItem::ItemMagnet);
  car->Magnet(2);
  Frames(3);
  EXPECT_TRUE(Upper(display->boosterTimer));
  EXPECT_EQ(timers->boosterIcon->spriteName, "magnet");
  car->Sprint(7, 5);
  Frames(3);
  EXPECT_TRUE(Lower(display->nitroTimer));
  Frames(60 * 2);
  EXPECT_FALSE(timers->boosterEnabled);
  EXPECT_TRUE(Upper(display->nitroTimer));
  const float before = timers->sprintBar->value();
  car->Sprint(7, 5);  // stacked: 5 s more on what is left
  Frames(1);
  EXPECT_GT(timers->sprintBar->value(), before);
  EXPECT_NEAR(timers->sprintBar->value(), 1.0f, 0.01f);
  EXPECT_GT(timers->nitroTime, 5.0f);

  timers->ChangeIcon(Item::TypeItem::Coin);  // no entry for coins
  car->Magnet(1);
  Frames(2);
  EXPECT_TRUE(timers->boosterEnabled);
  EXPECT_FALSE(Active(timers->boosterIcon.get()));
  director->EndPlaying();
}

// The panel pauses the run while it shows and gives it back at once when closed: no countdown.
TEST_F(PowerUpPanelsTest, ConsumablesPanelPausesAndResumesWithoutACountdown) {
  SetLevels(2, 0, 0);
  Run();
  gui->AbortCountDown();
  callbacks->OnClickGPOpenConsumibles();
  ASSERT_TRUE(gui->IsPanelConsumibles());
  EXPECT_TRUE(attr->pause);
  const float distance = attr->distance, raceTime = director->raceTime;
  const float z = car->transform()->position().z;
  Frames(30);
  EXPECT_EQ(attr->distance, distance);
  EXPECT_EQ(car->transform()->position().z, z);
  callbacks->OnClickGPUseImpulse();
  EXPECT_EQ(director->raceTapTurbo, 1);
  callbacks->OnClickGPCloseConsumibles();
  EXPECT_FALSE(gui->IsPanelConsumibles());
  EXPECT_FALSE(attr->pause);
  EXPECT_FALSE(gui->IsResuming());
  EXPECT_FALSE(gui->IsCountDownEnabled());
  Frames(10);
  EXPECT_GT(attr->distance, distance);
  EXPECT_GT(director->raceTime, raceTime);
  EXPECT_TRUE(Active(display->powerUpImpulse.get()));
  EXPECT_EQ(display->powerUpImpulseAmount->text, "1");
  director->EndPlaying();
}

// The buttons follow the car's allowance and what is owned.
TEST_F(PowerUpPanelsTest, ButtonsFollowTheAllowanceAndWhatIsOwned) {
  SetLevels(1, 1, 0);
  ShopCharacter* shop = ShopCharacter::instance();
  shop->shieldsOwned = 0;
  Run();
  callbacks->OnClickGPOpenConsumibles();
  // Multiplier level 0: both buttons off from the first opening.
  EXPECT_FALSE(panel->multiplier.useButton->isEnabled());
  EXPECT_FALSE(panel->multiplier.buyButton->isEnabled());
  EXPECT_EQ(panel->multiplier.useButtonText->color, panel->buttonTextDisabledColor);
  // No shield owned but one allowed: the buy button, enabled, and no owned count.
  EXPECT_TRUE(Active(panel->shield.buyButton.get()));
  EXPECT_FALSE(Active(panel->shield.useButton.get()));
  EXPECT_TRUE(panel->shield.buyButton->isEnabled());
  EXPECT_FALSE(Active(panel->shield.amount.get()));
  GameData::SaveCoin(shop->shield.price);
  callbacks->OnClickGPBuyShield();
  EXPECT_EQ(director->raceShieldHits, 1);  // loaded at once
  EXPECT_FALSE(panel->shield.buyButton->isEnabled());
  // The last nitro of the allowance greys both nitro buttons; its pip is painted used.
  ASSERT_FALSE(panel->upgradesPowerUpController->nitroLevels.empty());
  EXPECT_EQ(panel->upgradesPowerUpController->nitroLevels[0]->color, panel->upgradesPowerUpController->usableLevelColor);
  callbacks->OnClickGPUseImpulse();
  EXPECT_EQ(panel->nitro.useButtonText->color, panel->buttonTextDisabledColor);
  EXPECT_FALSE(panel->nitro.useButton->isEnabled());
  EXPECT_EQ(panel->upgradesPowerUpController->nitroLevels[0]->color, panel->upgradesPowerUpController->usedLevelColor);
  callbacks->OnClickGPCloseConsumibles();
  // The next opening paints the texts enabled again, the buttons following the allowance now.
  car->PerformImpulse();  // the loaded charge is spent
  EXPECT_EQ(director->raceTapTurbo, 0);
  Frames(2);
  callbacks->OnClickGPOpenConsumibles();
  EXPECT_EQ(panel->nitro.useButtonText->color, panel->buttonTextEnabledColor);
  EXPECT_TRUE(panel->nitro.useButton->isEnabled());
  callbacks->OnClickGPCloseConsumibles();
  director->EndPlaying();
}

// The spent last nitro hides its counter; the shield counter keeps the lower slot until its
// own next refresh, which moves it up.
TEST_F(PowerUpPanelsTest, ChargeCountersShareTheirSlots) {
  SetLevels(1, 1, 0);
  Run();
  callbacks->OnClickGPOpenConsumibles();
  callbacks->OnClickGPUseImpulse();
  callbacks->OnClickGPUseShield();
  callbacks->OnClickGPCloseConsumibles();
  Frames(2);
  ASSERT_TRUE(Active(display->powerUpImpulse.get()));
  ASSERT_TRUE(Active(display->powerUpShield.get()));
  EXPECT_TRUE(PowerUpDisplayController::IsInPosition(display->powerUpShield.get(), display->powerUpBottomAnchor));
  car->PerformImpulse();
  EXPECT_FALSE(Active(display->powerUpImpulse.get()));
  EXPECT_TRUE(PowerUpDisplayController::IsInPosition(display->powerUpShield.get(), display->powerUpBottomAnchor));
  display->UpdatePowerUps();
  EXPECT_TRUE(PowerUpDisplayController::IsInPosition(display->powerUpShield.get(), display->powerUpTopAnchor));
  director->EndPlaying();
}

// The garage's tab: the next level's price, a bought level painted and priced on, the maximum
// shown on a disabled button; a refused purchase changes nothing.
TEST_F(PowerUpPanelsTest, GarageUpgradeTabSellsUpToTheMaximum) {
  ShopCharacter* shop = ShopCharacter::instance();
  VehicleData* v = PurchasesManager::Instance()->GetVehicle(shop->carIndex);
  ASSERT_NE(v, nullptr);
  SetLevels(v->NitroMaxLevel() - 1, 0, 0);
  v->Unlock(shop->carIndex, false, false);
  gui->OpenPanelPlayer();
  gui->OpenPanelOffers();
  Frames(2);
  auto* tab = gui->panelUpgrades->GetComponentInChildren<UI::UpgradesController>();
  ASSERT_NE(tab, nullptr);
  const int level = v->NitroLevel();
  ASSERT_LT(level, static_cast<int>(shop->nitroLevels.size()));
  ASSERT_LT(level, static_cast<int>(tab->nitroLevels.size()));
  const ShopCharacter::ItemData step = shop->nitroLevels[static_cast<size_t>(level)];
  EXPECT_EQ(tab->buyNitroUpgradeReferences.price->text, std::to_string(step.price));
  EXPECT_EQ(tab->nitroLevels[static_cast<size_t>(level)]->color, tab->lockedLevelColor);

  GameData::SaveCoin(0);
  GameData::SaveBill(0);
  tab->BuyNitroUpgrade();  // refused
  EXPECT_EQ(v->NitroLevel(), level);
  EXPECT_EQ(tab->buyNitroUpgradeReferences.price->text, std::to_string(step.price));

  GameData::SaveCoin(step.price);
  GameData::SaveBill(step.price);
  tab->BuyNitroUpgrade();
  EXPECT_EQ(v->NitroLevel(), level + 1);
  EXPECT_EQ(tab->nitroLevels[static_cast<size_t>(level)]->color, tab->unlockedLevelColor);
  EXPECT_EQ(tab->buyNitroUpgradeReferences.price->text, tab->maxLevelPriceText);
  EXPECT_FALSE(tab->buyNitroUpgradeReferences.button->isEnabled());
  GameData::SaveCoin(100000);
  tab->BuyNitroUpgrade();  // at the maximum: nothing sold
  EXPECT_EQ(v->NitroLevel(), level + 1);
  EXPECT_EQ(GameData::LoadCoin(), 100000);
}

}  // namespace
}  // namespace game::testing
