#include "game/services/rate_me_panel.h"

#include "engine/platform/clock.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "tests/game/screens/opener_fixture.h"

namespace game::testing {
namespace {

using engine::Clock;
using State = RateMePanel::RateMeState;

constexpr int64_t kSecond = Clock::TicksPerSecond;
const int64_t kInstall = Clock::TicksFromDate(2027, 1, 4, 2, 50, 0);

// The rate-me prompt over the real screens, on a clock the test moves. Build() is an
// application start over what is stored.
class RateMeTest : public OpenerFixture {
 protected:
  void SetUp() override {
    now = kInstall;
    Clock::SetSource([this] { return now; }, [] { return int64_t{0}; });
    OpenerFixture::SetUp();
  }
  void TearDown() override {
    OpenerFixture::TearDown();
    Clock::ResetSource();
  }
  RateMePanel* Panel() const { return RateMePanel::instance; }
  State StateNow() const { return Panel()->_currentState; }
  bool PromptShown() const { return gui->IsPanelRateMe(); }
  // Time passes on the home screen: the clock jumps, then a few frames run.
  void Wait(int64_t seconds) {
    now += seconds * kSecond;
    Frames(2);
  }
  // A safe opened on the home screen, then the player sits calmly for half a second.
  void OpenSafeAndSitCalmly() {
    gui->OnPlayerOpenedBox.Raise();
    Frames(30);
  }
  void Press(const engine::Ref<engine::GameObject>& card, const char* button) {
    card->transform()->Find(button)->gameObject()->GetComponent<engine::Button>()->Click();
    Frames(1);
  }
  // A store where the first start was `ago` seconds back (the first day over when >= 86400).
  void InstalledSecondsAgo(int64_t ago) {
    engine::PreferenceStore::Main().SetString("RateMeFirstPlayDate", RateMePanel::DateText(now - ago * kSecond));
    Build();
    Frames(2);
  }
  static std::string Stored(const char* key) { return engine::PreferenceStore::Main().GetString(key); }
  static int StoredInt(const char* key) { return engine::PreferenceStore::Main().GetInt(key); }

  int64_t now = 0;
};

TEST_F(RateMeTest, FirstStartCountsOneAndTheSecondStartWaitsForAHighEnoughScore) {
  Frames(2);
  EXPECT_EQ(StateNow(), State::FIRSTDAY);
  EXPECT_EQ(Panel()->_currentNumSessionsFirstDay, 1);
  EXPECT_EQ(Stored("RateMeFirstPlayDate"), "2027-01-04T02:50:00Z");  // ISO-8601, whatever the locale
  EXPECT_EQ(StoredInt("RateNumSessions"), 1);
  Wait(600);
  OpenSafeAndSitCalmly();
  EXPECT_EQ(StateNow(), State::FIRSTDAY);  // the first start never prompts
  EXPECT_FALSE(PromptShown());

  now += 3600 * kSecond;
  Build();  // the second start, an hour later
  EXPECT_EQ(Panel()->_currentNumSessionsFirstDay, 2);
  Wait(239);
  EXPECT_EQ(StateNow(), State::FIRSTDAY);
  Wait(1);
  EXPECT_EQ(StateNow(), State::PREPARESHOWING);

  struct Case {
    int highScore;
    bool prompts;
  };
  for (const Case c : {Case{12000, false}, Case{15000, true}}) {
    SCOPED_TRACE(c.highScore);
    GameData::SaveHighScore(c.highScore);
    GameData::OnNewHighScoreAchieved.Raise();
    Frames(30);
    EXPECT_EQ(PromptShown(), c.prompts);
  }
  EXPECT_EQ(Panel()->_analyticsLabel, "NewHighScore");
  EXPECT_EQ(StoredInt("RateMeNumberTimesPopUpShown"), 1);
}

TEST_F(RateMeTest, ATriggerUnderTheNewsPanelWaitsForACalmHomeScreen) {
  InstalledSecondsAgo(3 * 86400);
  ASSERT_EQ(StateNow(), State::PREPARESHOWING);
  Show(gui->panelNews);
  OpenSafeAndSitCalmly();
  Frames(60);
  EXPECT_FALSE(PromptShown());
  gui->ClosePanelNews();
  Frames(10);
  EXPECT_FALSE(PromptShown());  // calm must last more than 0.3 s
  Frames(15);
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(StateNow(), State::SHOWING);
}

// "No" then "No thanks" postpones for 172800 s, across a restart; "Yes" then "Rate now" opens
// the store page and ends the prompt for good.
TEST_F(RateMeTest, AnswersPostponeOrEndThePrompt) {
  struct Case {
    const char* first;
    const char* second;
    bool rated;
    const char* action;
  };
  const Case cases[] = {{"NoButton", "NoButton", false, "No_No"}, {"YesButton", "YesButton", true, "Yes_Yes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    engine::PreferenceStore::Main().DeleteAll();
    GameData::SaveTutorial(false);
    opened.clear();
    InstalledSecondsAgo(2 * 86400);
    OpenSafeAndSitCalmly();
    ASSERT_TRUE(PromptShown());
    Press(Panel()->MainPanel, c.first);
    Press(c.rated ? Panel()->RatingPanel : Panel()->FeedbackPanel, c.second);
    Frames(40);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Events("PopUpRating", c.action, "MagicBox_1_0"), 1);
    EXPECT_EQ(StoredInt("RateMeCompleted"), c.rated ? 1 : 0);
    EXPECT_EQ(StoredInt("RateMePosponed"), c.rated ? 0 : 1);
    if (c.rated) EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.getawayrun"});

    Build();  // a later start
    Wait(172799);
    OpenSafeAndSitCalmly();
    EXPECT_FALSE(PromptShown());
    Wait(1);
    OpenSafeAndSitCalmly();
    EXPECT_EQ(PromptShown(), !c.rated);
    EXPECT_EQ(StateNow(), c.rated ? State::COMPLETED : State::SHOWING);
  }
}

TEST_F(RateMeTest, TheReportLabelNamesTheTriggerTheShowingAndTheHourSinceInstall) {
  engine::PreferenceStore::Main().SetInt("RateMeNumberTimesPopUpShown", 2);
  InstalledSecondsAgo(26 * 3600);
  OpenSafeAndSitCalmly();
  ASSERT_TRUE(PromptShown());
  Press(Panel()->MainPanel, "YesButton");
  Press(Panel()->RatingPanel, "NoButton");
  EXPECT_EQ(Events("PopUpRating", "Yes_No", "MagicBox_3_2"), 1);
}

// A stored date that does not read counts as the earliest date: the prompt is due at once.
TEST_F(RateMeTest, AnUnreadableDateMakesThePromptDue) {
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"RateMeFirstPlayDate", "04/01/2027 02:50:00"},  // a culture's format
      {"RateMeFirstPlayDate", "2027-13-01T00:00:00Z"},
      {"RateMeFirstPlayDate", "2027-01-04T02:50:00Zjunk"},
      {"RateMeLastShown", "lundi"},  // with a postponed prompt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::PreferenceStore::Main().DeleteAll();
    GameData::SaveTutorial(false);
    if (std::string(c.key) == "RateMeLastShown") {
      engine::PreferenceStore::Main().SetString("RateMeFirstPlayDate", RateMePanel::DateText(now));
      engine::PreferenceStore::Main().SetInt("RateMePosponed", 1);
    }
    engine::PreferenceStore::Main().SetString(c.key, c.text);
    Build();
    Frames(2);
    EXPECT_EQ(StateNow(), State::PREPARESHOWING);
    EXPECT_EQ(Stored(c.key), "0001-01-01T00:00:00Z");
  }
}

}  // namespace
}  // namespace game::testing
