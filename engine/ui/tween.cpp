// Tween timing and the three value tweens.
#include "engine/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/detail/ui_internal.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;  // overshoot of the Back eases
}  // namespace

namespace detail {
// Holds plain pointers to the enabled tweens: OnEnable adds one unless it is already listed, and
// OnDisable removes it. The list is created on first use, whatever the order of static
// initialisation.
std::vector<Tween*>& LiveTweens() {
  static std::vector<Tween*> tweens;
  return tweens;
}
}  // namespace detail

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return t * t;
    case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case Ease::BackIn: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::BackOut: {
      float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
  }
  return t;
}

// ---- control ----------------------------------------------------------------------------------

void Tween::Play(bool forward) {
  direction_ = forward ? 1 : -1;
  SetEnabled(true);
}

void Tween::ResetToBeginning() {
  factor_ = 0.0f;
  delayLeft_ = delay;
  delayArmed_ = true;
  // Applied at once, so the start value already shows while the delay runs.
  Apply(ApplyEase(ease, 0.0f));
}

void Tween::Replay() {
  ResetToBeginning();
  PlayForward();
}

void Tween::Sample(float factor) {
  factor_ = std::clamp(factor, 0.0f, 1.0f);
  Apply(ApplyEase(ease, factor_));
}

void Tween::OnEnable() {
  auto& live = detail::LiveTweens();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Tween::OnDisable() { std::erase(detail::LiveTweens(), this); }

void Tween::Start() {
  // The first run of a tween waits its delay like a rewound one.
  if (!delayArmed_) {
    delayLeft_ = delay;
    delayArmed_ = true;
  }
}

void Tween::Step(float seconds) {
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0.0f) return;
    // Time left over from the delay goes into the motion: 0.1 s of delay and a step of 0.25 s
    // leave 0.15 s.
    seconds = -delayLeft_;
    delayLeft_ = 0.0f;
  }
  float rate = duration > 0.0f ? 1.0f / duration : 1e9f;
  factor_ += direction_ * seconds * rate;
  bool finished = false;
  switch (style) {
    case TweenStyle::Once:
      if ((direction_ > 0 && factor_ >= 1.0f) || (direction_ < 0 && factor_ <= 0.0f)) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        finished = true;
      }
      break;
    case TweenStyle::Loop:
      // Wraps in both directions: 1.25 becomes 0.25, and -0.25 becomes 0.75.
      factor_ -= std::floor(factor_);
      break;
    case TweenStyle::PingPong:
      while (factor_ > 1.0f || factor_ < 0.0f) {
        // Reflects at the end that was passed and turns round, so 1.25 becomes 0.75 running
        // backwards. A long step may need several reflections.
        factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
        direction_ = -direction_;
      }
      break;
  }
  Apply(ApplyEase(ease, factor_));
  if (finished) {
    // Disabled before the callback, so that onFinished can start the tween again; the other order
    // would switch it straight off.
    SetEnabled(false);
    if (onFinished) onFinished(this);
  }
}

// ---- value tweens -----------------------------------------------------------------------------

void TweenPosition::SetStartToCurrent() { from = transform()->localPosition(); }
void TweenPosition::SetEndToCurrent() { to = transform()->localPosition(); }

void TweenPosition::Apply(float t) { transform()->SetLocalPosition(from + (to - from) * t); }

void TweenScale::Apply(float t) { transform()->SetLocalScale(from + (to - from) * t); }

void TweenAlpha::Apply(float t) {
  Widget* w = GetComponent<Widget>();
  if (!w) {
    Log::WarningOnce("tweenalpha:" + name(), Str("ui: alpha tween on '", name(), "' has no widget"));
    return;
  }
  w->SetAlpha(from + (to - from) * t);
}

}  // namespace engine
