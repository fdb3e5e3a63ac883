// getaway: the game in a window, or headless for tests and benchmarks.
#include <cstdio>

#include "app/app.h"
#include "app/options.h"
#include "engine/platform/platform.h"

int main(int argc, char** argv) {
  AppOptions options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "getaway: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("getaway (Getaway Run) %s\n", engine::Platform::AppVersion().c_str());
    return 0;
  }
  return RunApp(options);
}
