// Heap allocations per frame: the game headless with the autopilot, as `getaway --headless
// --autopilot` runs it, counting every operator new in a stretch of steady play (after the
// start-up frames). Prints one JSON line; steady play should allocate nothing.
// Usage: build/tools/alloc_bench [seed] [warm-up frames] [counted frames]
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_library.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/content/boot.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_count{0}, g_bytes{0};

void* Allocate(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  using namespace engine;
  const uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 7;
  const int warmUp = argc > 2 ? std::atoi(argv[2]) : 600;
  const int counted = argc > 3 ? std::atoi(argv[3]) : 3600;

  Platform::SetDataFolder(Platform::TemporaryFolder() + "data");
  PreferenceStore::OpenMain(Platform::DataFolder() + "prefs.db");
  Random::InitState(seed);
  double simSeconds = 0.0;
  Time::SetRealtimeSource([&simSeconds] { return simSeconds; });
  game::InstallEngine(true, false);
  game::BootOptions boot;
  boot.headless = true;
  boot.autopilot = true;
  game::BootGame(boot);

  World& world = World::Get();
  auto frame = [&] {
    world.RunFrame(1.0f / 60.0f);
    simSeconds += Time::unscaledDeltaTime;
  };
  for (int i = 0; i < warmUp; ++i) frame();
  g_counting = true;
  for (int i = 0; i < counted; ++i) frame();
  g_counting = false;

  std::printf("{\"seed\": %llu, \"frames\": %d, \"allocations_per_frame\": %.3f, \"bytes_per_frame\": %.1f}\n",
              static_cast<unsigned long long>(seed), counted, static_cast<double>(g_count) / counted,
              static_cast<double>(g_bytes) / counted);
  game::ShutdownGame();
  world.Reset();
  Renderer::Uninstall();
  Audio::Shutdown();
  Platform::RemoveTemporaryFolder();
  return 0;
}
