/*
 * Stores the curves and events of a clip and poses an object from them. SetCurve resolves the
 * property name to a channel when it makes a binding, and AddEvent keeps the events sorted, which
 * length() relies on to find the last one. SampleAnimation passes the whole clip through a
 * PoseMixer at full weight.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/anim/detail/clip_playback.h"

namespace engine {

CurveChannel AnimationClip::ChannelOf(const std::string& property) {
  static const std::pair<const char*, CurveChannel> kNames[] = {
      {"localPosition.x", CurveChannel::PositionX},    {"localPosition.y", CurveChannel::PositionY},
      {"localPosition.z", CurveChannel::PositionZ},    {"localEulerAngles.x", CurveChannel::EulerX},
      {"localEulerAngles.y", CurveChannel::EulerY},    {"localEulerAngles.z", CurveChannel::EulerZ},
      {"localRotation.x", CurveChannel::RotationX},    {"localRotation.y", CurveChannel::RotationY},
      {"localRotation.z", CurveChannel::RotationZ},    {"localRotation.w", CurveChannel::RotationW},
      {"localScale.x", CurveChannel::ScaleX},          {"localScale.y", CurveChannel::ScaleY},
      {"localScale.z", CurveChannel::ScaleZ}};
  for (auto& [name, channel] : kNames)
    if (property == name) return channel;
  // Any name outside the table becomes a Float curve without a warning, so "_Brightness" lands
  // here, and so would "localposition.x".
  return CurveChannel::Float;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
  for (CurveBinding& b : curves_)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  curves_.push_back(CurveBinding{path, property, ChannelOf(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound places an event after those with the same time, so events that share a time keep
  // the order in which they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, std::move(event));
}

float AnimationClip::length() const {
  // A negative length_ means no length was set; a set length of 0 counts.
  if (length_ >= 0.0f) return length_;
  float end = 0.0f;
  for (const CurveBinding& b : curves_) end = std::max(end, b.curve.endTime());
  if (!events_.empty()) end = std::max(end, events_.back().time);
  return end;
}

void AnimationClip::SampleAnimation(GameObject* root, float seconds) const {
  detail::PoseMixer mixer;
  mixer.Add(*this, seconds, 1.0f, root);
  mixer.Apply();
}

}  // namespace engine
