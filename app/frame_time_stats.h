// Frame-time figures of a run in a fixed amount of memory, however long the run: a histogram
// of logarithmic buckets (about 2% wide) from 1 microsecond to 100 seconds, plus the exact
// maximum. Percentiles are read back as the middle of their bucket.
#pragma once

#include <array>
#include <cstdint>

class FrameTimeStats {
 public:
  void Add(double frameMs);
  // p in [0, 1]; 0 with no frames.
  double Percentile(double p) const;
  double MaxMs() const { return maxMs_; }
  int64_t Count() const { return count_; }

  static constexpr double kMinMs = 0.001;
  static constexpr double kMaxMs = 100000.0;
  static constexpr int kBucketsPerDecade = 100;
  static constexpr int kBucketCount = 8 * kBucketsPerDecade;  // kMinMs to kMaxMs

 private:
  std::array<int64_t, kBucketCount> buckets_{};
  int64_t count_ = 0;
  double maxMs_ = 0.0;
};
