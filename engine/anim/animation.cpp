/*
 * Plays named clips on a game object: each clip sits in a state with its own time, speed and
 * weight, and the enabled states are blended into one pose. Play and CrossFade only set up states;
 * Step, called through AnimRegistry while the component is active, moves time, fires events, moves
 * weights and then writes the pose. OnEnable and OnDisable keep the registration in step with the
 * component. Events can run code that changes or destroys this component, which is why Step checks
 * again after firing them.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/detail/anim_registry.h"
#include "engine/anim/detail/clip_playback.h"
#include "engine/core/log.h"

namespace engine {

// ---- AnimationState ---------------------------------------------------------------------

void AnimationState::SetTime(float seconds) {
  time_ = seconds;
  // Marks the time as set rather than reached by playing; the next Step passes the mark to
  // FireEvents once and clears it.
  fresh_ = true;
}

float AnimationState::normalizedTime() const {
  const float len = length();
  // Not wrapped: 5 s into a looping 2 s clip gives 2.5. A clip without length gives 0 instead of a
  // division by zero.
  return len > 0.0f ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(t * length()); }

// ---- clips ------------------------------------------------------------------------------

Animation::~Animation() {
  // Covers destruction without a prior OnDisable, which would leave a dangling pointer in the
  // registry.
  if (registered_) detail::AnimRegistry::Remove(this);
}

AnimationState* Animation::AddClip(AnimationClipPtr clip, const std::string& name) {
  if (!clip) return nullptr;
  const std::string stateName = name.empty() ? clip->name() : name;
  // A known name reuses its state, so pointers to it stay valid and its speed, weight and enabled
  // flag carry over; only clip, wrap mode and time are replaced.
  AnimationState* s = Find(stateName);
  if (!s) {
    states_.push_back(std::make_unique<AnimationState>());
    s = states_.back().get();
    s->name_ = stateName;
  }
  s->clip_ = std::move(clip);
  // A clip without a wrap mode of its own takes the component's mode as it is at this moment.
  s->wrapMode_ = s->clip_->wrapMode() == WrapMode::Default ? wrapMode_ : s->clip_->wrapMode();
  s->time_ = 0.0;
  return s;
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name_ == name; });
}

AnimationClip* Animation::GetClip(const std::string& name) const {
  AnimationState* s = Find(name);
  return s ? s->clip() : nullptr;
}

AnimationState* Animation::Find(const std::string& name) const {
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

AnimationState* Animation::operator[](const std::string& name) const {
  AnimationState* s = Find(name);
  if (!s) Log::WarningOnce("anim:state:" + name, Str("anim: '", this->name(), "' has no clip named '", name, "'"));
  return s;
}

void Animation::SetClip(AnimationClipPtr clip) {
  clip_ = std::move(clip);
  if (clip_ && !Find(clip_->name())) AddClip(clip_);
}

// ---- playback ---------------------------------------------------------------------------

void Animation::StartState(AnimationState* s) {
  // A state already playing keeps its time, so calling Play for it every frame does not restart
  // it.
  if (!s->enabled_) {
    s->enabled_ = true;
    s->time_ = 0.0;
    s->fresh_ = true;
  }
}

void Animation::StopState(AnimationState* s) {
  s->enabled_ = false;
  s->time_ = 0.0;
  s->weight_ = s->targetWeight_ = 0.0f;
  s->fadeRate_ = 0.0f;
}

bool Animation::Play() {
  if (!clip_) {
    Log::WarningOnce("anim:noclip:" + name(), Str("anim: '", name(), "' has no default clip to play"));
    return false;
  }
  return Play(clip_->name());
}

bool Animation::Play(const std::string& name) {
  // Set before the name is looked up, so even a failed call keeps Start from playing the default
  // clip.
  playedSinceEnable_ = true;
  AnimationState* target = (*this)[name];
  // An unknown name returns before the loop below, leaving the current states playing.
  if (!target) return false;
  for (auto& s : states_)
    if (s.get() != target) StopState(s.get());
  StartState(target);
  target->weight_ = target->targetWeight_ = 1.0f;
  target->fadeRate_ = 0.0f;
  return true;
}

void Animation::CrossFade(const std::string& name, float seconds) {
  playedSinceEnable_ = true;
  AnimationState* target = (*this)[name];
  if (!target) return;
  if (seconds <= 0.0f) {
    Play(name);
    return;
  }
  // Weight change per second: a fade of 0.25 s gives 4, so a step of 0.05 s moves a weight by 0.2
  // and a full fade takes five steps.
  const float rate = 1.0f / seconds;
  for (auto& s : states_) {
    if (s.get() == target || !s->enabled_) continue;
    s->targetWeight_ = 0.0f;
    s->fadeRate_ = rate;
  }
  // Leaves the weight alone, so a target that is still fading out rises again from where it is.
  StartState(target);
  target->targetWeight_ = 1.0f;
  target->fadeRate_ = rate;
}

void Animation::Stop() {
  for (auto& s : states_) StopState(s.get());
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = Find(name)) StopState(s);
}

void Animation::Rewind() {
  for (auto& s : states_) s->SetTime(0.0f);
}

void Animation::Rewind(const std::string& name) {
  if (AnimationState* s = Find(name)) s->SetTime(0.0f);
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

bool Animation::IsPlaying(const std::string& name) const {
  AnimationState* s = Find(name);
  return s && s->enabled_;
}

// Writes the pose at the current times; no time passes and no events fire.
void Animation::Sample() { WritePose(); }

void Animation::WritePose() {
  detail::PoseMixer mixer;
  for (auto& s : states_)
    if (s->enabled_ && s->weight_ > 0.0f)
      mixer.Add(*s->clip_, detail::ClipTime(s->time_, s->clip_->length(), s->wrapMode_), s->weight_, gameObject());
  mixer.Apply();
}

void Animation::Step(float dt) {
  Ref<Animation> self(this);
  // Events may add, remove or stop states: walk the names of those playing now.
  std::vector<AnimationState*> playing;
  for (auto& s : states_)
    if (s->enabled_) playing.push_back(s.get());
  std::vector<AnimationState*> finished;
  for (AnimationState* s : playing) {
    // An event of an earlier state may have stopped this one during the same step.
    if (!s->enabled_) continue;
    const double from = s->time_;
    s->time_ += static_cast<double>(dt) * s->speed_;
    const double length = s->clip_->length();
    const bool fresh = s->fresh_;
    s->fresh_ = false;
    // Events fire only when time does not run backwards; a state with negative speed passes over
    // them silently.
    if (s->speed_ >= 0.0f) {
      AnimationClipPtr keep = s->clip_;  // an event may remove the state
      detail::FireEvents(*keep, s->wrapMode_, from, s->time_, fresh, [&](const AnimationEvent& e) {
        return detail::SendEvent(gameObject(), e) && self && isActiveAndEnabled();
      });
      // An event may have destroyed this component, so this must come before any further use of
      // its members. The next line does the same for the state, comparing addresses only.
      if (!self) return;
      if (std::none_of(states_.begin(), states_.end(), [&](auto& x) { return x.get() == s; })) continue;
    }
    if (s->fadeRate_ > 0.0f) {
      const float step = s->fadeRate_ * dt;
      // The min and max stop the weight exactly on its target, from 0.9 with a step of 0.2 to 1.0,
      // which makes the equality test below reliable.
      s->weight_ = s->weight_ < s->targetWeight_ ? std::min(s->targetWeight_, s->weight_ + step)
                                                 : std::max(s->targetWeight_, s->weight_ - step);
      if (s->weight_ == s->targetWeight_) s->fadeRate_ = 0.0f;
      if (s->weight_ <= 0.0f && s->targetWeight_ <= 0.0f) finished.push_back(s);
    }
    const bool once = s->wrapMode_ == WrapMode::Once || s->wrapMode_ == WrapMode::Default;
    // Below zero is the end for a state played backwards. The clamp puts an overshoot, such as
    // 1.02 s in a 1 s clip, on the exact end pose.
    if (once && (s->time_ >= length || s->time_ < 0.0)) {
      s->time_ = std::clamp(s->time_, 0.0, length);
      finished.push_back(s);  // the end pose is written below, then the state stops
    }
  }
  WritePose();
  // Must follow WritePose, because StopState clears time and weight. A state listed twice, faded
  // out and at its end in one step, is simply stopped twice to the same effect.
  for (AnimationState* s : finished)
    if (std::any_of(states_.begin(), states_.end(), [&](auto& x) { return x.get() == s; })) StopState(s);
}

// ---- hooks ------------------------------------------------------------------------------

void Animation::OnEnable() {
  detail::AnimRegistry::Add(this);
  registered_ = true;
  // Cleared before Play, which sets it again; the other order would make Start play the clip a
  // second time.
  playedSinceEnable_ = false;
  if (playAutomatically_ && clip_) Play();
}

void Animation::Start() {
  // Builders set the default clip after AddComponent has already enabled the component.
  if (playAutomatically_ && clip_ && !playedSinceEnable_) Play();
}

void Animation::OnDisable() {
  detail::AnimRegistry::Remove(this);
  registered_ = false;
}

}  // namespace engine
