/*
 * Turns an unwrapped playhead into clip time, fires the events it passed, and blends sampled
 * curves into one pose. PoseMixer::Add only accumulates weighted sums per object and channel;
 * nothing reaches a transform until Apply divides, writes and empties the targets. So each clip of
 * a pose must be added before the single Apply.
 */
#include "engine/anim/detail/clip_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animated_property.h"
#include "engine/core/method_registry.h"

namespace engine::detail {

// The floor makes a negative Loop playhead wrap too: length 2, t -0.5 gives -0.5 + 2 = 1.5, and t
// exactly 2 gives 0. PingPong folds at twice the length: length 2, t 3 gives 4 - 3 = 1.
double ClipTime(double t, double length, WrapMode mode) {
  if (length <= 0.0) return 0.0;
  if (mode == WrapMode::Loop) return t - length * std::floor(t / length);
  if (mode == WrapMode::PingPong) {
    const double u = std::fmod(std::fabs(t), 2.0 * length);
    return u <= length ? u : 2.0 * length - u;
  }
  return std::clamp(t, 0.0, length);
}

namespace {

// Fires events with lo < e <= hi (or lo <= e when loInclusive), ascending.
bool FireForward(const AnimationClip& clip, double lo, double hi, bool loInclusive,
                 const std::function<bool(const AnimationEvent&)>& fire) {
  // Nothing is sorted here, so firing in time order relies on clip.events() being ascending.
  for (const AnimationEvent& e : clip.events())
    if ((loInclusive ? e.time >= lo : e.time > lo) && e.time <= hi)
      if (!fire(e)) return false;
  return true;
}

// Fires events with lo <= e < hi (or e <= hi when hiInclusive), descending: a backward pass.
bool FireBackward(const AnimationClip& clip, double lo, double hi, bool hiInclusive,
                  const std::function<bool(const AnimationEvent&)>& fire) {
  const auto& ev = clip.events();
  for (auto it = ev.rbegin(); it != ev.rend(); ++it)
    if (it->time >= lo && (hiInclusive ? it->time <= hi : it->time < hi))
      if (!fire(*it)) return false;
  return true;
}

}  // namespace

void FireEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool fresh,
                const std::function<bool(const AnimationEvent&)>& fire) {
  // A playhead that moved backward fires nothing.
  if (clip.events().empty() || to < from) return;
  const double L = clip.length();
  if (L <= 0.0 || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) {
    // Once both ends clamp to the clip end the range is empty, so an end event fires on arrival
    // and not again while the pose is held.
    FireForward(clip, std::clamp(from, 0.0, std::max(0.0, L)), std::clamp(to, 0.0, std::max(0.0, L)), fresh, fire);
    return;
  }
  // Each k is one traversal of the clip. Loop, L 1, from 0.8 to 2.3: passes 0 to 2 cover (0.8, 1],
  // [0, 1] and [0, 0.3].
  double kFrom = std::floor(from / L);
  const double kTo = std::floor(to / L);
  // After a long frame the oldest passes are dropped. The first kept one starts on its boundary
  // and counts as fresh, because the pass that would have led into it is skipped.
  if (kTo - kFrom > kMaxEventPassesPerStep) {
    kFrom = kTo - kMaxEventPassesPerStep;
    from = kFrom * L;
    fresh = true;
  }
  for (double k = kFrom; k <= kTo; k += 1.0) {
    const double a = std::max(from, k * L) - k * L;
    const double b = std::min(to, (k + 1.0) * L) - k * L;
    const bool first = k == kFrom;
    if (mode == WrapMode::Loop) {
      // 0 and the end are different moments of a loop: a pass entered by wrapping includes 0.
      if (!FireForward(clip, a, b, first ? fresh : true, fire)) return;
    } else if (static_cast<long long>(k) % 2 == 0) {
      // The turning points were fired on arrival; a pass entered by turning excludes them.
      if (!FireForward(clip, a, b, first && fresh, fire)) return;
    } else {
      // Odd passes run from the end to the start, so the range is mirrored: L 2, playhead 2.5 to 3
      // has a 0.5 and b 1, covering clip times 1.5 down to 1.
      if (!FireBackward(clip, L - b, L - a, first && fresh, fire)) return;
    }
  }
}

// True means only that there was a target; whether the call found a method is not reported.
bool SendEvent(GameObject* target, const AnimationEvent& event) {
  if (!target) return false;
  MethodArg arg;
  arg.stringValue = event.stringParameter;
  arg.floatValue = event.floatParameter;
  arg.intValue = event.intParameter;
  MethodRegistry::Invoke(target, event.functionName, arg);
  return true;
}

// ---- pose -----------------------------------------------------------------------------

PoseMixer::Target& PoseMixer::TargetFor(GameObject* object) {
  // The returned reference lasts until the next new target, since targets_ may reallocate; Add
  // finishes with it before asking for another.
  for (Target& t : targets_)
    if (t.object.get() == object) return t;
  targets_.emplace_back();
  targets_.back().object = object;
  return targets_.back();
}

void PoseMixer::Add(const AnimationClip& clip, double clipSeconds, float weight, GameObject* root) {
  if (weight <= 0.0f || !root) return;
  const float t = static_cast<float>(clipSeconds);
  for (const CurveBinding& b : clip.curves()) {
    GameObject* object = root;
    if (!b.path.empty()) {
      Transform* child = root->transform()->Find(b.path);
      // A curve whose path finds no child adds no weight, so it cannot pull the blend.
      if (!child) continue;
      object = child->gameObject();
    }
    Target& target = TargetFor(object);
    const float v = b.curve.Evaluate(t);
    if (b.channel == CurveChannel::Float) {
      auto it = std::find_if(target.floats.begin(), target.floats.end(),
                             [&](const Target::Value& x) { return x.property == b.property; });
      if (it == target.floats.end()) it = target.floats.insert(target.floats.end(), Target::Value{b.property});
      it->sum += v * weight;
      it->weight += weight;
    } else {
      // The channel's value is the array index, so transform channels must stay numbered below
      // kChannels.
      const int c = static_cast<int>(b.channel);
      target.sum[c] += v * weight;
      target.weight[c] += weight;
    }
  }
}

// Dividing by the summed weight gives a mean: 2 at 0.75 and 6 at 0.25 give 3, while a lone clip at
// 0.25 still writes its full value.
void PoseMixer::Apply() {
  auto channel = [](const Target& t, int c, float current) { return t.weight[c] > 0.0f ? t.sum[c] / t.weight[c] : current; };
  auto any = [](const Target& t, int first, int count) {
    for (int c = first; c < first + count; ++c)
      if (t.weight[c] > 0.0f) return true;
    return false;
  };
  for (Target& t : targets_) {
    GameObject* o = t.object.get();
    if (!o) continue;
    Transform* tr = o->transform();
    constexpr int P = static_cast<int>(CurveChannel::PositionX), E = static_cast<int>(CurveChannel::EulerX),
                  R = static_cast<int>(CurveChannel::RotationX), S = static_cast<int>(CurveChannel::ScaleX);
    if (any(t, P, 3)) {
      const glm::vec3 p = tr->localPosition();
      tr->SetLocalPosition({channel(t, P, p.x), channel(t, P + 1, p.y), channel(t, P + 2, p.z)});
    }
    if (any(t, R, 4)) {
      // Components without a curve keep their current value. glm::quat takes w first, although the
      // channels store it last.
      const glm::quat q = tr->localRotation();
      glm::quat r(channel(t, R + 3, q.w), channel(t, R, q.x), channel(t, R + 1, q.y), channel(t, R + 2, q.z));
      const float len = glm::length(r);
      // Opposed rotations can cancel to nearly zero length; the old rotation is then kept instead
      // of dividing by it.
      if (len > 1e-6f) tr->SetLocalRotation(r / len);
    } else if (any(t, E, 3)) {
      const glm::vec3 e = tr->localEulerAngles();
      tr->SetLocalEulerAngles({channel(t, E, e.x), channel(t, E + 1, e.y), channel(t, E + 2, e.z)});
    }
    if (any(t, S, 3)) {
      const glm::vec3 s = tr->localScale();
      tr->SetLocalScale({channel(t, S, s.x), channel(t, S + 1, s.y), channel(t, S + 2, s.z)});
    }
    for (const Target::Value& f : t.floats)
      if (f.weight > 0.0f) AnimatedProperties::Set(o, f.property, f.sum / f.weight);
  }
  targets_.clear();
}

}  // namespace engine::detail
