// Integer arithmetic for balances and counters that stops at the ends of int instead of
// wrapping: a huge coin value in the data or a long run must not turn a balance negative.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace game {

inline int SaturatingAdd(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

inline int SaturatingMul(int a, int b) {
  const int64_t product = static_cast<int64_t>(a) * b;
  return static_cast<int>(std::clamp<int64_t>(product, INT_MIN, INT_MAX));
}

// A float amount as a whole count, truncated toward zero and clamped into int; NaN gives 0.
inline int SaturatingCount(float amount) {
  if (std::isnan(amount)) return 0;
  const double clamped = std::clamp(static_cast<double>(amount), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  return static_cast<int>(clamped);
}

}  // namespace game
