/*
 * Serves integer and float draws from one process-wide source, which callers reach through static
 * functions and may reseed or replace. The built-in source expands a 64-bit seed into four state
 * words and steps them on each draw, so equal seeds and equal calls give equal results.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {
namespace {

// splitmix64 seeding into xoshiro256**: small, fast, good enough for gameplay draws.
class DefaultRandomSource final : public RandomSource {
 public:
  DefaultRandomSource() { Seed(0x5eed); }

  void Seed(uint64_t seed) override {
    // Each word mixes a different running seed with reversible steps, so the four words differ.
    // The state therefore can't be all zeros, where the generator would stay stuck, even for seed
    // 0.
    for (auto& word : state_) {
      seed += 0x9e3779b97f4a7c15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
      word = z ^ (z >> 31);
    }
  }

  int RangeInt(int a, int b) override {
    if (b <= a) return a;
    // Widened before subtracting because the span may not fit an int: from -2000000000 to
    // 2000000000 it is 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
  }

  float RangeFloat(float a, float b) override {
    // 24 random bits over [0, 2^24] inclusive so both ends can come up.
    double unit = static_cast<double>(Next() % ((1u << 24) + 1)) / static_cast<double>(1u << 24);
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
  }

 private:
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
  }
  uint64_t state_[4];
};

std::unique_ptr<RandomSource>& Current() {
  static std::unique_ptr<RandomSource> source = std::make_unique<DefaultRandomSource>();
  return source;
}

}  // namespace

int Random::Range(int a, int b) { return Current()->RangeInt(a, b); }
float Random::Range(float a, float b) { return Current()->RangeFloat(a, b); }
float Random::value() { return Current()->RangeFloat(0.0f, 1.0f); }
void Random::InitState(uint64_t seed) { Current()->Seed(seed); }

void Random::SetSource(std::unique_ptr<RandomSource> source) {
  // The old source is destroyed here, which ends references taken from Source(). A restored
  // default starts again from its fixed seed.
  Current() = source ? std::move(source) : std::make_unique<DefaultRandomSource>();
}

RandomSource& Random::Source() { return *Current(); }

}  // namespace engine
