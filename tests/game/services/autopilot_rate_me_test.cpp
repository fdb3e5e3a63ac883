// The real program, headless, past the rating prompt's first day: the daily reward paid at the
// end of the first run is a rewarding event, the prompt opens on the calm score screen, and the
// autopilot declines it like a person and plays on.
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "engine/prefs/preference_store.h"
#include "game/services/rate_me_panel.h"
#include "tests/game/headless_program.h"
#include "tests/game/stored_daily_mission.h"

namespace game::testing {
namespace {

using engine::Clock;

TEST(GetawayBinary, AutopilotDeclinesTheRatingPromptAndPlaysOn) {
  HeadlessProgram program("getaway-rate-me");
  const int64_t clock = Clock::TicksFromDate(2027, 1, 4, 2, 50);
  {
    engine::PreferenceStore stored;
    ASSERT_TRUE(stored.Open(program.PrefsFile()));
    stored.SetString("RateMeFirstPlayDate", RateMePanel::DateText(clock - 3 * Clock::TicksPerDay));
    StoreFinishedDailyMission(stored);
    ASSERT_TRUE(stored.Save());
  }
  nlohmann::json summary = program.Run("--autopilot --seconds 600 --seed 7 --clock 2027-01-04T02:50:00Z");
  ASSERT_TRUE(summary.is_object());
  int declined = 0;
  for (const auto& e : summary["analytics_events"])
    if (e.value("category", "") == "PopUpRating") {
      EXPECT_EQ(e.value("action", ""), "No_No");
      EXPECT_EQ(e.value("label", "").rfind("MagicBox_1_", 0), 0u) << e.dump();
      ++declined;
    }
  EXPECT_EQ(declined, 1);
  EXPECT_GE(summary["runs"].size(), 3u);  // it went on playing

  engine::PreferenceStore after;
  ASSERT_TRUE(after.Open(program.PrefsFile()));
  EXPECT_EQ(after.GetInt("RateMePosponed"), 1);
  EXPECT_EQ(after.GetInt("RateMeNumberTimesPopUpShown"), 1);
}

}  // namespace
}  // namespace game::testing
