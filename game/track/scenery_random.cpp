/*
 * Forwards the static scenery draws to one shared source, made at the first draw or replacement
 * and started from a constant seed.
 */
#include "game/track/scenery_random.h"

#include <random>

namespace game {

namespace {

class DefaultScenerySource final : public engine::RandomSource {
 public:
  int RangeInt(int a, int b) override {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: Range(0, 2) gives 0 or 1.
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
  }
  float RangeFloat(float a, float b) override {
    if (b <= a) return a;
    return a + (b - a) * static_cast<float>(engine_() - engine_.min()) / static_cast<float>(engine_.max() - engine_.min());
  }
  void Seed(uint64_t seed) override { engine_.seed(static_cast<std::minstd_rand::result_type>(seed)); }

 private:
  std::minstd_rand engine_{0x5ce7e};
};

std::unique_ptr<engine::RandomSource>& Current() {
  static std::unique_ptr<engine::RandomSource> source = std::make_unique<DefaultScenerySource>();
  return source;
}

}  // namespace

int SceneryRandom::Range(int a, int b) { return Current()->RangeInt(a, b); }
float SceneryRandom::Range(float a, float b) { return Current()->RangeFloat(a, b); }
float SceneryRandom::value() { return Current()->RangeFloat(0.0f, 1.0f); }
void SceneryRandom::SetSource(std::unique_ptr<engine::RandomSource> source) {
  // Null installs a fresh default, which starts again from the constant seed instead of resuming
  // the earlier sequence.
  Current() = source ? std::move(source) : std::make_unique<DefaultScenerySource>();
}

}  // namespace game
