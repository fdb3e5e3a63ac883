#include <vector>

#include "engine/ui/label.h"
#include "game/core/translations_manager.h"
#include "game/services/admob_ads_manager.h"
#include "game/progression/daily_mission.h"
#include "sdk/ads.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

class RunDisplayTest : public ScreensFixture {
 protected:
  void StartRun() {
    director->StartPlaying();
    gui->StartPlaying();
    Frames(2);
  }
  // A wrecked car with the offer open, as the wreck routine leaves it.
  void OpenOffer(bool usedBefore, int revivesThisRun) {
    StartRun();
    GameData::SaveUsedSaveMe(usedBefore);
    director->saveMeUsed = usedBefore;
    attr->saveMeCount = revivesThisRun;
    attr->life = 0;
    gui->SaveMeOn(director->saveMeTime);
    director->SetWaitTimeSaveMe();
  }
  // The ads manager with a rewarded video loaded; a shown video lasts `videoSeconds`.
  AdmobAdsManager* AdsWithVideo(float videoSeconds) {
    sdk::Ads::SetVideoSeconds(videoSeconds);
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    for (int i = 0; i < 10 && !ads->IsRewardedReady(); ++i) Frames(1);
    EXPECT_TRUE(ads->IsRewardedReady());
    return ads;
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    sdk::Ads::Reset();
  }
};

TEST_F(RunDisplayTest, HudShowsTheRunTruncated) {
  StartRun();
  EXPECT_EQ(gui->GetActivePanelName(), "Gameplay");
  attr->distance = 12.9f;
  attr->coin = 7;
  attr->bill = 2;
  Frames(1);
  EXPECT_EQ(gui->score->text, "12");
  EXPECT_EQ(gui->coins->text, "7");
  EXPECT_EQ(gui->bills->text, "2");
}

// The price, the video button and where the pay button sits, by the revives used so far.
TEST_F(RunDisplayTest, SaveMeOfferByRevivesUsed) {
  struct Case {
    bool usedBefore;
    int revivesThisRun;
    std::string price;
    bool video;
    float frameLeft, frameRight;
    bool payable;  // 7 bills in all
  };
  const std::string free = Localization::GetTermTranslation("TEXTOS/TEXTO_102");
  const std::vector<Case> cases = {
      {false, 0, free, false, 0.25f, 0.75f, true},
      {true, 0, "1", true, 0.01f, 0.5f, true},
      {true, 1, "2", false, 0.25f, 0.75f, true},
      {true, 7, "8", false, 0.25f, 0.75f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    StartRun();
    GameData::SaveUsedSaveMe(c.usedBefore);
    director->saveMeUsed = c.usedBefore;
    attr->saveMeCount = c.revivesThisRun;
    GameData::SaveBill(3);
    attr->bill = 4;
    gui->SaveMeOn(director->saveMeTime);
    EXPECT_EQ(gui->GetActivePanelName(), "SaveMe");
    EXPECT_EQ(gui->saveMeCostBills->text, c.price);
    EXPECT_EQ(gui->saveMeTotalBills->text, "7");
    EXPECT_EQ(gui->saveMeVideo->activeSelf(), c.video);
    EXPECT_FLOAT_EQ(gui->saveMeBucksButtons->leftAnchor.relative, c.frameLeft);
    EXPECT_FLOAT_EQ(gui->saveMeBucksButtons->rightAnchor.relative, c.frameRight);
    // Too few bills grey the pay button; the free price stands in place of the bill icon.
    EXPECT_EQ(gui->saveMePayButton->isEnabled(), c.payable);
    EXPECT_EQ(gui->saveMePayButton->transform()->Find("Icon")->gameObject()->activeSelf(), c.price != free);
    gui->SaveMeUpdate(director->saveMeTime / 2);
    EXPECT_FLOAT_EQ(gui->saveMeCountDown->fillAmount, 0.5f);
    gui->SaveMeOff();
    EXPECT_EQ(gui->GetActivePanelName(), "Gameplay");
    director->EndPlaying();
  }
}

// Paying a revive takes the stored bills first, then the run's; too few leaves the offer open.
TEST_F(RunDisplayTest, RevivePaymentTable) {
  struct Case {
    int stored, run, cost;
    bool revived;
    int storedAfter, runAfter;
  };
  const std::vector<Case> cases = {
      {3, 4, 5, true, 0, 2},
      {6, 4, 5, true, 1, 4},
      {5, 0, 5, true, 0, 0},
      {1, 1, 5, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + "," + std::to_string(c.run));
    OpenOffer(true, c.cost - 1);
    ASSERT_EQ(director->GetSaveMeCost(), c.cost);
    GameData::SaveBill(c.stored);
    attr->bill = c.run;
    EXPECT_EQ(callbacks->OnClickGPSaveMe(), c.revived);
    EXPECT_EQ(GameData::LoadBill(), c.storedAfter);
    EXPECT_EQ(attr->bill, c.runAfter);
    EXPECT_EQ(gui->IsPanelSaveMe(), !c.revived);
    // A paid revive ends the offer for good, as a video revive does.
    if (c.revived) {
      EXPECT_EQ(director->GetWaitTimeSaveMe(), 0.0f);
    }
    director->EndPlaying();
  }
}

// The video revive halts the offer only while a video shows, whatever becomes of the video.
TEST_F(RunDisplayTest, SaveMeVideoHaltsTheOfferOnlyWhileItShows) {
  // No video ready: the press changes nothing and the countdown runs on.
  sdk::Ads::SetBehaviour(sdk::AdFormat::Rewarded, sdk::AdBehaviour::FailToLoad);
  AdmobAdsManager::Instance();
  OpenOffer(true, 0);
  float deadline = director->GetWaitTimeSaveMe();
  callbacks->OnClickGPSaveMeVideo();
  EXPECT_FALSE(director->pauseSaveMe);
  Frames(30);
  EXPECT_FLOAT_EQ(director->GetWaitTimeSaveMe(), deadline);
  director->EndPlaying();
  engine::Destroy(AdmobAdsManager::Instance()->gameObject());
  Frames(1);
  sdk::Ads::Reset();

  // A video closed before its end: the countdown halts while it shows, then runs on, unpaid.
  AdmobAdsManager* ads = AdsWithVideo(5.0f);
  OpenOffer(true, 0);
  deadline = director->GetWaitTimeSaveMe();
  callbacks->OnClickGPSaveMeVideo();
  EXPECT_TRUE(ads->IsShowingRewardedVideo());
  EXPECT_TRUE(director->pauseSaveMe);
  Frames(30);
  EXPECT_TRUE(sdk::Ads::IsShowing());
  EXPECT_GT(director->GetWaitTimeSaveMe(), deadline + 0.4f);
  sdk::Ads::CloseShowing();
  Frames(2);
  EXPECT_FALSE(director->pauseSaveMe);
  EXPECT_TRUE(gui->IsPanelSaveMe());
  EXPECT_LE(attr->life, 0);

  // A watched video (a later one: the ad reloads after a close) revives and ends the offer.
  for (int i = 0; i < 10 && !ads->IsRewardedReady(); ++i) Frames(1);
  ASSERT_TRUE(ads->IsRewardedReady());
  sdk::Ads::SetVideoSeconds(0.5f);
  callbacks->OnClickGPSaveMeVideo();
  Frames(45);
  EXPECT_FALSE(sdk::Ads::IsShowing());
  EXPECT_FALSE(gui->IsPanelSaveMe());
  EXPECT_GT(attr->life, 0);
  EXPECT_EQ(director->GetWaitTimeSaveMe(), 0.0f);
  director->EndPlaying();

  // A reward that arrives once the offer has ended (the run is over) revives nothing.
  OpenOffer(true, 0);
  director->ResetSaveMe();
  gui->SaveMeOff();
  callbacks->OnGPSaveMeVideoComplete();
  Frames(2);
  EXPECT_LE(attr->life, 0);
}

// Three bonuses within 0.2 s: the first is cut short, the second is never shown, the third
// follows with its full second.
TEST_F(RunDisplayTest, ThreeFloatingTextsWithinAFifthOfASecond) {
  StartRun();
  gui->TextAdd("RAMP\n+50", false);
  Frames(3);
  gui->TextAdd("FALL\n+100", false);
  Frames(3);
  gui->TextAdd("OBSTACLE\n+50", false);
  float asked = engine::Time::time;
  std::vector<std::string> seen;
  float thirdShownAt = -1, thirdGoneAt = -1;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    bool shown = gui->textAdd->gameObject()->activeSelf() && !gui->textAdd->text.empty();
    if (shown && (seen.empty() || seen.back() != gui->textAdd->text)) seen.push_back(gui->textAdd->text);
    if (shown && gui->textAdd->text == "OBSTACLE\n+50" && thirdShownAt < 0) thirdShownAt = engine::Time::time;
    if (thirdShownAt > 0 && !shown && thirdGoneAt < 0) thirdGoneAt = engine::Time::time;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"RAMP\n+50", "OBSTACLE\n+50"}));
  EXPECT_NEAR(thirdShownAt - asked, 0.2f, 0.06f);
  EXPECT_NEAR(thirdGoneAt - thirdShownAt, 1.0f, 0.06f);
}

TEST_F(RunDisplayTest, MultiplierLabelIsWhiteAgainWhenTheX2Ends) {
  StartRun();
  gui->x2score->color = {1, 0.92156863f, 0.015686275f, 1};  // left yellow by the flash
  gui->EndScoreX2();
  EXPECT_EQ(gui->x2score->text, "X1");
  EXPECT_EQ(gui->x2score->color, glm::vec4(1));
}

// A corrupt store gives indices out of range: the pause screen still opens and shows a reward.
TEST_F(RunDisplayTest, PauseScreenSurvivesACorruptDailyRewardIndex) {
  auto* daily = engine::GameObject::Create("DailyMission")->AddComponent<DailyMission>();
  daily->rewards.assign(7, {DailyMission::RewardType::Coin, 100});
  for (int stored : {-3, 99}) {
    StartRun();
    GameData::SaveDailyMissionReward(stored);
    callbacks->OnClickGPPause();
    Frames(40);  // the reward shows 0.5 s after the pause
    EXPECT_TRUE(gui->IsPanelPause());
    EXPECT_EQ(gui->amountDMpause->text, stored < 0 ? "100" : "");
    callbacks->OnClickGPResume();
    director->EndPlaying();
  }
}

TEST_F(RunDisplayTest, PauseAndResumeCountDown) {
  StartRun();
  callbacks->OnClickGPPause();
  EXPECT_EQ(gui->GetActivePanelName(), "Pause");
  EXPECT_TRUE(attr->pause);
  callbacks->OnClickGPResume();
  EXPECT_EQ(gui->GetActivePanelName(), "Gameplay");
  EXPECT_TRUE(gui->IsCountDownEnabled());
  Frames(60 * 3 + 30);  // 3.5 s: still counting (the run continues 0.8 s after the 3)
  EXPECT_TRUE(attr->pause);
  callbacks->OnClickGPPause();  // a pause during the countdown cancels it
  EXPECT_FALSE(gui->IsResuming());
  callbacks->OnClickGPResume();
  Frames(60 * 3 + 30);
  EXPECT_TRUE(attr->pause);
  Frames(30);
  EXPECT_FALSE(attr->pause);
  EXPECT_FALSE(gui->IsResuming());
}

}  // namespace
}  // namespace game::testing
