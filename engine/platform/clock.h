// Wall clocks and civil-date conversions.
// A tick is 100 ns; tick values count from 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar (signed 64-bit). The time sources can be replaced by tests. Depends on nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// A calendar date and time of day. Fields are as read; nothing here survives beyond the call.
struct CivilDate {
  int year = 1;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int hour = 0;       // 0..23
  int minute = 0;     // 0..59
  int second = 0;     // 0..59
  int dayOfWeek = 1;  // 0 = Sunday .. 6 = Saturday
};

struct Clock {
  // --- constants -------------------------------------------------------------------------
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
  // 1970-01-01 00:00:00 as ticks.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  // --- now -------------------------------------------------------------------------------
  static int64_t UtcNowTicks();
  // UTC plus the local zone offset (daylight saving included).
  static int64_t LocalNowTicks();
  // The local zone offset now, in ticks (positive east of Greenwich).
  static int64_t ZoneOffsetTicks();

  // Replaces the time sources (tests). A null function keeps the system source for that part.
  static void SetSource(std::function<int64_t()> utcNowTicks,
                        std::function<int64_t()> zoneOffsetTicks);
  static void ResetSource();

  // --- conversions -----------------------------------------------------------------------
  static int64_t UnixSecondsToTicks(int64_t unixSeconds);
  // Whole seconds, rounded toward the past.
  static int64_t TicksToUnixSeconds(int64_t ticks);
  // Out-of-range fields carry over like mktime: month 13 is January of the next year,
  // day 0 is the last day of the previous month, second 60 is the next minute.
  static int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);
  // Inverse of TicksFromDate; sub-second ticks are dropped.
  static CivilDate DateFromTicks(int64_t ticks);
};

}  // namespace engine
