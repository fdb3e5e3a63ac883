/*
 * Sorts frame times into logarithmic buckets and reads percentiles back by walking their counts
 * upward.
 */
#include "app/frame_time_stats.h"

#include <algorithm>
#include <cmath>

namespace {

int BucketOf(double ms) {
  if (!(ms > FrameTimeStats::kMinMs)) return 0;  // also NaN
  // 16.7 ms gives log10(16700) * 100 = 422.3, so bucket 422, whose middle is about 16.79 ms.
  const int index = static_cast<int>(std::log10(ms / FrameTimeStats::kMinMs) * FrameTimeStats::kBucketsPerDecade);
  return std::clamp(index, 0, FrameTimeStats::kBucketCount - 1);
}

double BucketMiddle(int index) {
  return FrameTimeStats::kMinMs * std::pow(10.0, (index + 0.5) / FrameTimeStats::kBucketsPerDecade);
}

}  // namespace

void FrameTimeStats::Add(double frameMs) {
  ++buckets_[static_cast<size_t>(BucketOf(frameMs))];
  ++count_;
  maxMs_ = std::max(maxMs_, frameMs);
}

double FrameTimeStats::Percentile(double p) const {
  if (count_ == 0) return 0.0;
  // The same rank a sorted list would give: the nearest of count - 1 steps.
  const int64_t rank = static_cast<int64_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1) + 0.5);
  int64_t seen = 0;
  for (int i = 0; i < kBucketCount; ++i) {
    seen += buckets_[static_cast<size_t>(i)];
    // Rank counts from zero, hence the strict comparison. The cap matters when every frame took
    // 16.7 ms: the middle, 16.79, would exceed the true maximum.
    if (seen > rank) return std::min(BucketMiddle(i), maxMs_);
  }
  return maxMs_;
}
