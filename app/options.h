// Command-line options of the getaway program.
#pragma once

#include <cstdint>
#include <string>

// Longest run the program accepts: a week of simulated time (and as many 1/60 s frames).
constexpr double kMaxRunSeconds = 7 * 24 * 3600.0;
constexpr int64_t kMaxRunFrames = static_cast<int64_t>(kMaxRunSeconds) * 60;

struct AppOptions {
  bool headless = false;
  bool autopilot = false;
  int64_t frames = -1;   // stop after this many frames (-1: no limit)
  double seconds = -1;   // stop after this many simulated seconds (-1: no limit)
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string summaryPath;  // empty: standard output for headless runs, none in a window
  std::string screenshotPath;
  std::string exportSoundsDir;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  // --clock: the wall clock starts at this UTC time (ticks) and runs with the game's time;
  // the local zone is the offset the time was written with.
  bool clockGiven = false;
  int64_t clockStartUtcTicks = 0;
  int64_t clockZoneTicks = 0;
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad flag returns false with a message in `error`.
// "2027-01-04T02:50:00Z" or with an offset ("+01:00", "-05:30"); false when malformed.
bool ParseClock(const std::string& text, int64_t* utcTicks, int64_t* zoneTicks);
bool ParseOptions(int argc, char** argv, AppOptions* out, std::string* error);
const char* UsageText();
