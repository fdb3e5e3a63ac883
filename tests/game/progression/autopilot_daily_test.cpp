// The real program, headless, over a day boundary on a clock set from the command line. The
// stored daily mission was finished before the program last stopped but never paid: it is
// paid once, at the end of the first run, and a new mission starts at 03:00.
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "engine/prefs/preference_store.h"
#include "tests/game/headless_program.h"
#include "tests/game/stored_daily_mission.h"

namespace game::testing {
namespace {

using engine::Clock;

TEST(GetawayBinary, AutopilotOverThreeOClockPaysTheDailyRewardOnceAndStartsANewMission) {
  HeadlessProgram program("getaway-daily");
  {
    engine::PreferenceStore stored;
    ASSERT_TRUE(stored.Open(program.PrefsFile()));
    StoreFinishedDailyMission(stored);
    ASSERT_TRUE(stored.Save());
  }
  // Ten minutes before 03:00 and twenty after.
  nlohmann::json summary = program.Run("--autopilot --seconds 1800 --seed 7 --clock 2027-01-04T02:50:00Z");
  ASSERT_TRUE(summary.is_object());
  ASSERT_GE(summary["runs"].size(), 2u);
  const auto& daily = summary["daily_mission"];
  EXPECT_EQ(daily["rewards_paid"], 1);
  EXPECT_EQ(daily["missions_started"], 1);
  EXPECT_EQ(daily["reward_step"], 3);  // the paid mission was a perfect day

  engine::PreferenceStore after;
  ASSERT_TRUE(after.Open(program.PrefsFile()));
  EXPECT_EQ(after.GetString("DailyMissionTime"), std::to_string(Clock::TicksFromDate(2027, 1, 5, 3)));
  EXPECT_EQ(after.GetInt("DailyMissionReward", -1), 3);
  EXPECT_EQ(after.GetString("DailyMissionRewardDone"), "False");
}

}  // namespace
}  // namespace game::testing
