// Keyframed float curves with Hermite interpolation, as an editor would author them:
// boss durations and intervals by level, clip channels, tween shapes.
// Depends on nothing but the standard library.
#pragma once

#include <vector>

namespace engine {

// How a curve or clip behaves outside its keys. For curves Default, Once and ClampForever
// all hold the end values.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope (value per time unit) arriving at the key; infinity: step
  float outTangent = 0.0f;  // slope leaving the key; infinity: step (hold until the next key)
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time on the way in

  // ---- shapes
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // ---- queries
  // The value at `time`; outside the keys as the wrap modes say (default: the end values).
  // No keys: 0. One key: its value.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // ---- editing
  // Inserts in time order (replacing a key at the same time); returns its index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);  // flat tangents
  void RemoveKey(int index);

  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
