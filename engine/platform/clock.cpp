// Wall clocks and civil-date conversions (see clock.h).
// Date arithmetic uses the days-from-civil algorithm of the proleptic Gregorian calendar.
#include "engine/platform/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = Clock::UnixEpochTicks / Clock::TicksPerDay;
// 1970-01-01 was a Thursday.
constexpr int64_t kEpochDayOfWeek = 4;

// C++ division truncates toward zero, so one is taken off when the signs differ and a remainder is
// left: -1 / 400 gives 0, FloorDiv(-1, 400) gives -1. b must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// For a positive b the result lies in 0..b-1: FloorMod(-1, 12) is 11.
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 for a valid month (1..12); day may be any value.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
  // for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. 1970-01-01 gives era 4 and doe 135080, so 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& outYear, int& outMonth, int& outDay) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the era's final day:
  // doe 146096 gives 145999 / 365 = 399, where 146000 would give year 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  outDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  outMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  outYear = static_cast<int>(yoe + era * 400 + (outMonth <= 2));
}

int64_t SystemUtcTicks() {
  using Tick = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // floor rounds down before 1970 too, where a plain duration_cast would round toward zero.
  return Clock::UnixEpochTicks + std::chrono::floor<Tick>(sinceEpoch).count();
}

int64_t SystemZoneOffsetTicks() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * Clock::TicksPerSecond;
}

struct Sources {
  std::mutex mutex;
  std::function<int64_t()> utc;
  std::function<int64_t()> zone;
};

Sources& TimeSources() {
  static Sources sources;
  return sources;
}

}  // namespace

int64_t Clock::UtcNowTicks() {
  std::function<int64_t()> source;
  {
    std::lock_guard<std::mutex> lock(TimeSources().mutex);
    // Copied under the lock and called after it is released, so a source may itself use Clock
    // without deadlocking on the mutex.
    source = TimeSources().utc;
  }
  return source ? source() : SystemUtcTicks();
}

int64_t Clock::ZoneOffsetTicks() {
  std::function<int64_t()> source;
  {
    std::lock_guard<std::mutex> lock(TimeSources().mutex);
    source = TimeSources().zone;
  }
  return source ? source() : SystemZoneOffsetTicks();
}

int64_t Clock::LocalNowTicks() { return UtcNowTicks() + ZoneOffsetTicks(); }

void Clock::SetSource(std::function<int64_t()> utcNowTicks,
                      std::function<int64_t()> zoneOffsetTicks) {
  std::lock_guard<std::mutex> lock(TimeSources().mutex);
  TimeSources().utc = std::move(utcNowTicks);
  TimeSources().zone = std::move(zoneOffsetTicks);
}

void Clock::ResetSource() { SetSource(nullptr, nullptr); }

int64_t Clock::UnixSecondsToTicks(int64_t unixSeconds) {
  return UnixEpochTicks + unixSeconds * TicksPerSecond;
}

int64_t Clock::TicksToUnixSeconds(int64_t ticks) {
  // One tick before the epoch gives -1, not 0.
  return FloorDiv(ticks - UnixEpochTicks, TicksPerSecond);
}

int64_t Clock::TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
  // Carry the month into the year first; days, hours and the rest are linear.
  const int64_t month0 = static_cast<int64_t>(month) - 1;
  // Month 0 gives month0 = -1, which becomes month 12 of the year before.
  const int64_t y = year + FloorDiv(month0, 12);
  const int64_t m = FloorMod(month0, 12) + 1;
  const int64_t days = DaysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1) + kEpochDays;
  return days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
         second * TicksPerSecond;
}

CivilDate Clock::DateFromTicks(int64_t ticks) {
  // Flooring keeps the time of day non-negative before year 1: tick -1 is second 86399 of day -1.
  const int64_t days = FloorDiv(ticks, TicksPerDay);
  const int64_t secondOfDay = FloorMod(ticks, TicksPerDay) / TicksPerSecond;
  CivilDate date;
  CivilFromDays(days - kEpochDays, date.year, date.month, date.day);
  date.hour = static_cast<int>(secondOfDay / 3600);
  date.minute = static_cast<int>(secondOfDay / 60 % 60);
  date.second = static_cast<int>(secondOfDay % 60);
  // Day 0 gives 4 (Thursday) and day -4 gives 0 (Sunday).
  date.dayOfWeek = static_cast<int>(FloorMod(days - kEpochDays + kEpochDayOfWeek, 7));
  return date;
}

}  // namespace engine
