// The mission screen over the real screens: gameplay rows and their skip buttons, the daily
// day strip and its delayed 3D rewards, the weekly collect rows.
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/ui/ui.h"
#include "game/core/translations_manager.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/progression/missions.h"
#include "game/shop/shop_character.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

// Each test drives the real screens through the same callbacks the buttons use: it stores progress
// in GameData, adds the mission component it needs, opens the panel, then reads the widgets back
// from gui. Stored values go in before the panel opens or is refreshed, so that what is checked is
// drawn from them.
class MissionScreensTest : public ScreensFixture {
 protected:
  // These three are statics, so they outlive the world a test builds; left alone, a test that
  // finished every group would hand its group and multiplier to the next one.
  void TearDown() override {
    Missions::missionGroup = Missions::missionGroupRace = 0;
    Missions::scoreMultiply = 1;
    ScreensFixture::TearDown();
  }
  // The shipped mission list over the stored flags; the groups are rebuilt over a few frames.
  void AddMissions() {
    engine::GameObject::Create("Missions")->AddComponent<Missions>();
    Frames(40);
  }
  // A null reference counts as not shown, so a false result alone does not prove that the widget
  // exists. Only the object's own flag is read; a hidden parent does not matter.
  static bool Active(const GUIController::Obj& o) { return o && o->activeSelf(); }
  static bool Active(engine::Button* b) { return b && b->gameObject()->activeSelf(); }
};

TEST_F(MissionScreensTest, GameplayRowsOfAPartGroupAndOfTheFinishedList) {
  struct Case {
    std::vector<int> done;  // stored mission flags
    std::vector<bool> skipShown;
    float progress;
    int lastGroupFirst;  // the first mission the rows show
  };
  // The 36 missions come in groups of three, so the last group starts at 33. With only mission 1
  // done, the middle row loses its skip button and the bar stands at 1/3.
  std::vector<int> all;
  for (int i = 0; i < 36; ++i) all.push_back(i);
  const Case cases[] = {{{1}, {true, false, true}, 1.0f / 3, 0}, {all, {false, false, false}, 1.0f, 33}};
  for (const Case& c : cases) {
    // The second case must not inherit the first one's flags. The wipe also takes the tutorial
    // flag, so it is stored again, and the mission flags are written before the list is built over
    // them.
    engine::PreferenceStore::Main().DeleteAll();
    GameData::SaveTutorial(false);
    for (int m : c.done) GameData::SaveMissionDone(m, true);
    Build();
    AddMissions();
    const bool finished = c.done.size() == 36;
    ASSERT_EQ(Missions::Instance()->AllMissionsDone(), finished);
    callbacks->OnClickOpenMission();
    ASSERT_TRUE(gui->IsPanelMissionGP());
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Active(gui->buyMissionButtons[i].get()), c.skipShown[i]) << i;
      // A row shows either its skip button or its completed mark, never both and never neither.
      EXPECT_EQ(Active(gui->completeMissionsMM[i]), !c.skipShown[i]) << i;
      EXPECT_EQ(gui->buyMissionLabelsMM[i]->text,
                Localization::GetTermTranslation(Missions::Instance()->GetKey(c.lastGroupFirst + static_cast<int>(i))));
    }
    EXPECT_FLOAT_EQ(gui->progressBarMissionsMM->value(), c.progress);
    // The reward is what finishing the group gives; with every group done, the multiplier held.
    EXPECT_EQ(gui->rewardMissionsMM->text, "X" + std::to_string(Missions::scoreMultiply + (finished ? 0 : 1)));
  }
}

// The price shows on the open rows; a press on the third skip button skips the third mission.
TEST_F(MissionScreensTest, ASkipButtonSkipsItsOwnRow) {
  AddMissions();
  // Far more than the price, so the purchase cannot fail for lack of coins.
  GameData::SaveCoin(100000);
  ShopCharacter::instance()->Init();
  callbacks->OnClickOpenMission();
  const std::vector<int>& prices = ShopCharacter::instance()->missionPrice;
  ASSERT_GE(prices.size(), 3u);
  EXPECT_EQ(gui->buyMissionPrices[2]->text, std::to_string(prices[2]));
  gui->buyMissionButtons[2]->Click();
  EXPECT_TRUE(GameData::LoadMissionDone(2));
  EXPECT_FALSE(GameData::LoadMissionDone(0));
  EXPECT_FALSE(GameData::LoadMissionDone(1));
  // Exactly one price is gone, so a single press charges once.
  EXPECT_EQ(GameData::LoadCoin(), 100000 - prices[2]);
  EXPECT_FALSE(Active(gui->buyMissionButtons[2].get()));
}

TEST_F(MissionScreensTest, TheDayStripKeepsItsLastDayAndTheRewardsShowAfterHalfASecond) {
  // A stored time in the year 9000 cannot be reached by the clock while the test runs.
  GameData::SaveTimeDailyMission(engine::Clock::TicksFromDate(9000, 1, 1));
  auto* daily = engine::GameObject::Create("Daily")->AddComponent<DailyMission>();
  daily->rewards.assign(7, {DailyMission::RewardType::Coin, 300});
  daily->rewards.back() = {DailyMission::RewardType::Box, 1};
  Frames(1);
  const std::string today = Localization::GetTermTranslation("TEXTOS/TEXTO_85");
  const std::string day = Localization::GetTermTranslation("TEXTOS/TEXTO_86");
  // The step counts from zero: at 2, days 0 and 1 are complete and the third is today; at 6 the
  // last day is current, the one case where a today label could wrongly replace "7+".
  for (int step : {2, 6}) {
    GameData::SaveDailyMissionReward(step);
    callbacks->OnClickOpenMission();
    Frames(1);
    callbacks->OnClickOpenMissionDaily();
    ASSERT_TRUE(gui->IsPanelMissionDaily());
    EXPECT_EQ(gui->dayDM[2]->text, step == 2 ? today : day + " 3:");
    EXPECT_EQ(gui->dayDM[6]->text, day + " 7+");  // never the today form
    EXPECT_EQ(gui->rewardDM[6]->text, Localization::GetTermTranslation("TEXTOS/TEXTO_95"));
    EXPECT_EQ(gui->rewardDM[1]->text, "300");
    for (size_t i = 0; i < 7; ++i) {
      EXPECT_EQ(Active(gui->completeDM[i]), static_cast<int>(i) < step) << i;
      EXPECT_EQ(Active(gui->currentDM[i]), static_cast<int>(i) == step) << i;
    }
    // On the second pass this also proves that opening the tab hides the rewards again, since the
    // first pass left them showing.
    EXPECT_FALSE(Active(gui->rewardDM1));
    Frames(24);  // 0.4 s
    EXPECT_FALSE(Active(gui->rewardDM2));
    // 36 frames since the check above make 0.6 s, just past the half second.
    Frames(12);
    EXPECT_TRUE(Active(gui->rewardDM1));
    EXPECT_TRUE(Active(gui->rewardDM2));
  }
}

TEST_F(MissionScreensTest, CollectRowsWithNoCurrentMissionAndAfterAFailedWeek) {
  auto* weekly = engine::GameObject::Create("Weekly")->AddComponent<CollectMission>();
  weekly->missions = {{10, {CollectMission::RewardType::Coin, 1000}},
                      {20, {CollectMission::RewardType::Impulse, 2}},
                      {30, {CollectMission::RewardType::Bill, 5}}};
  Frames(1);
  callbacks->OnClickOpenMission();
  Frames(1);
  callbacks->OnClickOpenMissionCollect();
  // The field is changed by hand with the panel already open, so the rows need an explicit
  // refresh. At -1 no row is current, and all three show zero progress, a gray arrow and their
  // reward.
  weekly->currentMission = -1;
  gui->UpdateCollectMission();
  const int goals[] = {10, 20, 30};
  const char* rewards[] = {"X1000", "X2", "X5"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(gui->amountCL[k]->text, "0/" + std::to_string(goals[k])) << k;
    EXPECT_EQ(gui->arrowCL[k]->GetComponent<engine::Sprite>()->spriteName, gui->arrowCLgray) << k;
    EXPECT_EQ(gui->amountRewardCL[k]->text, rewards[k]) << k;
    EXPECT_TRUE(Active(gui->rewardCL_3D[k])) << k;
    EXPECT_FALSE(Active(gui->doneCL[k]) || Active(gui->completeCL[k]) || Active(gui->incompleteCL[k])) << k;
  }
  // The third week: the first collection was finished, the second ran out.
  GameData::SaveCollectMissionSucceed(0, true);
  // Also zero-based: row 2 is current and rows 0 and 1 lie behind it. Row 1 has no success flag,
  // which makes it incomplete.
  weekly->currentMission = 2;
  weekly->currentAmount = 7;
  gui->UpdateCollectMission();
  EXPECT_TRUE(Active(gui->completeCL[0]));
  EXPECT_TRUE(Active(gui->incompleteCL[1]));
  EXPECT_FALSE(Active(gui->completeCL[1]));
  EXPECT_EQ(gui->amountCL[1]->text, "0/20");
  // The earlier refresh wrote "X2" here, so the failed row has to clear its text and hide its 3D
  // reward, not merely skip drawing them.
  EXPECT_EQ(gui->amountRewardCL[1]->text, "");
  EXPECT_FALSE(Active(gui->rewardCL_3D[1]));
  EXPECT_EQ(gui->amountCL[2]->text, "7/30");
  EXPECT_EQ(gui->arrowCL[2]->GetComponent<engine::Sprite>()->spriteName, gui->arrowCLgreen);
  // The row's 3D reward is the kind it pays.
  EXPECT_TRUE(gui->rewardCL_3D[2]->transform()->Find("Bill")->gameObject()->activeSelf());
  EXPECT_FALSE(gui->rewardCL_3D[2]->transform()->Find("Coin")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game::testing
