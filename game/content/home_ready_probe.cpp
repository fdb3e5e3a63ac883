/*
 * Measures how long the process took to reach a usable home screen. Update polls the menu and
 * track singletons on each call until both are ready, then takes the process age once, logs it and
 * stores it in the run summary.
 */
#include "game/content/home_ready_probe.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/report.h"
#include "game/screens/gui_controller.h"
#include "game/track/pattern_system.h"

namespace game {

double HomeReadyProbe::ProcessAgeMs() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // Field 22 (start time in clock ticks since boot) counts from after the command name.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  // The name may itself hold spaces or brackets, so parsing starts two characters past the last
  // bracket, at field 3.
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  // Boot time includes suspend, like the kernel's start ticks. At 100 ticks a second, start 123456
  // and now 1237.06 s give 2500 ms.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - startSeconds) * 1000.0;
}

void HomeReadyProbe::Update() {
  if (done_) return;
  GUIController* gui = GUIController::instance;
  if (!gui || !gui->IsPanelIni() || !PatternSystem::instance || !PatternSystem::instance->loadingComplete) return;
  // Latched before measuring, so an unknown age is recorded as -1 and not retried.
  done_ = true;
  const double ms = ProcessAgeMs();
  engine::Log::Info(engine::Str("home screen ready ", static_cast<int>(ms), " ms after start"));
  engine::Report::Summary()["home_ready_ms"] = ms;
}

}  // namespace game
