// The one global random generator. Seedable; tests replace its source to script draws.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A source of draws. The default is a seeded xoshiro-style generator.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual int RangeInt(int minInclusive, int maxExclusive) = 0;
  virtual float RangeFloat(float minInclusive, float maxInclusive) = 0;
  virtual void Seed(uint64_t seed) = 0;
};

struct Random {
  // Integer in [a, b): b is excluded; returns a when b <= a.
  static int Range(int a, int b);
  // Float in [a, b], both ends included.
  static float Range(float a, float b);
  // Float in [0, 1].
  static float value();
  static void InitState(uint64_t seed);

  // Replaces the source (tests); null restores the default generator.
  static void SetSource(std::unique_ptr<RandomSource> source);
  static RandomSource& Source();
};

}  // namespace engine
