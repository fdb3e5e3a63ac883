// tracklint: checks the street's data (assets/track/ or the folder given) and prints the pools
// and tables the track generator derives from it. Exit status 0 when the data passes, 1 when
// it breaks a rule, 2 when it cannot be read.
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "game/content/track_check.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::printf("usage: tracklint [track data folder]\n");
    return argc > 2 ? 2 : 0;
  }
  const std::string folder = argc == 2 ? argv[1] : engine::Platform::AssetsFolder() + "track/";
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  game::TrackCheckResult result = game::CheckTrackFolder(folder);
  for (const std::string& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!result.errors.empty()) return 2;
  std::printf("%s", result.tables.c_str());
  for (const std::string& p : result.problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
  std::printf("\n%s: %s\n", folder.c_str(), result.ok() ? "ok" : "refused");
  return result.ok() ? 0 : 1;
}
