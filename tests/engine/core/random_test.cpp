/*
 * Checks the range limits of the global random generator, that a seed repeats its draws, and that
 * its source can be replaced.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

using namespace engine;

TEST(RandomTest, RangesKeepTheirEnds) {
  // A fixed seed makes the 5000 draws the same on each run, so the check that both ends appear
  // cannot fail by chance.
  Random::InitState(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);  // upper bound excluded
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    sawLow |= v == 0;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameDraws) {
  Random::InitState(42);
  int a = Random::Range(0, 1000000);
  Random::InitState(42);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(RandomTest, SourceCanBeScripted) {
  struct Scripted : RandomSource {
    int RangeInt(int a, int) override { return a + 1; }
    float RangeFloat(float, float b) override { return b; }
    void Seed(uint64_t) override {}
  };
  Random::SetSource(std::make_unique<Scripted>());
  EXPECT_EQ(Random::Range(10, 20), 11);
  // `value()` draws through the source's RangeFloat with 1 as the upper end, so the scripted
  // source returns exactly 1.
  EXPECT_EQ(Random::value(), 1.0f);
  // The source is global, so the scripted one is taken out before other tests draw.
  Random::SetSource(nullptr);
}
