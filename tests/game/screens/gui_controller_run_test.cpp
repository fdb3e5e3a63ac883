#include <vector>

#include "engine/ui/label.h"
#include "game/core/translations_manager.h"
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
  };
  const std::string free = Localization::GetTermTranslation("TEXTOS/TEXTO_102");
  const std::vector<Case> cases = {
      {false, 0, free, false, 0.25f, 0.75f},
      {true, 0, "1", true, 0.01f, 0.5f},
      {true, 1, "2", false, 0.25f, 0.75f},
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
    gui->SaveMeUpdate(director->saveMeTime / 2);
    EXPECT_FLOAT_EQ(gui->saveMeCountDown->fillAmount, 0.5f);
    gui->SaveMeOff();
    EXPECT_EQ(gui->GetActivePanelName(), "Gameplay");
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
