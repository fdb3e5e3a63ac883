// The program's frame loop: windowed (wall-clock frames) or headless (fixed 1/60 s frames),
// then the JSON summary.
#include "app/app.h"
#include "app/stop_signals.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_time_stats.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/clock.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/frame_meter.h"
#include "engine/platform/platform.h"
#include "engine/platform/report.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/content/boot.h"
#include "game/content/track_content.h"
#include "game/track/setting_material.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
constexpr int64_t kSteadyFrom = 60;  // frames before this are start-up, not steady play

using WallClock = std::chrono::steady_clock;

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // kilobytes on Linux
}

// A write is only done once it is flushed and closed: a full disk reports itself there.
bool WriteSummary(const AppOptions& options, const nlohmann::json& summary) {
  const std::string text = summary.dump(2) + "\n";
  if (options.summaryPath.empty()) {
    if (!options.headless) return true;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    engine::Log::Error("could not write the summary to standard output");
    return false;
  }
  std::FILE* out = std::fopen(options.summaryPath.c_str(), "w");
  bool ok = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
  if (out) ok = std::fclose(out) == 0 && ok;
  if (!ok) engine::Log::Error(engine::Str("could not write the summary to ", options.summaryPath));
  return ok;
}

// A start-up refusal in a window also goes to a message box: a player who started the game
// from a desktop shortcut sees no terminal. Scripted runs (frames, screenshots) never block.
void TellPlayer(const AppOptions& options, const std::string& text) {
  if (options.headless || options.frames >= 0 || options.seconds >= 0 || !options.screenshotPath.empty()) return;
  engine::Window::ShowErrorBox("Getaway Run", text);
}

// One game per data folder: a second one would write back its own copy of the balances over
// the first one's. The lock is held until the process ends.
bool LockDataFolder(const AppOptions& options) {
  using namespace engine;
  std::string error;
  switch (FolderLock::Acquire(Platform::DataFolder(), &error)) {
    case FolderLockResult::Locked:
      return true;
    case FolderLockResult::InUse:
      Log::Error(Str("the data folder ", Platform::DataFolder(),
                     " is in use by another game; close that game first (or give another --data-dir)"));
      TellPlayer(options, "Getaway Run is already running. Close the other game first.");
      return false;
    case FolderLockResult::Failed:
      // A folder we cannot write to cannot hold progress either; the store reports that.
      Log::Warning(Str("the data folder could not be locked (", error, ")"));
      return true;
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

// The street data is checked as the checker does; a game on a broken street is no game.
bool CheckTrackData(const AppOptions& options) {
  const std::vector<std::string> errors = game::ShippedTrackDataErrors();
  if (errors.empty()) return true;
  for (const std::string& e : errors) engine::Log::Error(engine::Str("track data: ", e));
  engine::Log::Error(engine::Str("the street data in ", engine::Platform::AssetsFolder(),
                                 "track/ is damaged (see above); reinstall the game. Not starting."));
  TellPlayer(options, "The game's street data is damaged, so the game cannot start. Please reinstall it.\n\n" +
                          errors.front());
  return false;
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
  FrameMeter meter;  // before any thread starts, so all are counted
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
  if (!LockDataFolder(options)) return 1;
  Log::OpenFile(Platform::DataFolder() + "getaway.log");
  Log::Info(Str("getaway ", Platform::AppVersion(), " started"));
  auto closeLog = [temporaryData] {
    Log::CloseFile();
    if (temporaryData) Platform::RemoveTemporaryFolder();
  };
  if (!CheckTrackData(options)) {
    closeLog();
    return 1;
  }
  PreferenceStore::OpenMain(Platform::DataFolder() + "prefs.db");
  // A store opened read-only looks open; the folder's write permission tells. A writable
  // folder whose store could not be opened (held by another program, saved by a newer
  // version) is named as such: the reason is logged just above.
  if (access(Platform::DataFolder().c_str(), W_OK) != 0) {
    std::fprintf(stderr,
                 "getaway: the data folder %s cannot be written; "
                 "progress will NOT be saved this run\n",
                 Platform::DataFolder().c_str());
  } else if (!PreferenceStore::Main().IsOpen()) {
    std::fprintf(stderr,
                 "getaway: the saved progress in %s could not be opened (see above); "
                 "progress will NOT be saved this run\n",
                 Platform::DataFolder().c_str());
  }

  if (options.seedGiven) Random::InitState(options.seed);
  if (options.seedGiven) game::SettingMaterial::givenSeed = options.seed;  // its reseed keeps the run repeatable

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
      closeLog();
      return 1;
    }
    Window::onFocus = [](bool focused) { World::Get().SendApplicationFocus(focused); };
    Window::onPause = [](bool paused) { World::Get().SendApplicationPause(paused); };
  }

  if (options.clockGiven) {
    // The day boundaries of a scripted run come with its own time, simulated or not.
    const int64_t start = options.clockStartUtcTicks;
    const bool headless = options.headless;
    Clock::SetSource(
        [start, headless, &simSeconds, wallStart] {
          const double seconds =
              headless ? simSeconds : std::chrono::duration<double>(WallClock::now() - wallStart).count();
          return start + static_cast<int64_t>(seconds * Clock::TicksPerSecond);
        },
        [zone = options.clockZoneTicks] { return zone; });
  }
  game::InstallEngine(options.headless, !options.headless);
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
  FrameTimeStats frameMs;
  int64_t frames = 0;
  auto last = WallClock::now();
  bool running = true;
  while (running && !StopRequested() && !Platform::QuitRequested()) {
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
    world.RunFrame(dt);
    if (!options.headless) Window::SwapBuffers();
    if (const int fps = Platform::TargetFrameRate(); fps > 0 && !options.headless)
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / fps));
    simSeconds += Time::unscaledDeltaTime;
    ++frames;
    frameMs.Add(std::chrono::duration<double, std::milli>(WallClock::now() - frameStart).count());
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

  meter.Stop();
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
  summary["frame_ms"] = {{"p50", frameMs.Percentile(0.50)}, {"p99", frameMs.Percentile(0.99)}, {"max", frameMs.MaxMs()}};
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
  if (options.clockGiven) Clock::ResetSource();  // its source reads this function's locals
  Renderer::Uninstall();
  Audio::Shutdown();
  if (Window::IsOpen()) Window::Close();
  closeLog();
  return written && saved && shotWritten ? 0 : 1;
}
