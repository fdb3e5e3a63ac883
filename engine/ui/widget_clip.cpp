/*
 * Plays keyframe curves onto the widget and transform of its own object. Play restarts the clock
 * and applies the first pose at once; Update then advances the time, wraps or ends it at
 * Duration(), and passes it to Sample, which evaluates each curve and writes the value by channel
 * name.
 */
#include "engine/ui/widget_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/widget.h"

namespace engine {

float ClipCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // First key later than t. The two returns above rule out both ends, so next - 1 is valid; this
  // needs the keys sorted by time.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const ClipKey& k) { return x < k.time; });
  const ClipKey& b = *next;
  const ClipKey& a = *(next - 1);
  float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  if (smooth) u = u * u * (3.0f - 2.0f * u);
  return a.value + (b.value - a.value) * u;
}

float WidgetClipData::Duration() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const ClipCurve& c : curves)
    if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
  return end;
}

void WidgetClip::Play() {
  playing_ = true;
  time_ = 0.0f;
  Sample(0.0f);
}

void WidgetClip::Stop() { playing_ = false; }

void WidgetClip::OnEnable() {
  if (playOnEnable) Play();
}

void WidgetClip::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime;
  float duration = clip.Duration();
  if (time_ >= duration) {
    // The remainder keeps the overshoot: 2.1 s into a 2 s clip goes on at 0.1. A zero duration
    // takes the other branch, since fmod by 0 gives NaN.
    if (clip.loop && duration > 0.0f) {
      time_ = std::fmod(time_, duration);
    } else {
      time_ = duration;
      Sample(time_);
      // Cleared before the callback, so that onFinished can call Play and the clip keeps running.
      playing_ = false;
      if (onFinished) onFinished(this);
      return;
    }
  }
  Sample(time_);
}

void WidgetClip::Sample(float t) {
  Transform* tr = transform();
  for (const ClipCurve& c : clip.curves) {
    float v = c.Evaluate(t);
    if (c.channel == "alpha") {
      if (Widget* w = GetComponent<Widget>()) w->SetAlpha(v);
    } else if (c.channel == "scale") {
      tr->SetLocalScale(glm::vec3(v));
    } else if (c.channel == "scale.x" || c.channel == "scale.y") {
      // Reads the scale back, so that the other axes keep what an earlier curve set.
      glm::vec3 s = tr->localScale();
      (c.channel == "scale.x" ? s.x : s.y) = v;
      tr->SetLocalScale(s);
    } else if (c.channel == "position.x" || c.channel == "position.y") {
      glm::vec3 p = tr->localPosition();
      (c.channel == "position.x" ? p.x : p.y) = v;
      tr->SetLocalPosition(p);
    } else if (c.channel == "rotation.z") {
      glm::vec3 e = tr->localEulerAngles();
      e.z = v;
      tr->SetLocalEulerAngles(e);
    } else {
      Log::WarningOnce("clip:" + c.channel, Str("ui: clip '", clip.name, "' drives unknown channel '", c.channel, "'"));
    }
  }
}

}  // namespace engine
