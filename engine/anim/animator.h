// Animator: a state machine of clips driven by parameters. The machine (states, parameters,
// transitions) is a shared AnimatorController built once by content code; each Animator keeps
// its own parameter values and playback.
//   auto car = std::make_shared<AnimatorController>();
//   car->AddState("Run", runClip);
//   car->AddState("SwapLeft", swapClip);
//   car->AddParameter("SwapLeft", AnimatorParameterType::Trigger);
//   car->AddTransition("Run", "SwapLeft").If("SwapLeft").Duration(0.05f);
//   car->AddTransition("SwapLeft", "Run").ExitTime(1.0f).Duration(0.1f);
//   animator->SetController(car);  animator->SetTrigger("SwapLeft");
// Rules: any-state transitions are checked before the current state's, in the order added;
// the first whose conditions hold wins and consumes the triggers it tested. A transition in
// progress is interrupted only by an any-state transition. One layer (layer arguments are
// accepted and ignored). Depends on engine/core, animation_clip.h.
#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // normalized time of the source state; below 1 it is checked every loop
  float duration = 0.0f;   // seconds of cross-fade
  float offset = 0.0f;     // normalized start time in the destination
  bool canTransitionToSelf = false;  // any-state transitions only

  // ---- builders
  AnimatorTransition& If(const std::string& p) { return Add(AnimatorConditionMode::If, p, 0.0f); }
  AnimatorTransition& IfNot(const std::string& p) { return Add(AnimatorConditionMode::IfNot, p, 0.0f); }
  AnimatorTransition& Greater(const std::string& p, float v) { return Add(AnimatorConditionMode::Greater, p, v); }
  AnimatorTransition& Less(const std::string& p, float v) { return Add(AnimatorConditionMode::Less, p, v); }
  AnimatorTransition& Equals(const std::string& p, int v) { return Add(AnimatorConditionMode::Equals, p, static_cast<float>(v)); }
  AnimatorTransition& NotEqual(const std::string& p, int v) { return Add(AnimatorConditionMode::NotEqual, p, static_cast<float>(v)); }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Duration(float seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& Offset(float normalized) {
    offset = normalized;
    return *this;
  }
  AnimatorTransition& ToSelf(bool allowed = true) {
    canTransitionToSelf = allowed;
    return *this;
  }

 private:
  AnimatorTransition& Add(AnimatorConditionMode m, const std::string& p, float v) {
    conditions.push_back({m, p, v});
    return *this;
  }
};

struct AnimatorStateDef {
  std::string name;
  AnimationClipPtr clip;  // may be null: an empty state that only waits
  float speed = 1.0f;
};

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // bools and triggers: nonzero = set
};

class AnimatorController {
 public:
  // The first state added is the default until SetDefaultState.
  AnimatorStateDef& AddState(const std::string& name, AnimationClipPtr clip, float speed = 1.0f);
  void SetDefaultState(const std::string& name) { defaultState_ = name; }
  const std::string& defaultState() const { return defaultState_; }
  void AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
  AnimatorTransition& AddAnyStateTransition(const std::string& to);

  int FindState(const std::string& name) const;  // -1 when missing
  const std::deque<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorParameterDef>& parameters() const { return parameters_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  std::deque<AnimatorStateDef> states_;  // deques: references handed out stay valid
  std::vector<AnimatorParameterDef> parameters_;
  std::deque<AnimatorTransition> transitions_;
  std::string defaultState_;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

struct AnimatorStateInfo {
  std::string name;            // empty when there is no state
  float normalizedTime = 0.0f;  // loops counted in the integer part
  float length = 0.0f;          // seconds of the clip
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public Component {
 public:
  ~Animator() override;

  // ---- set-up
  // Takes the controller's parameters (at their defaults) and enters its default state.
  void SetController(AnimatorControllerPtr controller);
  AnimatorController* controller() const { return controller_.get(); }

  // ---- parameters (an unknown name is logged once and ignored)
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  // Stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // ---- playback
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // Switches to the state now, cancelling any transition. With kKeepTime a state that is
  // already current goes on, another starts at 0; otherwise at `normalizedTime`.
  void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
  // Cross-fades to the state over `seconds`.
  void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = -1, float normalizedTime = 0.0f);
  float speed() const { return speed_; }  // multiplies every state's speed; 0 freezes
  void SetSpeed(float speed) { speed_ = speed; }

  // ---- queries
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextStateInfo(int layer = 0) const;  // empty name outside a transition
  bool IsInTransition(int /*layer*/ = 0) const { return next_.state >= 0; }
  bool HasState(int layer, const std::string& state) const;

  // Advances by `dtSeconds`: times, events, transitions, then the pose (Anim frame system).
  void Step(float dtSeconds);

  // ---- hooks
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playback {
    int state = -1;
    double time = 0.0;  // seconds, unwrapped
    bool fresh = false;
  };
  struct Param {
    AnimatorParameterType type;
    float value;
  };

  Param* FindParam(const std::string& name, AnimatorParameterType type, const char* use);
  const Param* FindParam(const std::string& name, AnimatorParameterType type, const char* use) const;
  bool Advance(Playback& p, double dt, double* prevNormalized);  // false when destroyed by an event
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(const AnimatorTransition& t, double prevNormalized, double normalized) const;
  const AnimatorTransition* PickTransition(double prevNormalized, double normalized) const;
  void Begin(const AnimatorTransition& t);
  void Enter(Playback& p, int state, float normalizedTime);
  WrapMode StateWrap(int state) const;
  double StateLength(int state) const;
  AnimatorStateInfo Info(const Playback& p) const;
  void WritePose();

  AnimatorControllerPtr controller_;
  std::vector<std::string> paramNames_;
  std::vector<Param> params_;
  Playback current_;
  Playback next_;
  double fadeSeconds_ = 0.0, fadeElapsed_ = 0.0;
  float speed_ = 1.0f;
  bool registered_ = false;
};

}  // namespace engine
