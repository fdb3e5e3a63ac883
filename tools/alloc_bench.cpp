// Heap allocations per frame: the game headless with the autopilot, as `getaway --headless
// --autopilot` runs it, counting every operator new in a stretch of steady play (after the
// start-up frames). Prints one JSON line; steady play should allocate nothing.
// Usage: build/tools/alloc_bench [seed] [warm-up frames] [counted frames]
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "tools/headless_game.h"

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

  HeadlessGame run(seed);
  auto frame = [&run] { run.Frame(); };
  for (int i = 0; i < warmUp; ++i) frame();
  g_counting = true;
  for (int i = 0; i < counted; ++i) frame();
  g_counting = false;

  std::printf("{\"seed\": %llu, \"frames\": %d, \"allocations_per_frame\": %.3f, \"bytes_per_frame\": %.1f}\n",
              static_cast<unsigned long long>(seed), counted, static_cast<double>(g_count) / counted,
              static_cast<double>(g_bytes) / counted);
  return 0;
}
