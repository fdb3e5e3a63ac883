/*
 * Checks the analytics path from cleaned keys and values, through an ordered event, to what the
 * SDK double records. The first two tests call pure code, while the fixture tests drive a
 * controller on an engine object frame by frame. The manager becomes usable some frames after the
 * controller's first one, so the number of frames run before a call decides whether its event is
 * sent. World, main-thread queue and SDK state are global, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/analytics_controller.h"
#include "game/services/analytics_firebase_analytics.h"
#include "game/services/analytics_manager_vxa.h"
#include "sdk/analytics.h"
#include "sdk/main_thread.h"

namespace game::Vellox {
namespace {

// Prefixes are stripped repeatedly and before the cut to 40 characters: "ga_" plus forty k's keeps
// all forty, where cutting first would leave 37. A prefix needs its underscore, so "googleplay"
// stays whole. Dots and "!" vanish, while a space becomes an underscore.
TEST(AnalyticsCleaningTest, KeysAndValuesFollowTheSdkRules) {
  struct Case {
    std::string in;
    std::string key;
  };
  const std::string forty(40, 'k');
  const Case keys[] = {
      {"z_crosspromotion_com.example.game", "z_crosspromotion_comexamplegame"},
      {forty, forty},
      {forty + "abcde", forty},
      {"ga_ga_level", "level"},
      {"my key!", "my_key"},
      {"googleplay", "googleplay"},
      {"google_firebase_ga_x", "x"},
      {"firebase_google_ga_firebase_y", "y"},
      {"ga_" + forty, forty},
  };
  for (const Case& c : keys) EXPECT_EQ(AnalyticsFirebaseAnalytics::CleanKey(c.in), c.key) << c.in;
  EXPECT_EQ(AnalyticsFirebaseAnalytics::CleanValue(std::string(120, 'v')), std::string(100, 'v'));
  EXPECT_EQ(AnalyticsFirebaseAnalytics::CleanValue(std::string(60, 'v')), std::string(60, 'v'));
  EXPECT_EQ(AnalyticsFirebaseAnalytics::CleanValue("two words"), "two_words");
}

TEST(AnalyticsEventTest, ParametersKeepTheirOrderAndRefuseADuplicate) {
  VXACustomEvent e("e");
  e.AddParameter("b", int64_t{2});
  e.AddParameter("a", true);
  // The refused duplicate must leave the event as it was, hence the size of two checked next.
  EXPECT_THROW(e.AddParameter("b", std::string("again")), std::invalid_argument);
  ASSERT_EQ(e.GetEventParameters().size(), 2u);
  EXPECT_EQ(e.GetEventParameters()[0].first, "b");
  EXPECT_EQ(VXACustomEvent::Text(e.GetEventParameters()[1].second), "True");
}

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    sdk::MainThread::Clear();
    sdk::MainThread::Install();
    sdk::Analytics::Reset();
    // The listener captures this, so TearDown has to remove it before the fixture is destroyed.
    token = engine::Log::AddListener([this](engine::LogLevel level, const std::string& t) {
      if (level == engine::LogLevel::Error) errors.push_back(t);
    });
    engine::Log::SetStderrMuted(true);
  }
  void TearDown() override {
    engine::Log::SetStderrMuted(false);
    engine::Log::RemoveListener(token);
    engine::World::Get().Reset();
    sdk::MainThread::Clear();
    sdk::Analytics::Reset();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(1.0f / 60);
  }
  AnalyticsController* MakeController() {
    return engine::GameObject::Create("AnalyticsController")->AddComponent<AnalyticsController>();
  }
  int token = 0;
  std::vector<std::string> errors;
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheSdkIsReadyAreDroppedThenSentCleaned) {
  AnalyticsController* controller = MakeController();
  Frames(1);  // the controller's first frame sets the manager up; the check answers later
  controller->CrossPromotionEvent("com.example.early");
  EXPECT_EQ(sdk::Analytics::EventCount(), 0);
  Frames(2);
  EXPECT_TRUE(sdk::Analytics::CrashReportingFatal());
  controller->CrossPromotionEvent("com.example.game");
  // A count of one also shows that the early event was dropped and not queued for later.
  ASSERT_EQ(sdk::Analytics::EventCount(), 1);
  const sdk::AnalyticsEvent& e = sdk::Analytics::Events().back();
  EXPECT_EQ(e.name, "crosspromotion");
  ASSERT_EQ(e.parameters.size(), 1u);
  EXPECT_EQ(e.parameters[0].name, "z_crosspromotion_comexamplegame");
  EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "1");

  AnalyticsManagerVXA::Instance()->UpdateProgress("city", VelloxProgressState::COMPLETE, 1500, 3);
  const sdk::AnalyticsEvent& p = sdk::Analytics::Events().back();
  EXPECT_EQ(p.name, "updateProgress");
  ASSERT_EQ(p.parameters.size(), 4u);
  EXPECT_EQ(std::get<std::string>(p.parameters[0].value), "Complete");
  EXPECT_EQ(std::get<int64_t>(p.parameters[3].value), 3);
}

TEST_F(AnalyticsManagerTest, AnUnavailableSdkDropsEverythingAndAFailingOneReachesTheCaller) {
  // Set before the controller exists, because its first frame starts the dependency check.
  sdk::Analytics::SetDependencyStatus("missing");
  AnalyticsController* controller = MakeController();
  Frames(3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("missing"), std::string::npos);
  controller->PlayerVideoAdsEvent(1, 2, 3);
  Frames(3);
  controller->PlayerVideoAdsEvent(1, 2, 3);
  EXPECT_EQ(sdk::Analytics::EventCount(), 0);

  // The second half starts over with a working SDK. The old controller belonged to the world being
  // reset, so the pointer is replaced before it is used again.
  engine::World::Get().Reset();
  sdk::MainThread::Install();
  sdk::Analytics::Reset();
  controller = MakeController();
  Frames(3);
  // Switched on only after setup, so that the failure comes from the event call itself. The caller
  // gets the exception and the log gets an error as well.
  sdk::Analytics::SetThrowOnLog(true);
  EXPECT_THROW(controller->CrossPromotionEvent("x"), std::runtime_error);
  EXPECT_EQ(errors.back(), " Failed at sending custom event, check params function ");
}

}  // namespace
}  // namespace game::Vellox
