// The reward panel over the real screens: the safe opened by a tap, its prize shown a second
// later and drawn once, the auto-close 12 s after the tap, the prize texts, the daily and weekly
// rewards shown at once, and the prize's spin in the box.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/anim.h"
#include "engine/core/random.h"
#include "engine/ui/label.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/screens/item_in_box.h"
#include "game/shop/shop_character.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

using BoxItem = ShopCharacter::BoxItem;

// Draws a safe of 500 coins (r on the coin row, t in the second tier).
class FiveHundredCoins : public engine::RandomSource {
 public:
  int RangeInt(int, int) override { return 40; }
  float RangeFloat(float, float) override { return 85.0f; }
  void Seed(uint64_t) override {}
};

class RewardPanelTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    engine::Anim::Install();  // the safe's opening plays out
    token_ = gui->OnPlayerOpenedBox.Add([this] { ++closed; });
  }
  void TearDown() override {
    gui->OnPlayerOpenedBox.Remove(token_);
    engine::Random::SetSource(nullptr);
    ScreensFixture::TearDown();
  }
  void OpenSafe() {
    engine::Random::SetSource(std::make_unique<FiveHundredCoins>());
    gui->OpenPanelReward(GUIController::RewardType::Box);
    engine::Random::SetSource(nullptr);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  bool Shown(const GUIController::Obj& o) const { return o && o->activeSelf(); }

  int closed = 0;

 private:
  engine::EventToken token_ = 0;
};

// The tap that opens the safe, and every tap in the second after it, neither closes the panel
// nor draws again; the prize shows after one second and the next tap closes.
TEST_F(RewardPanelTest, TapsBeforeThePrizeShowsNeitherCloseNorDrawAgain) {
  OpenSafe();
  ASSERT_TRUE(gui->IsPanelReward());
  EXPECT_EQ(GameData::LoadCoin(), 500);  // granted as the panel opens
  EXPECT_TRUE(Shown(gui->box));
  EXPECT_TRUE(gui->textBoxOpen->gameObject()->activeSelf());
  Seconds(2);  // no tap: the safe waits
  EXPECT_FALSE(gui->boxOpened);

  callbacks->OnClickCloseReward();
  EXPECT_TRUE(gui->boxOpened);
  EXPECT_FALSE(gui->textBoxOpen->gameObject()->activeSelf());
  for (int i = 0; i < 5; ++i) {
    Seconds(0.15f);
    callbacks->OnClickCloseReward();
  }
  EXPECT_TRUE(gui->IsPanelReward());
  EXPECT_FALSE(gui->boxItemsGiven);
  EXPECT_FALSE(Shown(gui->boxCoin));
  Seconds(0.3f);
  EXPECT_TRUE(gui->boxItemsGiven);
  EXPECT_TRUE(Shown(gui->boxCoin));
  EXPECT_TRUE(Shown(gui->boxParticles));
  EXPECT_FALSE(Shown(gui->box));  // the opening has played out
  EXPECT_EQ(gui->textBoxItem->text, "500 Coins");
  EXPECT_EQ(GameData::LoadCoin(), 500);
  EXPECT_EQ(closed, 0);
  callbacks->OnClickCloseReward();
  EXPECT_FALSE(gui->IsPanelReward());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(GameData::LoadCoin(), 500);
}

// Untouched after the tap, the panel closes itself 12 s after it, and raises its event once.
TEST_F(RewardPanelTest, ClosesByItselfTwelveSecondsAfterTheTap) {
  OpenSafe();
  Seconds(5);  // the clock starts at the tap, not at the opening
  callbacks->OnClickCloseReward();
  Seconds(11.9f);
  EXPECT_TRUE(gui->IsPanelReward());
  Seconds(0.2f);
  EXPECT_FALSE(gui->IsPanelReward());
  EXPECT_EQ(closed, 1);
  Seconds(1);
  EXPECT_EQ(closed, 1);
}

// One term for one shield or bill, another for several; the other kinds keep one term.
TEST_F(RewardPanelTest, PrizeTextsBySingularAndPlural) {
  struct Case {
    BoxItem item;
    int amount;
    const char* text;
  };
  const std::vector<Case> cases = {
      {BoxItem::Shield, 1, "1 Shield"},         {BoxItem::Shield, 2, "2 Shields"},
      {BoxItem::Bill, 1, "1 Bill"},             {BoxItem::Bill, 3, "3 Bills"},
      {BoxItem::Impulse, 1, "1 Nitro"},         {BoxItem::Impulse, 2, "2 Nitro"},
      {BoxItem::FullMultiply, 2, "2 Multiplier"}, {BoxItem::Coin, 200, "200 Coins"},
      {BoxItem::Superpack_Bills, 100, "SUPER PACK 100 Bills"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OpenSafe();
    gui->boxPrizeItem = static_cast<int>(c.item);  // as if the draw had given it
    gui->boxPrizeAmount = c.amount;
    callbacks->OnClickCloseReward();
    Seconds(1.1f);
    EXPECT_EQ(gui->textBoxItem->text, c.text);
    callbacks->OnClickCloseReward();
    ASSERT_FALSE(gui->IsPanelReward());
  }
}

// The weekly and the daily reward come already granted: shown at once, closed by the first tap.
TEST_F(RewardPanelTest, CollectAndDailyRewardsShowAtOnce) {
  CollectMission* collect = CollectMission::Instance();
  collect->missions = {{10, {CollectMission::RewardType::Shield, 2}}};
  collect->currentMission = 0;
  collect->currentAmount = 10;
  const int coins = GameData::LoadCoin();
  gui->OpenPanelReward(GUIController::RewardType::Collect);
  EXPECT_EQ(gui->textRewardClNum->text, "10/10");
  EXPECT_EQ(gui->textRewardClItem->text, "2 Shields");
  EXPECT_TRUE(Shown(gui->boxShield));
  EXPECT_FALSE(Shown(gui->box));
  EXPECT_FALSE(gui->textBoxOpen->gameObject()->activeSelf());
  callbacks->OnClickCloseReward();
  EXPECT_FALSE(gui->IsPanelReward());

  DailyMission::Instance()->currentReward = {DailyMission::RewardType::Bill, 5};
  gui->OpenPanelReward(GUIController::RewardType::DailyMission);
  EXPECT_EQ(gui->textBoxItem->text, "5 Bills");
  EXPECT_TRUE(Shown(gui->boxBill));
  Seconds(12.1f);  // and it closes by itself 12 s after opening
  EXPECT_FALSE(gui->IsPanelReward());
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(GameData::LoadCoin(), coins);  // the panel grants nothing of its own
  collect->currentAmount = 0;
}

// A safe opened over the shop's safe tab hides the tab's own safe and shows it again after.
TEST_F(RewardPanelTest, ShopSafeHiddenWhileTheRewardShows) {
  gui->OpenPanelShop();
  gui->OpenPanelBuyBox();
  Frames(1);
  ASSERT_TRUE(gui->IsPanelBuyBox());
  OpenSafe();
  EXPECT_FALSE(gui->box3D->activeSelf());
  callbacks->OnClickCloseReward();
  Seconds(1.1f);
  callbacks->OnClickCloseReward();
  EXPECT_FALSE(gui->IsPanelReward());
  EXPECT_TRUE(gui->box3D->activeSelf());
}

// The prize turns at 200 degrees per second while it grows, 60 after, and once 7 s have passed
// stops within 10 degrees of the way it was authored.
TEST(ItemInBoxTest, SpinsFastWhileGrowingThenSlowThenStopsFacingFront) {
  engine::World::Get().Reset();
  engine::GameObject* o = engine::GameObject::Create("Prize");
  o->SetActive(false);
  auto* item = o->AddComponent<ItemInBox>();
  o->SetActive(true);
  auto step = [](int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60.0f);
  };
  const glm::quat front = item->iniRot;
  auto angle = [&] { return glm::degrees(glm::angle(o->transform()->localRotation() * glm::inverse(front))); };
  step(1);  // its first frame
  EXPECT_TRUE(item->scale);
  const float a0 = angle();
  step(15);
  EXPECT_NEAR(angle() - a0, 50.0f, 0.5f);  // 15 frames at 200 degrees per second
  step(60);  // grown (0.02 a frame to full size): now slow
  EXPECT_FALSE(item->scale);
  EXPECT_EQ(o->transform()->localScale(), glm::vec3(1));
  const float a1 = angle();
  step(15);
  EXPECT_NEAR(std::fabs(angle() - a1), 15.0f, 0.5f);  // 60 degrees per second
  step(60 * 6);
  ASSERT_TRUE(item->rotate || ItemInBox::AngleBetween(o->transform()->localRotation(), front) < 10);
  step(60 * 6);  // a slow turn comes round within 6 s
  EXPECT_FALSE(item->rotate);
  EXPECT_LT(ItemInBox::AngleBetween(o->transform()->localRotation(), front), 10.0f);
  const glm::quat stopped = o->transform()->localRotation();
  step(30);
  EXPECT_EQ(o->transform()->localRotation(), stopped);
  engine::World::Get().Reset();
}

}  // namespace
}  // namespace game::testing
