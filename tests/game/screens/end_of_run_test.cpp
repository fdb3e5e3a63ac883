// The end of a run over the real screens: the order of the pop-ups and rewards, the record on
// a tie, and the score screen's count-up and how leaving it stops the count.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/label.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "engine/platform/clock.h"
#include "game/progression/missions.h"
#include "sdk/system_services.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

class EndOfRunTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // Today's mission, open until the far future, paying 100 coins.
    GameData::SaveTimeDailyMission(engine::Clock::TicksFromDate(9000, 1, 1));
    daily = engine::GameObject::Create("DailyMission")->AddComponent<DailyMission>();
    daily->rewards = {{DailyMission::RewardType::Coin, 100}};
    Frames(1);
    Missions::missionGroup = Missions::missionGroupRace = 0;
  }
  void TearDown() override {
    Missions::missionGroup = Missions::missionGroupRace = 0;
    ScreensFixture::TearDown();
  }
  DailyMission* daily = nullptr;
  // A run that ended now: what the director does at game over, then the sequence.
  // `boxes` safes picked up and `groups` mission groups completed during the run.
  void EndRun(float score, int coins, int bills, int boxes = 0, int groups = 0) {
    director->StartPlaying();
    gui->StartPlaying();
    Frames(1);
    director->magicBoxCount = boxes;
    Missions::missionGroup += groups;
    attr->distance = score;
    attr->coin = coins;
    attr->bill = bills;
    attr->life = 0;
    attr->isPlaying = false;
    GameData::SaveRace();
    gui->EndRace();
  }
  void Tap() {
    engine::Input::FeedMouseButton(0, true, {640, 360});
    Frames(1);
    engine::Input::FeedMouseButton(0, false, {640, 360});
    Frames(1);
  }
  // Frames until the count has finished (or the guard runs out).
  void CountToTheEnd() {
    for (int i = 0; i < 300 && !gui->labelsUpdated; ++i) Frames(1);
  }
};

// A run that only equals the stored high score still shows the record, and counts one; a lower
// one goes straight to the score screen.
TEST_F(EndOfRunTest, RecordPopUpOnANewHighScoreAndOnATie) {
  struct Case {
    int storedHighScore;
    float score;
    bool record;
  };
  const std::vector<Case> cases = {{300, 321.7f, true}, {321, 321.7f, true}, {322, 321.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedHighScore);
    GameData::SaveHighScore(c.storedHighScore);
    int recordsBefore = GameData::RecordsDone();
    EndRun(c.score, 0, 0);
    EXPECT_EQ(gui->IsPanelInfoRecord(), c.record);
    EXPECT_EQ(GameData::RecordsDone(), recordsBefore + (c.record ? 1 : 0));
    if (c.record) {
      EXPECT_EQ(gui->recordLb->text, "321");
      Frames(30);
      EXPECT_TRUE(gui->IsPanelInfoRecord());  // it waits for a tap
      Tap();
      EXPECT_FALSE(gui->IsPanelInfoRecord());
    }
    Frames(2);
    EXPECT_TRUE(gui->IsPanelScore());
    // The score screen's mark shows the record once.
    engine::Transform* mark = gui->panelScore->transform()->Find("Card/NewRecord/Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->gameObject()->activeSelf(), c.record);
    EXPECT_FALSE(gui->ShowRecordLabel());
    callbacks->OnClickGPBack();
  }
}

// A safe and the daily reward: the daily reward opens only once the safe's panel has closed;
// the group pop-up follows and closes by itself; the score screen comes last.
TEST_F(EndOfRunTest, RewardsOneAfterTheOtherThenTheGroupPopUpThenTheScore) {
  GameData::SaveHighScore(1000);
  for (auto set : {&DailyMission::SetSymbolDone1, &DailyMission::SetSymbolDone2, &DailyMission::SetSymbolDone3,
                   &DailyMission::SetSymbolDone4})
    (daily->*set)(true);
  int opened = 0;
  auto token = gui->OnPlayerOpenedBox.Add([&opened] { ++opened; });
  const int dailyGiven = daily->rewardsPaid;
  EndRun(10, 0, 0, 1, 1);
  EXPECT_TRUE(gui->IsPanelReward());
  Frames(20);
  EXPECT_EQ(daily->rewardsPaid, dailyGiven);  // still the safe
  callbacks->OnClickCloseReward();  // opens the safe
  Frames(70);
  callbacks->OnClickCloseReward();  // the prize shows: closes
  EXPECT_EQ(opened, 1);
  Frames(1);
  EXPECT_EQ(daily->rewardsPaid, dailyGiven + 1);
  EXPECT_TRUE(gui->IsPanelReward());
  callbacks->OnClickCloseReward();
  EXPECT_EQ(opened, 2);
  Frames(2);
  EXPECT_TRUE(gui->IsPanelInfoMission());
  EXPECT_FALSE(gui->IsPanelScore());
  Frames(60 * 4);
  EXPECT_TRUE(gui->IsPanelInfoMission());  // it closes 4.5 s after it opened
  Frames(60 + 10);
  EXPECT_FALSE(gui->IsPanelInfoMission());
  EXPECT_TRUE(gui->IsPanelScore());
  gui->OnPlayerOpenedBox.Remove(token);
}

// Draws a safe of 500 coins (r on the coin row, t in the second tier).
class FiveHundredCoins : public engine::RandomSource {
 public:
  int RangeInt(int, int) override { return 40; }
  float RangeFloat(float, float) override { return 85.0f; }
  void Seed(uint64_t) override {}
};

// A safe picked up in the run is the player's the moment its panel opens; the panel shows the
// prize a second after the tap that opens the safe.
TEST_F(EndOfRunTest, SafePrizeIsGrantedAsThePanelOpensAndShownASecondAfterTheTap) {
  GameData::SaveHighScore(1000);
  engine::Random::SetSource(std::make_unique<FiveHundredCoins>());
  EndRun(10, 7, 0, 1);
  engine::Random::SetSource(nullptr);
  ASSERT_TRUE(gui->IsPanelReward());
  EXPECT_EQ(GameData::LoadCoin(), 507);
  Frames(120);  // no tap: the safe waits
  EXPECT_FALSE(gui->boxItemsGiven);
  callbacks->OnClickCloseReward();
  Frames(50);
  EXPECT_FALSE(gui->boxItemsGiven);
  Frames(20);
  EXPECT_TRUE(gui->boxItemsGiven);
  EXPECT_EQ(gui->textBoxItem->text, "500 Coins");
  callbacks->OnClickCloseReward();
  EXPECT_FALSE(gui->IsPanelReward());
  EXPECT_EQ(GameData::LoadCoin(), 507);  // closing grants nothing more
}

// The labels count up by a hundredth of each figure, rounded up, per frame, then settle on the
// exact figures and the stored balances.
TEST_F(EndOfRunTest, CountUpSteps) {
  GameData::SaveHighScore(99999);
  GameData::SaveCoin(1000);
  GameData::SaveBill(7);
  EndRun(1234.9f, 250, 1);
  ASSERT_TRUE(gui->IsPanelScore());
  EXPECT_EQ(gui->incScore, 13);
  EXPECT_EQ(gui->incCoin, 3);
  EXPECT_EQ(gui->incBill, 1);
  EXPECT_EQ(gui->prevTotalCoins, 1000);
  std::vector<std::string> coins, totals, scores;
  for (int i = 0; i < 4; ++i) {
    coins.push_back(gui->finalCoins->text);
    totals.push_back(gui->totalCoins.front()->text);
    scores.push_back(gui->finalScore->text);
    Frames(1);
  }
  EXPECT_EQ(coins, (std::vector<std::string>{"0", "3", "6", "9"}));
  EXPECT_EQ(totals, (std::vector<std::string>{"1000", "1003", "1006", "1009"}));
  EXPECT_EQ(scores, (std::vector<std::string>{"0", "13", "26", "39"}));
  CountToTheEnd();
  ASSERT_TRUE(gui->labelsUpdated);
  EXPECT_EQ(gui->finalScore->text, "1234");
  EXPECT_EQ(gui->finalCoins->text, "250");
  EXPECT_EQ(gui->finalBills->text, "1");
  EXPECT_EQ(gui->totalCoins.front()->text, "1250");
  EXPECT_EQ(gui->totalBills.front()->text, "8");
}

TEST_F(EndOfRunTest, AnEmptyRunStopsCountingAtOnce) {
  GameData::SaveHighScore(50);
  EndRun(0, 0, 0);
  ASSERT_TRUE(gui->IsPanelScore());
  EXPECT_TRUE(gui->labelsUpdated);  // in the very frame the screen opened
  EXPECT_EQ(gui->finalScore->text, "0");
}

// Back, Play or the shop during the count: the count stops where it is, the run is over.
TEST_F(EndOfRunTest, LeavingMidCountStopsAtOnce) {
  for (const char* leave : {"Back", "Play", "Shop"}) {
    SCOPED_TRACE(leave);
    GameData::SaveHighScore(99999);
    EndRun(5000, 400, 0);
    Frames(5);
    ASSERT_TRUE(gui->IsPanelScore());
    ASSERT_FALSE(gui->labelsUpdated);
    if (std::string(leave) == "Back") callbacks->OnClickGPBack();
    if (std::string(leave) == "Play") callbacks->OnClickPlay();
    if (std::string(leave) == "Shop") callbacks->OnClickOpenShop();
    EXPECT_FALSE(director->gameplay);
    std::string shown = gui->finalCoins->text;
    Frames(10);
    EXPECT_EQ(gui->finalCoins->text, shown);
    EXPECT_FALSE(gui->labelsUpdated);
    EXPECT_FALSE(engine::Routines::IsRunning(gui, "EndRace"));
    if (std::string(leave) == "Back") {
      EXPECT_TRUE(gui->IsPanelIni());
    }
    if (std::string(leave) == "Shop") {
      EXPECT_TRUE(gui->IsPanelShop());
    }
    director->EndPlaying();
  }
}

// Share: the caption, then the score truncated inside the two texts, the game name without blanks.
TEST_F(EndOfRunTest, ShareSendsTheRunsScoreWithTheGameName) {
  std::string shared;
  sdk::SystemHooks hooks;
  hooks.setClipboardText = [&shared](const std::string& text) {
    shared = text;
    return true;
  };
  sdk::SystemServices::SetHooks(hooks);
  GameData::SaveHighScore(99999);
  EndRun(321.7f, 0, 0);
  callbacks->OnClickGPShare();
  sdk::SystemServices::ResetHooks();
  EXPECT_EQ(shared, "Share your getaway\n\nI just scored 321 points in GetawayRun. Can you beat me?");
}

}  // namespace
}  // namespace game::testing
