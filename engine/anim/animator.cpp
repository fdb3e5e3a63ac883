/*
 * Runs a state machine over animation clips. The controller holds the states, parameters and
 * transitions; the animator holds its own parameter values and two playbacks, one for the current
 * state and one for the state being faded in. Step advances the playbacks and fires their events,
 * completes a finished fade, begins at most one transition and then writes the blended pose. Event
 * handlers run in the middle of a step and may swap the controller or destroy the animator, so the
 * state is tested again after each advance. Playbacks refer to states by index, so they are reset
 * whenever a controller is set.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/detail/anim_registry.h"
#include "engine/anim/detail/clip_playback.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A state without a clip (or with a zero-length clip) still counts time, as if 1 s long, so
// exit times on it mean something.
constexpr double kEmptyStateSeconds = 1.0;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    default: return "trigger";
  }
}

}  // namespace

// ---- AnimatorController -------------------------------------------------------------------

AnimatorStateDef& AnimatorController::AddState(const std::string& name, AnimationClipPtr clip, float speed) {
  // The first state added becomes the default unless one is already named.
  if (defaultState_.empty()) defaultState_ = name;
  states_.push_back(AnimatorStateDef{name, std::move(clip), speed});
  return states_.back();
}

void AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
  for (auto& p : parameters_)
    if (p.name == name) {
      // Redefining a parameter replaces its type and default too. Animators already using this
      // controller hold copies and see the change only at their next SetController.
      p = AnimatorParameterDef{name, type, defaultValue};
      return;
    }
  parameters_.push_back(AnimatorParameterDef{name, type, defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
  transitions_.emplace_back();
  transitions_.back().from = from;
  transitions_.back().to = to;
  return transitions_.back();
}

// An empty source name is what marks a transition as leaving from any state; PickTransition tests
// for it.
AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to) { return AddTransition("", to); }

// With duplicate names the state added first is found; -1 means there is none.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// ---- set-up -----------------------------------------------------------------------------

Animator::~Animator() {
  // Covers destruction while still enabled; after OnDisable the flag is already false.
  if (registered_) detail::AnimRegistry::Remove(this);
}

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  // paramNames_ and params_ are parallel arrays and must be cleared and filled together. This
  // happens before the null test, so setting a null controller also drops the old parameters and
  // playback.
  paramNames_.clear();
  params_.clear();
  current_ = next_ = Playback{};
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) {
    paramNames_.push_back(p.name);
    params_.push_back(Param{p.type, p.defaultValue});
  }
  const int entry = controller_->FindState(controller_->defaultState());
  if (entry >= 0) Enter(current_, entry, 0.0f);
}

// ---- parameters -------------------------------------------------------------------------

const Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type, const char* use) const {
  for (size_t i = 0; i < paramNames_.size(); ++i)
    if (paramNames_[i] == name) {
      // A parameter of the right name but another type is treated as missing: the search ends and
      // the warning is logged.
      if (params_[i].type == type) return &params_[i];
      break;
    }
  Log::WarningOnce(Str("anim:param:", name, ":", use),
                   Str("anim: '", this->name(), "' has no ", TypeName(type), " parameter '", name, "' (", use, ")"));
  return nullptr;
}

// Shares the const lookup; the cast only takes off the const added for that call.
Animator::Param* Animator::FindParam(const std::string& name, AnimatorParameterType type, const char* use) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type, use));
}

void Animator::SetBool(const std::string& n, bool v) {
  // Every parameter type is stored as a float, which lets ConditionsHold compare them all in the
  // same way.
  if (Param* p = FindParam(n, AnimatorParameterType::Bool, "SetBool")) p->value = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& n) const {
  const Param* p = FindParam(n, AnimatorParameterType::Bool, "GetBool");
  return p && p->value != 0.0f;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Float, "SetFloat")) p->value = v;
}
float Animator::GetFloat(const std::string& n) const {
  const Param* p = FindParam(n, AnimatorParameterType::Float, "GetFloat");
  return p ? p->value : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (Param* p = FindParam(n, AnimatorParameterType::Int, "SetInteger")) p->value = static_cast<float>(v);
}
int Animator::GetInteger(const std::string& n) const {
  const Param* p = FindParam(n, AnimatorParameterType::Int, "GetInteger");
  return p ? static_cast<int>(p->value) : 0;
}
void Animator::SetTrigger(const std::string& n) {
  // The trigger stays set across steps until Begin takes a transition that tests it, ResetTrigger
  // clears it or SetController restores the defaults.
  if (Param* p = FindParam(n, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1.0f;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Param* p = FindParam(n, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0.0f;
}

// ---- playback ---------------------------------------------------------------------------

double Animator::StateLength(int state) const {
  const AnimationClipPtr& clip = controller_->states()[static_cast<size_t>(state)].clip;
  const double len = clip ? clip->length() : 0.0;
  // The substitute length also keeps the divisions by StateLength away from zero.
  return len > 0.0 ? len : kEmptyStateSeconds;
}

WrapMode Animator::StateWrap(int state) const {
  const AnimationClipPtr& clip = controller_->states()[static_cast<size_t>(state)].clip;
  const WrapMode m = clip ? clip->wrapMode() : WrapMode::ClampForever;
  // Default and Once are turned into ClampForever, because a state stays current after its clip
  // has run out, until something replaces it.
  return (m == WrapMode::Loop || m == WrapMode::PingPong) ? m : WrapMode::ClampForever;
}

void Animator::Enter(Playback& p, int state, float normalizedTime) {
  p.state = state;
  // The start is given in state lengths: 0.5 in a 2 s clip starts at 1.0 s.
  p.time = static_cast<double>(normalizedTime) * StateLength(state);
  p.fresh = true;
}

void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    Log::WarningOnce("anim:animstate:" + state, Str("anim: '", name(), "' has no state '", state, "'"));
    return;
  }
  // Any running fade is dropped, even when the current state is the one asked for and goes on
  // playing.
  next_ = Playback{};
  // Negative infinity means no particular start time: a state that is already current continues
  // where it is, and another one starts at 0.
  if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
    if (current_.state != index) Enter(current_, index, 0.0f);
  } else {
    Enter(current_, index, normalizedTime);
  }
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  // Without a time to fade over or a state to fade from, this is a plain Play, which also logs an
  // unknown name.
  if (index < 0 || seconds <= 0.0f || current_.state < 0) {
    Play(state, layer, normalizedTime);
    return;
  }
  Enter(next_, index, normalizedTime);
  fadeSeconds_ = seconds;
  fadeElapsed_ = 0.0;
}

bool Animator::HasState(int /*layer*/, const std::string& state) const {
  return controller_ && controller_->FindState(state) >= 0;
}

// ---- stepping ---------------------------------------------------------------------------

bool Animator::Advance(Playback& p, double dt, double* prevNormalized) {
  const AnimatorStateDef& def = controller_->states()[static_cast<size_t>(p.state)];
  const double length = StateLength(p.state);
  const double from = p.time;
  // The time is not wrapped, so time divided by length counts the loops played, which exit times
  // of 1 and above need.
  p.time += dt * def.speed;
  *prevNormalized = from / length;
  const bool fresh = p.fresh;
  p.fresh = false;
  // Playing backwards fires no events. A step of zero time does go on, so a fresh playback can
  // still fire those at its playhead.
  if (!def.clip || p.time < from) return true;
  Ref<Animator> self(this);
  AnimationClipPtr clip = def.clip;  // an event may swap the controller
  detail::FireEvents(*clip, StateWrap(p.state), from, p.time, fresh, [&](const AnimationEvent& e) {
    // Returning false ends the firing: after a failed send, or once a handler has destroyed or
    // disabled this animator.
    return detail::SendEvent(gameObject(), e) && self && isActiveAndEnabled();
  });
  // False means the animator no longer exists and the caller must not touch its members. Being
  // disabled by a handler still returns true.
  return static_cast<bool>(self);
}

// All conditions must hold, so an empty list counts as holding; PickTransition filters out
// transitions that have neither conditions nor an exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    float v = 0.0f;
    bool found = false;
    for (size_t i = 0; i < paramNames_.size(); ++i)
      if (paramNames_[i] == c.parameter) {
        v = params_[i].value;
        found = true;
        break;
      }
    if (!found) {
      Log::WarningOnce("anim:cond:" + c.parameter, Str("anim: a transition tests the unknown parameter '", c.parameter, "'"));
      // An unknown parameter blocks the transition, even for IfNot or Less, where a value of 0
      // might have passed.
      return false;
    }
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double prevN, double nowN) const {
  if (!t.hasExitTime) return true;
  // From 1 up, the exit time counts lengths played since entry: 2.5 is reached halfway through the
  // third loop and stays reached while time runs forward. Below 1, take 0.75: a step from 0.7 to
  // 0.8 gives floors of -1 and 0 and passes, while 0.8 to 0.9 gives 0 twice and does not.
  if (t.exitTime >= 1.0f) return nowN >= t.exitTime;
  // Below 1 the exit point comes once per loop: it must be passed during this step.
  return std::floor(nowN - t.exitTime) > std::floor(prevN - t.exitTime);
}

// Returns the first match in the order added, with any-state transitions ahead of the current
// state's own.
const AnimatorTransition* Animator::PickTransition(double prevN, double nowN) const {
  const std::string& currentName = controller_->states()[static_cast<size_t>(current_.state)].name;
  const std::string* nextName =
      next_.state >= 0 ? &controller_->states()[static_cast<size_t>(next_.state)].name : nullptr;
  // With neither conditions nor an exit time a transition would hold on every step, so it is never
  // taken.
  auto usable = [](const AnimatorTransition& t) { return !t.conditions.empty() || t.hasExitTime; };
  for (const AnimatorTransition& t : controller_->transitions()) {
    if (!t.from.empty() || !usable(t)) continue;
    // The fade target is checked as well; otherwise a condition that stays true would restart the
    // same fade on every step.
    if (!t.canTransitionToSelf && (t.to == currentName || (nextName && t.to == *nextName))) continue;
    if (ConditionsHold(t) && ExitTimeReached(t, prevN, nowN)) return &t;
  }
  // During a fade only any-state transitions can interrupt; the state's own wait until it has
  // finished.
  if (next_.state >= 0) return nullptr;
  for (const AnimatorTransition& t : controller_->transitions())
    if (t.from == currentName && usable(t) && ConditionsHold(t) && ExitTimeReached(t, prevN, nowN)) return &t;
  return nullptr;
}

void Animator::Begin(const AnimatorTransition& t) {
  // Triggers are spent only by the transition taken, so one tested by a transition that was passed
  // over stays set.
  for (const AnimatorCondition& c : t.conditions)
    for (size_t i = 0; i < paramNames_.size(); ++i)
      if (paramNames_[i] == c.parameter && params_[i].type == AnimatorParameterType::Trigger) params_[i].value = 0.0f;
  const int to = controller_->FindState(t.to);
  if (to < 0) {
    Log::WarningOnce("anim:animstate:" + t.to, Str("anim: a transition leads to the unknown state '", t.to, "'"));
    return;
  }
  if (next_.state >= 0) current_ = next_;  // an interruption continues from where the fade was going
  next_ = Playback{};
  if (t.duration <= 0.0f) {
    Enter(current_, to, t.offset);
    return;
  }
  Enter(next_, to, t.offset);
  fadeSeconds_ = t.duration;
  fadeElapsed_ = 0.0;
}

void Animator::Step(float dtSeconds) {
  if (!controller_ || current_.state < 0) return;
  const double dt = static_cast<double>(dtSeconds) * speed_;
  double prevN = 0.0;
  // The order of these tests matters: when Advance returns false the object is gone, and the
  // members after it must not be read.
  if (!Advance(current_, dt, &prevN) || !controller_ || current_.state < 0) return;
  double nowN = current_.time / StateLength(current_.state);
  if (next_.state >= 0) {
    double nextPrevN = 0.0;
    if (!Advance(next_, dt, &nextPrevN) || !controller_) return;
    // The absolute value lets a fade progress at negative speed too; at speed 0 it stands still.
    fadeElapsed_ += std::fabs(dt);
    // next_ is tested again because an event handler may have called Play during the advance and
    // cancelled the fade.
    if (fadeElapsed_ >= fadeSeconds_ && next_.state >= 0) {
      current_ = next_;
      next_ = Playback{};
      // Exit times compare two moments of one playback, so the earlier time must come from the
      // state that has just become current.
      prevN = nextPrevN;
      nowN = current_.time / StateLength(current_.state);
    }
  }
  if (const AnimatorTransition* t = PickTransition(prevN, nowN)) Begin(*t);
  // Written after the transition, so a state entered without a fade shows in this same step, while
  // a new fade starts at weight 0.
  WritePose();
}

void Animator::WritePose() {
  detail::PoseMixer mixer;
  // The weight rises linearly: 0.1 s into a 0.4 s fade, next_ gets 0.25 and current_ 0.75. Without
  // a fade, current_ gets the full weight.
  const float w = next_.state >= 0 && fadeSeconds_ > 0.0 ? static_cast<float>(std::min(1.0, fadeElapsed_ / fadeSeconds_)) : 0.0f;
  auto add = [&](const Playback& p, float weight) {
    if (p.state < 0) return;
    const AnimationClipPtr& clip = controller_->states()[static_cast<size_t>(p.state)].clip;
    // A state without a clip adds nothing to the mix, though its time still runs. ClipTime
    // receives the unwrapped time together with the state's wrap mode.
    if (clip) mixer.Add(*clip, detail::ClipTime(p.time, clip->length(), StateWrap(p.state)), weight, gameObject());
  };
  add(current_, 1.0f - w);
  add(next_, w);
  mixer.Apply();
}

// ---- queries ----------------------------------------------------------------------------

AnimatorStateInfo Animator::Info(const Playback& p) const {
  AnimatorStateInfo info;
  if (!controller_ || p.state < 0) return info;
  const AnimatorStateDef& def = controller_->states()[static_cast<size_t>(p.state)];
  info.name = def.name;
  // Reports the clip's real length, 0 without a clip, whereas normalizedTime below uses the
  // substitute length.
  info.length = def.clip ? def.clip->length() : 0.0f;
  info.normalizedTime = static_cast<float>(p.time / StateLength(p.state));
  info.speed = def.speed;
  info.loop = StateWrap(p.state) != WrapMode::ClampForever;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int) const { return Info(current_); }
AnimatorStateInfo Animator::GetNextStateInfo(int) const { return Info(next_); }

// ---- hooks ------------------------------------------------------------------------------

void Animator::OnEnable() {
  detail::AnimRegistry::Add(this);
  registered_ = true;
  // Like a freshly built animator: default state, parameters at their defaults.
  if (controller_) SetController(controller_);
}

void Animator::OnDisable() {
  // Playback and parameters are left as they are here; with a controller set, the next OnEnable
  // resets them.
  detail::AnimRegistry::Remove(this);
  registered_ = false;
}

}  // namespace engine
