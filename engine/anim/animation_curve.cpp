/*
 * Evaluates keyed float curves by cubic Hermite interpolation and edits their key lists. The
 * constructor and AddKey keep keys_ in time order, which the binary searches in AddKey and
 * Evaluate depend on. Evaluate brings an outside time back through WrapInto before it blends the
 * two surrounding keys.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Tangents equal to the chord's slope make the cubic a straight line; equal times get slope 0
  // instead of a division by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

namespace {

// Maps a time outside [start, end] back inside for the repeating wrap modes.
float WrapInto(float t, float start, float end, WrapMode mode) {
  const float span = end - start;
  if (span <= 0.0f) return start;
  // floor also handles times before the start: with keys from 0 to 2, -0.5 becomes 1.5 and 5
  // becomes 1.
  if (mode == WrapMode::Loop) return start + (t - start) - span * std::floor((t - start) / span);
  if (mode == WrapMode::PingPong) {
    // A full cycle runs out and back, so with keys from 0 to 2 a time of 3 folds to 1.
    const float u = std::fmod(std::fabs(t - start), 2.0f * span);
    return start + (u <= span ? u : 2.0f * span - u);
  }
  return std::clamp(t, start, end);
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time, end = keys_.back().time;
  if (t < start) t = WrapInto(t, start, end, preWrapMode);
  if (t > end) t = WrapInto(t, start, end, postWrapMode);
  if (t <= start) return keys_.front().value;
  if (t >= end) return keys_.back().value;

  // Here t lies strictly between the first and last key, so hi is neither begin() nor end() and hi
  // - 1 exists.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // Must come before the sum below, which an infinite tangent would turn infinite or NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per time unit while s runs from 0 to 1, hence the factor dt on h10 and
  // h11.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
