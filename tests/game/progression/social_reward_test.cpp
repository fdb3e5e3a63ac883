#include "game/progression/social_reward_controller.h"

#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/screens/dialog.h"
#include "tests/game/screens/opener_fixture.h"

namespace game::testing {
namespace {

class SocialRewardTest : public OpenerFixture {
 protected:
  void SetUp() override {
    OpenerFixture::SetUp();
    GameData::SaveCoin(100);
  }
  SocialRewardController* Controller() const {
    return engine::GameObject::Find("SocialRewardController")->GetComponent<SocialRewardController>();
  }
  static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
  bool ParticlesOn() const { return Controller()->rewardClaimedParticles->activeSelf(); }
};

// A tap that cannot lead to a follow (offline, or the page did not open) opens or tries the
// page and changes nothing else, not even after a return to the game.
TEST_F(SocialRewardTest, TapWithoutAFollowChangesNothing) {
  struct Case {
    bool reachable;
    bool opens;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(::testing::Message() << "reachable " << c.reachable << ", page opens " << c.opens);
    engine::Platform::SetNetworkReachable(c.reachable);
    openerWorks = c.opens;
    opened.clear();
    gui->facebookButton->Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(Shown(gui->facebookButton));
    EXPECT_FALSE(GameData::IsSocialNetworkRewardClaimed("Facebook"));
    LeaveAndComeBack();
    EXPECT_FALSE(gui->IsPanelDialog());
    EXPECT_EQ(GameData::LoadCoin(), 100);
  }
}

TEST_F(SocialRewardTest, OnlineTapIsStoredAtOnceAndPaidOnReturnBeforeTheDialogCloses) {
  ASSERT_TRUE(Shown(gui->facebookButton));
  EXPECT_EQ(gui->facebookRw->text, "+200");
  gui->facebookButton->Click();
  EXPECT_FALSE(Shown(gui->facebookButton));
  EXPECT_TRUE(Shown(gui->twitterButton));
  EXPECT_TRUE(GameData::IsSocialNetworkRewardClaimed("Facebook"));
  EXPECT_EQ(GameData::LoadCoin(), 100);  // nothing before the return
  EXPECT_FALSE(gui->IsPanelDialog());

  LeaveAndComeBack();
  ASSERT_TRUE(gui->IsPanelDialog());
  EXPECT_EQ(gui->dialogTitle->text, "THANK YOU!");
  EXPECT_EQ(gui->dialogYes->text, "CLAIM");
  EXPECT_EQ(GameData::LoadCoin(), 300);  // paid while the dialog is still up
  EXPECT_EQ(Events("CoinsBalanceChange", "SocialReward+200", "300"), 1);
  EXPECT_FALSE(ParticlesOn());
  Dialog::OnDialogCancel();  // either answer
  EXPECT_TRUE(ParticlesOn());
  EXPECT_EQ(GameData::LoadCoin(), 300);

  LeaveAndComeBack();  // later returns pay nothing
  EXPECT_FALSE(gui->IsPanelDialog());
  EXPECT_EQ(GameData::LoadCoin(), 300);
}

// Taps before the return: a network pays once however often it is tapped; two networks pay
// two rewards under one dialog.
TEST_F(SocialRewardTest, TapsBeforeTheReturnPayEachNetworkOnce) {
  struct Case {
    std::vector<void (SocialRewardController::*)()> taps;
    int coins;
  };
  using C = SocialRewardController;
  const Case cases[] = {
      {{&C::OnClickFacebookButton, &C::OnClickFacebookButton}, 300},
      {{&C::OnClickFacebookButton, &C::OnClickTwitterButton}, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    engine::PreferenceStore::Main().DeleteAll();
    GameData::SaveTutorial(false);
    GameData::SaveCoin(100);
    Build();
    int dialogs = 0;
    for (auto tap : c.taps) (Controller()->*tap)();
    LeaveAndComeBack();
    if (gui->IsPanelDialog()) ++dialogs;
    Dialog::OnDialogDone();
    LeaveAndComeBack();
    if (gui->IsPanelDialog()) ++dialogs;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(GameData::LoadCoin(), c.coins);
  }
}

TEST_F(SocialRewardTest, AClaimIsFinalAfterARestart) {
  gui->facebookButton->Click();
  LeaveAndComeBack();
  Dialog::OnDialogDone();
  ASSERT_EQ(GameData::LoadCoin(), 300);

  Build();  // the next start
  EXPECT_FALSE(Shown(gui->facebookButton));  // hidden from the first frame
  EXPECT_TRUE(Shown(gui->twitterButton));
  Controller()->OnClickFacebookButton();  // a second claim, however it comes
  EXPECT_EQ(Controller()->PendingRewards(), 0);
  LeaveAndComeBack();
  EXPECT_FALSE(gui->IsPanelDialog());
  EXPECT_EQ(GameData::LoadCoin(), 300);
}

}  // namespace
}  // namespace game::testing
