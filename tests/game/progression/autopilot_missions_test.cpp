// The real program, headless, for an hour of play: the autopilot climbs the first mission groups
// of the shipped list, and what it reports matches the flags it stored.
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/preference_store.h"
#include "tests/game/headless_program.h"

namespace game::testing {
namespace {

TEST(GetawayBinary, AutopilotHourClimbsTheMissionGroups) {
  HeadlessProgram program("getaway-missions");
  nlohmann::json summary = program.Run("--autopilot --seconds 3600 --seed 3");
  ASSERT_TRUE(summary.is_object());
  const auto& runs = summary["runs"];
  ASSERT_GE(runs.size(), 5u);

  int group = 0;
  for (const auto& r : runs) {
    int g = r["mission_group"].get<int>();
    EXPECT_GE(g, group) << "a mission group went back";
    group = g;
  }
  // The first groups ask only for what any steady driver does: score, coins, ramps, a bill, a revive.
  EXPECT_GE(group, 3);
  const int multiplier = summary["score_multiplier"].get<int>();
  EXPECT_GE(multiplier, group + 1);

  // The groups are rebuilt from the stored flags at the next start; every finished one is on disk.
  engine::PreferenceStore stored;
  ASSERT_TRUE(stored.Open(program.PrefsFile()));
  for (int i = 0; i < 3 * (multiplier - 1); ++i) EXPECT_EQ(stored.GetInt("Mission" + std::to_string(i), 0), 1) << i;
}

}  // namespace
}  // namespace game::testing
