// Tweens of a transform's local position and local scale and of a widget's alpha. A tween runs
// while its component is enabled (a freshly added one plays forward at once; switch it off to
// keep it still), advanced by engine time in the UI system's BeforeLateUpdate step.
// factor runs 0 (from) .. 1 (to): PlayForward heads for 1, PlayReverse for 0; ResetToBeginning
// puts it back at 0 and restarts the delay. A Once tween that arrives switches itself off and
// calls onFinished.
// Depends on engine/core, engine/ui (widget).
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, BackIn, BackOut };
enum class TweenStyle { Once, Loop, PingPong };

// The eased value of t in 0..1 (Back overshoots past 0 or 1).
float ApplyEase(Ease ease, float t);

class Tween : public Component {
 public:
  // ---- settings
  float duration = 1.0f;  // seconds from 0 to 1
  float delay = 0.0f;     // seconds before the first step after a start or ResetToBeginning
  Ease ease = Ease::Linear;
  TweenStyle style = TweenStyle::Once;
  std::function<void(Tween*)> onFinished;  // a Once tween arrived (either direction)

  // ---- control
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void Toggle() { Play(direction_ < 0); }
  // factor = 0, the start value applied now, the delay restarts. Does not start or stop.
  void ResetToBeginning();
  // ResetToBeginning, then PlayForward.
  void Replay();
  // Jumps to `factor` (0..1) and applies it.
  void Sample(float factor);

  // ---- queries
  float factor() const { return factor_; }
  int direction() const { return direction_; }  // +1 forward, -1 reverse
  bool isPlaying() const { return isActiveAndEnabled(); }

  // Advances by `seconds` (the UI system calls this for every running tween).
  void Step(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 protected:
  virtual void Apply(float easedFactor) = 0;

 private:
  float factor_ = 0.0f;
  int direction_ = 1;
  float delayLeft_ = 0.0f;
  bool delayArmed_ = false;
};

class TweenPosition : public Tween {
 public:
  glm::vec3 from{0.0f}, to{0.0f};  // local position
  void SetStartToCurrent();
  void SetEndToCurrent();

 protected:
  void Apply(float t) override;
};

class TweenScale : public Tween {
 public:
  glm::vec3 from{1.0f}, to{1.0f};  // local scale

 protected:
  void Apply(float t) override;
};

// Alpha of the widget on the same object.
class TweenAlpha : public Tween {
 public:
  float from = 1.0f, to = 1.0f;

 protected:
  void Apply(float t) override;
};

}  // namespace engine
