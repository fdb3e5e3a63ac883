#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseInt(const std::string& text, int64_t* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& text, double* out) {
  if (text.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

}  // namespace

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
         "  --window WxH         window size in pixels (default 1280x720)\n"
         "  --fullscreen         start in full screen\n"
         "  --version            print the version\n"
         "  --help               this text\n";
}

bool ParseOptions(int argc, char** argv, AppOptions* out, std::string* error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
      if (!ParseInt(v, &o.frames) || o.frames < 0 || o.frames > kMaxRunFrames) {
        *error = "--frames needs a whole number from 0 to " + std::to_string(kMaxRunFrames) + ", not '" + v + "'";
        return false;
      }
    } else if (arg == "--seconds") {
      if (!value(&v)) return false;
      if (!ParseDouble(v, &o.seconds) || !(o.seconds >= 0) || o.seconds > kMaxRunSeconds) {
        *error = "--seconds needs a number from 0 to " + std::to_string(static_cast<int64_t>(kMaxRunSeconds)) +
                 ", not '" + v + "'";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      int64_t seed = 0;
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
    } else if (arg == "--window") {
      if (!value(&v)) return false;
      size_t x = v.find('x');
      int64_t w = 0, h = 0;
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
  if (o.headless && !o.screenshotPath.empty()) {
    *error = "--screenshot needs a window; a --headless run draws nothing";
    return false;
  }
  *out = o;
  return true;
}
