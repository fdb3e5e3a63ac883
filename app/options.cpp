/*
 * Turns the command line into an AppOptions, checking each value as its flag is met and stopping
 * at the first bad one with a message for the user. ParseOptions fills a local copy and hands it
 * over only after the whole line has passed, so a failed parse leaves the caller's options as they
 * were. Number parsing goes through two small helpers that accept a text only when it is used up
 * to its end; the clock time has a stricter parser of its own with fixed character positions.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/platform/clock.h"

namespace {

// from_chars takes no leading space or plus sign, and the end test refuses trailing text: "12"
// passes, while "", " 12", "+12" and "12x" fail. A number too large for int64_t fails through ec.
bool ParseInt(const std::string& text, int64_t* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double* out) {
  // On empty text strtod consumes nothing and leaves end on the terminator, which would pass the
  // test below as a valid 0.
  if (text.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  // strtod also accepts words such as "nan" and "inf", so the caller has to check the range.
  return end && *end == '\0';
}

}  // namespace

bool ParseClock(const std::string& text, int64_t* utcTicks, int64_t* zoneTicks) {
  // YYYY-MM-DDTHH:MM:SS then Z or +HH:MM / -HH:MM: fixed positions, digits only.
  auto digits = [&](size_t at, size_t n, int* out) {
    // Reads n digits from a fixed position. With at most four digits per field the sum cannot
    // overflow an int.
    if (at + n > text.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      v = v * 10 + (text[i] - '0');
    }
    *out = v;
    return true;
  };
  int year, month, day, hour, minute, second;
  // The length test comes first: it makes the fixed indexes here, and text[19] further down,
  // valid.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return false;
  if (!digits(0, 4, &year) || !digits(5, 2, &month) || !digits(8, 2, &day) || !digits(11, 2, &hour) ||
      !digits(14, 2, &minute) || !digits(17, 2, &second))
    return false;
  // No upper limit for the day here, since it depends on the month; the round trip through ticks
  // below settles it.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
  const engine::CivilDate check = engine::Clock::DateFromTicks(engine::Clock::TicksFromDate(year, month, day));
  if (check.day != day) return false;  // 2027-02-30 and the like
  int64_t zone = 0;
  if (text.size() == 20 && text[19] == 'Z') {
    zone = 0;
  } else if (text.size() == 25 && (text[19] == '+' || text[19] == '-') && text[22] == ':') {
    int zh, zm;
    if (!digits(20, 2, &zh) || !digits(23, 2, &zm) || zh > 14 || zm > 59) return false;
    // The sign covers hours and minutes together: "-05:30" is minus five and a half hours. With
    // "+01:00", 02:50 local becomes 01:50 UTC. Both outputs are written only once nothing can fail
    // any more.
    zone = (text[19] == '-' ? -1 : 1) * (zh * engine::Clock::TicksPerHour + zm * engine::Clock::TicksPerMinute);
  } else {
    return false;
  }
  // The time was written in its own zone: UTC is that time less the offset.
  *utcTicks = engine::Clock::TicksFromDate(year, month, day, hour, minute, second) - zone;
  *zoneTicks = zone;
  return true;
}

const char* UsageText() {
  return "usage: getaway [options]\n"
         "  --headless           run without a window or sound (fixed 1/60 s frames; until\n"
         "                       Ctrl+C or SIGTERM unless --frames or --seconds is given)\n"
         "  --autopilot          play by itself: presses Play, steers, revives or not, plays again\n"
         "  --frames N           stop after N frames\n"
         "  --seconds S          stop after S simulated seconds\n"
         "  --seed N             seed the random generator\n"
         "  --data-dir DIR       keep saved data in DIR\n"
         "  --summary FILE       write the JSON summary to FILE (headless default: stdout)\n"
         "  --screenshot FILE    write a PNG of the last frame drawn (240 frames unless limited)\n"
         "  --export-sounds DIR  write every synthesized sound as a WAV file and exit\n"
         "  --clock TIME         start the wall clock at TIME (2027-01-04T02:50:00Z, or with an\n"
         "                       offset such as +01:00, which becomes the local zone); it then\n"
         "                       runs with the game's time (simulated time when headless)\n"
         "  --window WxH         window size in pixels (default 1280x720)\n"
         "  --fullscreen         start in full screen\n"
         "  --version            print the version\n"
         "  --help               this text\n";
}

// Flags may come in any order, and a repeated flag overwrites its earlier value. --help and
// --version only set a mark, so a bad flag after them still makes the parse fail.
bool ParseOptions(int argc, char** argv, AppOptions* out, std::string* error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as a
    // flag. It is taken even when it starts with a dash: "--seed -5" reaches the range check and
    // gets that message.
    auto value = [&](std::string* v) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      *v = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autopilot") {
      o.autopilot = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--frames") {
      if (!value(&v)) return false;
      // 0 is a real limit here, distinct from the default -1, which means no limit and cannot be
      // typed.
      if (!ParseInt(v, &o.frames) || o.frames < 0 || o.frames > kMaxRunFrames) {
        *error = "--frames needs a whole number from 0 to " + std::to_string(kMaxRunFrames) + ", not '" + v + "'";
        return false;
      }
    } else if (arg == "--seconds") {
      if (!value(&v)) return false;
      // Written as !(seconds >= 0) because NaN fails every comparison; a plain seconds < 0 would
      // let it through. Infinity falls to the upper bound.
      if (!ParseDouble(v, &o.seconds) || !(o.seconds >= 0) || o.seconds > kMaxRunSeconds) {
        *error = "--seconds needs a number from 0 to " + std::to_string(static_cast<int64_t>(kMaxRunSeconds)) +
                 ", not '" + v + "'";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      int64_t seed = 0;
      // Parsed as a signed number, so the largest seed accepted is the int64_t maximum, although
      // the field is unsigned.
      if (!ParseInt(v, &seed) || seed < 0) {
        *error = "--seed needs a whole number >= 0, not '" + v + "'";
        return false;
      }
      o.seed = static_cast<uint64_t>(seed);
      o.seedGiven = true;
    } else if (arg == "--data-dir") {
      if (!value(&o.dataDir)) return false;
    } else if (arg == "--summary") {
      if (!value(&o.summaryPath)) return false;
    } else if (arg == "--screenshot") {
      if (!value(&o.screenshotPath)) return false;
    } else if (arg == "--export-sounds") {
      if (!value(&o.exportSoundsDir)) return false;
    } else if (arg == "--clock") {
      if (!value(&v)) return false;
      if (!ParseClock(v, &o.clockStartUtcTicks, &o.clockZoneTicks)) {
        *error = "--clock needs a time such as 2027-01-04T02:50:00Z or 2027-01-04T02:50:00+01:00, not '" + v + "'";
        return false;
      }
      o.clockGiven = true;
    } else if (arg == "--window") {
      if (!value(&v)) return false;
      size_t x = v.find('x');
      int64_t w = 0, h = 0;
      // "1280x720" splits at index 4 into "1280" and "720". "1280x" leaves an empty second half
      // and "1280x720x2" leaves "720x2"; ParseInt refuses both. The range is checked before the
      // casts to int.
      if (x == std::string::npos || !ParseInt(v.substr(0, x), &w) || !ParseInt(v.substr(x + 1), &h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        *error = "--window needs WIDTHxHEIGHT (64..16384), not '" + v + "'";
        return false;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      *error = "unknown option '" + arg + "'";
      return false;
    }
  }
  // Checked after the loop, so the conflict is found whichever flag came first.
  if (o.headless && !o.screenshotPath.empty()) {
    *error = "--screenshot needs a window; a --headless run draws nothing";
    return false;
  }
  *out = o;
  return true;
}
