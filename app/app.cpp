// The program's frame loop: windowed (wall-clock frames) or headless (fixed 1/60 s frames),
// then the JSON summary.
#include "app/app.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
#include "engine/platform/frame_meter.h"
#include "engine/platform/platform.h"
#include "engine/platform/report.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/content/boot.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
constexpr int64_t kSteadyFrom = 60;  // frames before this are start-up, not steady play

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

}  // namespace

int ExportSounds(const std::string& dir) {
  using namespace engine;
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
  FrameMeter meter;  // before any thread starts, so all are counted

  // Headless runs without a data folder get a fresh one that goes away at exit.
  bool temporaryData = false;
  if (!options.dataDir.empty()) {
    Platform::SetDataFolder(options.dataDir);
  } else if (options.headless) {
    Platform::SetDataFolder(Platform::TemporaryFolder() + "data");
    temporaryData = true;
  }
  PreferenceStore::OpenMain(Platform::DataFolder() + "prefs.db");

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
  Renderer::SetVisibilityOnly(options.headless);  // a headless run shows nothing
  World& world = World::Get();
  game::BootOptions boot;
  boot.headless = options.headless;
  boot.autopilot = options.autopilot;
  game::BootGame(boot);

  // A screenshot run stops after the captured frame.
  const int64_t frameLimit = options.frames >= 0 ? options.frames : (options.screenshotPath.empty() ? -1 : 240);
  std::vector<double> frameMs;
  frameMs.reserve(options.frames > 0 ? static_cast<size_t>(options.frames) : 4096);
  int64_t frames = 0;
  auto last = WallClock::now();
  bool running = true;
  while (running) {
    if (frameLimit >= 0 && frames >= frameLimit) break;
    if (options.seconds >= 0 && simSeconds >= options.seconds - 1e-9) break;
    if (frames == kSteadyFrom) meter.Start();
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
    // Frames count from 0: the last frame of a --frames run is the one captured.
    if (!options.screenshotPath.empty() && frames == frameLimit - 1)
      Renderer::RequestScreenshot(options.screenshotPath);
    world.RunFrame(dt);
    if (!options.headless) Window::SwapBuffers();
    simSeconds += Time::unscaledDeltaTime;
    ++frames;
    frameMs.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - frameStart).count());
  }

  meter.Stop();
  world.SendApplicationQuit();
  game::ShutdownGame();
  PreferenceStore::Main().Save();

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
  // Steady frames: after the start-up ones.
  const int64_t steady = std::max<int64_t>(frames - kSteadyFrom, 0);
  auto instructions = meter.instructions();
  summary["instructions_per_frame"] = instructions && steady > 0 ? nlohmann::json(static_cast<double>(*instructions) / steady)
                                                                 : nlohmann::json(nullptr);
  summary["cpu_ms_per_frame"] = steady > 0 ? 1000.0 * meter.cpuSeconds() / steady : 0.0;
  bool written = WriteSummary(options, summary);

  world.Reset();
  Renderer::Uninstall();
  Audio::Shutdown();
  if (Window::IsOpen()) Window::Close();
  if (temporaryData) Platform::RemoveTemporaryFolder();
  return written ? 0 : 1;
}
