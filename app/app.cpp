// The program's frame loop: windowed (wall-clock frames) or headless (fixed 1/60 s frames),
// then the JSON summary.
#include "app/app.h"
#include "app/stop_signals.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/platform/report.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/content/boot.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

using WallClock = std::chrono::steady_clock;

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // kilobytes on Linux
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

bool WriteSummary(const AppOptions& options, const nlohmann::json& summary) {
  std::string text = summary.dump(2) + "\n";
  if (options.summaryPath.empty()) {
    if (options.headless) std::fputs(text.c_str(), stdout);
    return true;
  }
  std::ofstream out(options.summaryPath);
  out << text;
  if (!out) {
    engine::Log::Error(engine::Str("could not write the summary to ", options.summaryPath));
    return false;
  }
  return true;
}

// Empty when the assets are found; else a message naming every folder tried.
std::string MissingAssetsMessage() {
  if (!engine::Platform::AssetsFolder().empty()) return "";
  std::string text = "getaway: the game's assets (catalogue.json and the rest) were not found in:\n";
  for (const std::string& dir : engine::Platform::AssetsFolderCandidates()) text += "  " + dir + "\n";
  return text + "Set GETAWAY_ASSETS to the assets folder, or keep assets/ next to the program.\n";
}

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  // An explicit video driver is the user's own choice.
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

int ExportSounds(const std::string& dir) {
  using namespace engine;
  if (std::string missing = MissingAssetsMessage(); !missing.empty()) {
    std::fputs(missing.c_str(), stderr);
    return 1;
  }
  Audio::Install(false);
  SoundLibrary::LoadAll(Platform::AssetsFolder() + "sounds");
  int written = SoundLibrary::ExportWav(dir);
  std::printf("%d sounds written to %s\n", written, dir.c_str());
  return written > 0 ? 0 : 1;
}

int RunApp(const AppOptions& options) {
  using namespace engine;
  const auto wallStart = WallClock::now();
  if (!options.exportSoundsDir.empty()) return ExportSounds(options.exportSoundsDir);
  if (std::string missing = MissingAssetsMessage(); !missing.empty()) {
    std::fputs(missing.c_str(), stderr);
    return 1;
  }
  if (!options.headless && !HasDisplay()) {
    std::fputs("getaway: no display found (DISPLAY and WAYLAND_DISPLAY are not set).\n"
               "Run with --headless, or under a virtual display: xvfb-run -a getaway ...\n",
               stderr);
    return 1;
  }
  InstallStopSignals();

  // Headless runs without a data folder get a fresh one that goes away at exit.
  bool temporaryData = false;
  if (!options.dataDir.empty()) {
    Platform::SetDataFolder(options.dataDir);
  } else if (options.headless) {
    Platform::SetDataFolder(Platform::TemporaryFolder() + "data");
    temporaryData = true;
  }
  PreferenceStore::OpenMain(Platform::DataFolder() + "prefs.db");
  // A store opened read-only looks open; the folder's write permission tells.
  if (!PreferenceStore::Main().IsOpen() || access(Platform::DataFolder().c_str(), W_OK) != 0) {
    std::fprintf(stderr,
                 "getaway: the data folder %s cannot be written; "
                 "progress will NOT be saved this run\n",
                 Platform::DataFolder().c_str());
  }

  if (options.seedGiven) Random::InitState(options.seed);

  double simSeconds = 0.0;
  if (options.headless) Time::SetRealtimeSource([&simSeconds] { return simSeconds; });

  if (!options.headless) {
    WindowDef def;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
    def.fullscreen = options.fullscreen;
    // Figures from a benchmark run should not be capped by the display.
    def.vsync = options.frames < 0 && options.seconds < 0 && options.screenshotPath.empty();
    if (!Window::Open(def)) {
      Log::Error("no window could be opened; run with --headless on a machine without a display");
      return 1;
    }
    Window::onFocus = [](bool focused) { World::Get().SendApplicationFocus(focused); };
    Window::onPause = [](bool paused) { World::Get().SendApplicationPause(paused); };
  }

  InstallInputSystem();
  Physics::Install();
  Anim::Install();
  UI::Install();
  Audio::Install(!options.headless);
  SoundLibrary::LoadAll(Platform::AssetsFolder() + "sounds");
  Renderer::Install(options.headless ? Renderer::Backend::Null : Renderer::Backend::OpenGL);
  World& world = World::Get();
  game::BootOptions boot;
  boot.headless = options.headless;
  boot.autopilot = options.autopilot;
  game::BootGame(boot);

  // A screenshot run with no limit of its own stops after 240 frames.
  const int64_t frameLimit =
      options.frames >= 0 ? options.frames : (options.screenshotPath.empty() || options.seconds >= 0 ? -1 : 240);
  if (options.headless && frameLimit < 0 && options.seconds < 0)
    std::fputs("getaway: running until stopped (Ctrl+C or SIGTERM); --frames or --seconds set a limit\n", stderr);
  std::vector<double> frameMs;
  frameMs.reserve(options.frames > 0 ? static_cast<size_t>(options.frames) : 4096);
  int64_t frames = 0;
  auto last = WallClock::now();
  bool running = true;
  while (running && !StopRequested()) {
    if (frameLimit >= 0 && frames >= frameLimit) break;
    if (options.seconds >= 0 && simSeconds >= options.seconds - 1e-9) break;
    auto frameStart = WallClock::now();
    float dt;
    if (options.headless) {
      dt = kHeadlessFrameSeconds;
    } else {
      running = Window::PollEvents();
      dt = std::chrono::duration<float>(frameStart - last).count();
      last = frameStart;
      if (frames == 0) dt = kHeadlessFrameSeconds;
    }
    world.RunFrame(dt);
    if (!options.headless) Window::SwapBuffers();
    simSeconds += Time::unscaledDeltaTime;
    ++frames;
    frameMs.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - frameStart).count());
  }

  // However the loop ended, the picture is the last frame's: drawn again as it stands.
  bool shotWritten = true;
  if (!options.screenshotPath.empty() && frames > 0) {
    std::error_code ec;
    std::filesystem::remove(options.screenshotPath, ec);
    Renderer::RequestScreenshot(options.screenshotPath);
    Renderer::DrawFrame();
    shotWritten = std::filesystem::exists(options.screenshotPath, ec);
  } else if (!options.screenshotPath.empty()) {
    std::fprintf(stderr, "getaway: no frame was drawn; %s not written\n", options.screenshotPath.c_str());
    shotWritten = false;
  }

  world.SendApplicationQuit();
  game::ShutdownGame();
  const bool saved = PreferenceStore::Main().IsOpen() && PreferenceStore::Main().Save();
  if (!saved) std::fprintf(stderr, "getaway: nothing could be saved to %s\n", Platform::DataFolder().c_str());

  double wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  nlohmann::json& summary = Report::Summary();
  summary["frames"] = frames;
  summary["sim_seconds"] = simSeconds;
  summary["wall_seconds"] = wallSeconds;
  summary["realtime_factor"] = wallSeconds > 0 ? simSeconds / wallSeconds : 0.0;
  summary["frame_ms"] = {{"p50", Percentile(frameMs, 0.50)},
                         {"p99", Percentile(frameMs, 0.99)},
                         {"max", frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end())}};
  if (!options.headless && wallSeconds > 0) summary["fps"] = static_cast<double>(frames) / wallSeconds;
  Report::Finalize();
  summary["peak_rss_kb"] = PeakRssKb();
  bool written = WriteSummary(options, summary);

  world.Reset();
  Renderer::Uninstall();
  Audio::Shutdown();
  if (Window::IsOpen()) Window::Close();
  if (temporaryData) Platform::RemoveTemporaryFolder();
  return written && saved && shotWritten ? 0 : 1;
}
