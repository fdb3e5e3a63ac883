// Command-line options of the getaway program.
#pragma once

#include <cstdint>
#include <string>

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
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad flag returns false with a message in `error`.
bool ParseOptions(int argc, char** argv, AppOptions* out, std::string* error);
const char* UsageText();
