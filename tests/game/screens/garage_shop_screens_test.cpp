/*
 * Exercises the shop side of the screens: the free box countdown, the box-info page's hold on the
 * street camera, consumable prices, and buying a car on the garage carousel. The tests set
 * balances, prices or waiting times first, then open the panel or press the button, and compare
 * what is shown with what is stored. Most go through the GUI controller and the shop singleton,
 * with a frame run after a panel opens so that its state can settle before it is read.
 */
#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "game/content/cars.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/tween.h"
#include "game/core/purchases_manager.h"
#include "game/race/camera_follow.h"
#include "game/screens/box_timer.h"
#include "game/shop/circular_scroll.h"
#include "game/shop/shop_character.h"
#include "game/shop/shop_item_selectors.h"
#include "tests/game/screens/screens_fixture.h"

namespace game {
namespace {

TEST(BoxTimer, CountdownTexts) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Hours appear only from 3600 seconds on, so 3599 and 3600 pin both sides of the switch. 3725 is
  // 1 x 3600 + 2 x 60 + 5, hence 01:02:05.
  for (const Case c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{754, "12:34"}, Case{1800, "30:00"},
                       Case{3599, "59:59"}, Case{3600, "01:00:00"}, Case{3725, "01:02:05"}, Case{35999, "09:59:59"},
                       Case{36000, "10:00:00"}}) {
    EXPECT_EQ(BoxTimer::FormatSeconds(c.seconds), c.text) << c.seconds;
  }
}

class GarageShopTest : public testing::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    RegisterCarTemplates();  // the carousels' preview models
    // The box-info test needs a street camera it can watch being switched off and on, so one is
    // made here with its follow component.
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraFollow>();
    Frames(1);
  }
  engine::Camera* camera = nullptr;
};

TEST_F(GarageShopTest, FreeBoxWaitIsCappedAtHalfAnHour) {
  ShopCharacter* shop = ShopCharacter::instance();
  // 120 minutes would be 7200 seconds, which the cap cuts to 1800. The later period of 10 minutes
  // is under the cap and gives its full 600.
  shop->freeBoxWaitPeriod = 120;  // minutes
  const int64_t now = 640'000'000'000'000'000;
  // A frozen clock keeps the saved time and the time of the query identical; with a running one
  // the remaining wait could already be a second short.
  engine::Clock::SetSource([now] { return now; }, [] { return int64_t{0}; });
  GameData::SaveFreeBoxUsedTime();
  EXPECT_EQ(BoxTimer::getSecondsTillNextFreeBox(), 1800);
  // The saved time is not written again, so this also shows that the wait is worked out from the
  // current period at each query.
  shop->freeBoxWaitPeriod = 10;
  EXPECT_EQ(BoxTimer::getSecondsTillNextFreeBox(), 600);
  // The clock source is shared by the whole process, so the frozen one must not stay behind for
  // later tests.
  engine::Clock::ResetSource();
}

// The box-info page switches the street camera off; whichever way the page goes away, the
// camera comes back.
TEST_F(GarageShopTest, ChaseCameraReturnsWhenTheBoxInfoPageHidesByAnyPath) {
  struct Path {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the controller
    // is passed in.
    void (*leave)(GUIController*);
  };
  const Path paths[] = {
      {"close button", [](GUIController* g) { g->ClosePanelBuyBoxInfo(); }},
      {"home", [](GUIController* g) { g->OpenPanelIni(); }},
      {"consumables tab", [](GUIController* g) { g->OpenPanelBuyConsum(); }},
      {"garage", [](GUIController* g) { g->OpenPanelPlayer(); }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    gui->OpenPanelBuyBox();
    gui->OpenPanelBuyBoxInfo();
    Frames(1);
    ASSERT_TRUE(gui->IsPanelBuyBoxInfo());
    // Checked on each pass, so a camera that was never switched off cannot make the return check
    // below succeed by itself.
    EXPECT_FALSE(camera->enabled());
    p.leave(gui);
    Frames(1);
    EXPECT_FALSE(gui->IsPanelBuyBoxInfo());
    EXPECT_TRUE(camera->enabled());
  }
}

// A bill price shows the bill icon only; the buy spark plays even when the bills are short.
TEST_F(GarageShopTest, ConsumablePricesShowTheirCurrencyAndSparkOnRefusal) {
  ShopCharacter* shop = ShopCharacter::instance();
  // Prices are set before the panel opens, since the labels and icons are read from the opened
  // panel. One item costs bills and the other coins, so both icon pairs are covered.
  shop->impulse = {7, CurrencyType::Buck};
  shop->shield = {300, CurrencyType::Coin};
  GameData::SaveBill(0);
  // Plenty of coins beside zero bills: a purchase that wrongly fell back to coins would change
  // both the balance and the number owned.
  GameData::SaveCoin(10000);
  int owned = GameData::LoadImpulses();
  gui->OpenPanelBuyConsum();
  Frames(1);
  EXPECT_EQ(gui->impulsePrice->text, "7");
  EXPECT_TRUE(gui->impulseBillPrice->activeInHierarchy());
  EXPECT_FALSE(gui->impulseCoinPrice->activeInHierarchy());
  EXPECT_TRUE(gui->shieldCoinPrice->activeInHierarchy());
  EXPECT_FALSE(gui->shieldBillPrice->activeInHierarchy());
  callbacks->OnClickMMBuyImpulse();
  EXPECT_EQ(GameData::LoadImpulses(), owned);
  EXPECT_EQ(GameData::LoadCoin(), 10000);  // coins do not pay a bill price
  auto* spark = gui->impulseSpark->GetComponent<engine::TweenPosition>();
  EXPECT_TRUE(spark->enabled());
}

// The garage opens on the car tab with the stored car centred; a car bought on the carousel
// becomes the selection and the mark replaces the buy button.
TEST_F(GarageShopTest, GarageCarouselBuysAndSelectsTheCentredCar) {
  GameData::SaveCoin(100000);
  // With no bills in hand, the purchase below has to be covered by coins.
  GameData::SaveBill(0);
  gui->OpenPanelPlayer();
  Frames(2);
  EXPECT_TRUE(gui->IsPanelCar());
  EXPECT_FALSE(gui->IsPanelSkin());
  engine::Transform* area = gui->panelCar->transform()->Find("Carousel");
  ASSERT_NE(area, nullptr);
  auto* scroll = area->gameObject()->GetComponent<CircularScroll>();
  auto* cars = area->gameObject()->GetComponent<VehicleSelectorOnCircularScroll>();
  PurchasesManager* m = PurchasesManager::Instance();
  const int selected = ShopCharacter::instance()->carIndex;
  // carIndex is a position in the vehicles list, while the carousel counts in shop order, so the
  // index must be translated through IndexInShop before comparing.
  EXPECT_EQ(scroll->SelectedIndex(), m->vehicles[static_cast<size_t>(selected)].shopInfo.IndexInShop);
  ASSERT_TRUE(scroll->SelectedObject()->transform()->childCount() >= 2);  // pedestal and model

  // One slot along: the next car in shop order, priced.
  scroll->OnDragStart();
  // A drag is scaled by dragAmount, so dividing by it moves exactly one slot: with a spacing of
  // 300 and an amount of 0.5, a drag of -600 shifts the row by -300.
  scroll->OnDrag({-scroll->distanceBetweenElements / scroll->dragAmount, 0});
  Frames(1);
  VehicleData* next = cars->SelectedVehicle();
  ASSERT_NE(next, nullptr);
  // The neighbouring car must still be locked, or there would be no buy button to test.
  ASSERT_FALSE(next->IsUnlocked());
  EXPECT_TRUE(cars->buyButtonReferences.Button->gameObject()->activeInHierarchy());
  EXPECT_EQ(cars->buyButtonReferences.GameCurrencyPriceLabel->text, next->PriceText());
  EXPECT_EQ(cars->buyButtonReferences.CoinIcon->activeInHierarchy(), next->Currency() == CurrencyType::Coin);
  cars->buyButtonReferences.Button->Click();
  EXPECT_TRUE(next->IsUnlocked());
  // Buying must update both the live selection in the shop and the stored one, which is what the
  // garage centres on when it opens.
  EXPECT_EQ(ShopCharacter::instance()->carIndex, m->GetVehicleIndex(next->Id()));
  EXPECT_EQ(GameData::LoadSelectPlayer(), m->GetVehicleIndex(next->Id()));
  EXPECT_FALSE(cars->buyButtonReferences.Button->gameObject()->activeInHierarchy());
  EXPECT_TRUE(cars->itemSelectedWidget->activeInHierarchy());

  gui->OpenPanelSkin();
  Frames(1);
  EXPECT_TRUE(gui->IsPanelSkin());
  EXPECT_FALSE(gui->IsPanelCar());
}

}  // namespace
}  // namespace game
