/*
 * Checks the conversions between calendar fields, ticks and Unix seconds, first against fixed
 * values, then by sweeping through consecutive days, then with fields outside their normal range.
 * The conversions take their input as arguments; the last test instead replaces the time and
 * offset sources behind the current-time calls. Those sources are static state, so that test has
 * to put the real ones back.
 */
#include "engine/platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

// Ticks count from 0 at the start of year 1, ten million to the second: the 1970 and 2020 rows lie
// 1577836800 s apart and differ by 15778368000000000. Weekdays run from 0 for Sunday, so 1 January
// 1970, a Thursday, is 4.
struct DateCase {
  int year, month, day, hour, minute, second;
  int64_t ticks;
  int dayOfWeek;
};

// Expected ticks and weekdays computed independently of this code.
const DateCase kDates[] = {
    {1, 1, 1, 0, 0, 0, 0, 1},
    {1900, 3, 1, 6, 0, 0, 599317272000000000, 4},  // 1900 is no leap year
    {1970, 1, 1, 0, 0, 0, 621355968000000000, 4},
    {2000, 2, 29, 12, 34, 56, 630874244960000000, 2},
    {2020, 1, 1, 0, 0, 0, 637134336000000000, 3},
    {2024, 12, 31, 23, 59, 59, 638712863990000000, 2},
    {9999, 12, 31, 23, 59, 59, 3155378975990000000, 5},
};

TEST(Clock, DatesToTicksAndBack) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(Clock::TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks);
    // Sub-second ticks must not leak into the fields.
    CivilDate d = Clock::DateFromTicks(c.ticks + Clock::TicksPerSecond - 1);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    EXPECT_EQ(d.hour, c.hour);
    EXPECT_EQ(d.minute, c.minute);
    EXPECT_EQ(d.second, c.second);
    EXPECT_EQ(d.dayOfWeek, c.dayOfWeek);
  }
}

TEST(Clock, DaySweepIsContinuous) {
  // Every day from 1999 to 2031: round trip, weekday steps by one, the date steps by one day.
  const int64_t start = Clock::TicksFromDate(1999, 1, 1);
  // Starting from 31 December 1998 gives the first pass a real neighbour to compare with, across a
  // year's end.
  CivilDate prev = Clock::DateFromTicks(start - Clock::TicksPerDay);
  // 366 days for each of 33 years is slightly too many, so the sweep runs on into January 2032.
  for (int64_t i = 0; i < 33 * 366; ++i) {
    // At 13:00 a conversion that rounded to the nearest day would land on the next date.
    const int64_t ticks = start + i * Clock::TicksPerDay + 13 * Clock::TicksPerHour;
    CivilDate d = Clock::DateFromTicks(ticks);
    ASSERT_EQ(Clock::TicksFromDate(d.year, d.month, d.day, d.hour, d.minute, d.second), ticks);
    ASSERT_EQ(d.dayOfWeek, (prev.dayOfWeek + 1) % 7);
    const bool nextDay = d.day == prev.day + 1 && d.month == prev.month;
    // The remainder takes December to January: 12 % 12 + 1 = 1.
    const bool nextMonth = d.day == 1 && (d.month == prev.month % 12 + 1);
    ASSERT_TRUE(nextDay || nextMonth) << d.year << "-" << d.month << "-" << d.day;
    prev = d;
  }
}

// Month 13 is January of the next year, month 0 the December before, and day 0 the last day of the
// month before, here 29 February.
TEST(Clock, OutOfRangeFieldsCarry) {
  EXPECT_EQ(Clock::TicksFromDate(2019, 13, 1), Clock::TicksFromDate(2020, 1, 1));
  EXPECT_EQ(Clock::TicksFromDate(2020, 0, 1), Clock::TicksFromDate(2019, 12, 1));
  EXPECT_EQ(Clock::TicksFromDate(2020, 3, 0), Clock::TicksFromDate(2020, 2, 29));
  EXPECT_EQ(Clock::TicksFromDate(2020, 1, 1, 0, 0, -1),
            Clock::TicksFromDate(2019, 12, 31, 23, 59, 59));
}

TEST(Clock, UnixSeconds) {
  const int64_t y2020 = 637134336000000000;
  EXPECT_EQ(Clock::UnixSecondsToTicks(1577836800), y2020);
  EXPECT_EQ(Clock::UnixSecondsToTicks(0), Clock::UnixEpochTicks);
  EXPECT_EQ(Clock::TicksToUnixSeconds(y2020 + Clock::TicksPerSecond - 1), 1577836800);
  // Before 1970 seconds round toward the past, not toward zero.
  EXPECT_EQ(Clock::TicksToUnixSeconds(Clock::UnixEpochTicks - 1), -1);
}

TEST(Clock, SourcesCanBeReplaced) {
  const int64_t y2020 = Clock::TicksFromDate(2020, 1, 1);
  // The first source gives UTC ticks, the second the local offset in ticks. Midnight on 1 January
  // 2020 less five hours is 19:00 on Tuesday, 31 December 2019.
  Clock::SetSource([=] { return y2020; }, [] { return -5 * Clock::TicksPerHour; });
  EXPECT_EQ(Clock::UtcNowTicks(), y2020);
  CivilDate local = Clock::DateFromTicks(Clock::LocalNowTicks());
  EXPECT_EQ(local.year, 2019);
  EXPECT_EQ(local.hour, 19);
  EXPECT_EQ(local.dayOfWeek, 2);

  Clock::ResetSource();
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // The two clocks are read one after the other, so a few seconds of difference are allowed.
  EXPECT_NEAR(static_cast<double>(Clock::TicksToUnixSeconds(Clock::UtcNowTicks())),
              static_cast<double>(now), 5.0);
}

}  // namespace
}  // namespace engine
