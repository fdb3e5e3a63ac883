#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_time_stats.h"
#include "engine/platform/clock.h"

namespace {

bool Parse(std::vector<std::string> args, AppOptions* out, std::string* error) {
  args.insert(args.begin(), "getaway");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

// Run lengths are bounded: a week of simulated time at most, however it is written.
TEST(AppOptions, RunLengthsAreBounded) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{"--frames", std::to_string(kMaxRunFrames)}, true},
      {{"--frames", std::to_string(kMaxRunFrames + 1)}, false},
      {{"--frames", "100000000000"}, false},
      {{"--frames", "99999999999999999999999"}, false},
      {{"--seconds", "604800"}, true},
      {{"--seconds", "604800.5"}, false},
      {{"--seconds", "1e308"}, false},
      {{"--seconds", "inf"}, false},
      {{"--seconds", "nan"}, false},
      {{"--seconds", "-1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    AppOptions options;
    std::string error;
    EXPECT_EQ(Parse(c.args, &options, &error), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find(c.args[0]), std::string::npos) << error;
    }
  }
}

// --clock takes a UTC time or one with an offset, which becomes the local zone; anything else is
// refused with the flag named.
TEST(AppOptions, ClockStartIsAnIsoTimeWithItsZone) {
  const int64_t hour = engine::Clock::TicksPerHour;
  const int64_t at0250 = engine::Clock::TicksFromDate(2027, 1, 4, 2, 50, 0);
  struct Case {
    std::string text;
    bool ok;
    int64_t utc, zone;
  } cases[] = {
      {"2027-01-04T02:50:00Z", true, at0250, 0},
      {"2027-01-04T03:50:00+01:00", true, at0250, hour},
      {"2027-01-03T21:20:00-05:30", true, at0250, -5 * hour - 30 * engine::Clock::TicksPerMinute},
      {"2027-01-04T02:50:00", false, 0, 0},
      {"2027-02-30T02:50:00Z", false, 0, 0},
      {"2027-01-04T24:00:00Z", false, 0, 0},
      {"2027-01-04 02:50:00Z", false, 0, 0},
      {"tomorrow", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AppOptions options;
    std::string error;
    ASSERT_EQ(Parse({"--clock", c.text}, &options, &error), c.ok) << error;
    if (!c.ok) {
      EXPECT_NE(error.find("--clock"), std::string::npos) << error;
      continue;
    }
    EXPECT_TRUE(options.clockGiven);
    EXPECT_EQ(options.clockStartUtcTicks, c.utc);
    EXPECT_EQ(options.clockZoneTicks, c.zone);
  }
}

// The frame-time figures of a run of any length fit a fixed structure and read back within a
// bucket's width of the exact percentiles.
TEST(FrameTimeStats, PercentilesOfAKnownSpread) {
  FrameTimeStats stats;
  EXPECT_EQ(stats.Percentile(0.5), 0.0);
  // 1000 frames of 1..1000 ms, added out of order.
  for (int i = 0; i < 1000; ++i) stats.Add(static_cast<double>((i * 7919) % 1000 + 1));
  EXPECT_EQ(stats.Count(), 1000);
  EXPECT_NEAR(stats.Percentile(0.50), 501.0, 501.0 * 0.025);
  EXPECT_NEAR(stats.Percentile(0.99), 990.0, 990.0 * 0.025);
  EXPECT_EQ(stats.MaxMs(), 1000.0);
  EXPECT_LE(stats.Percentile(1.0), 1000.0);
  // Out-of-range and odd times land in the end buckets instead of growing anything.
  stats.Add(0.0);
  stats.Add(-3.0);
  stats.Add(1e12);
  EXPECT_EQ(stats.Count(), 1003);
  EXPECT_EQ(stats.MaxMs(), 1e12);
  static_assert(sizeof(FrameTimeStats) < 16 * 1024, "the figures must stay small and fixed");
}

}  // namespace
