// Small animation helpers placed on scene objects: animations that stop with the game's pause,
// random speeds and phases so repeated props do not move in step, and the menu car's pose.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace game {

class GameAttribute;

// A clip animation that stops while the game is paused and plays otherwise.
class PauseAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animation> animationComponent;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPauseStateChanged();

 private:
  bool listening_ = false;
};

// An animator frozen (speed 0) while the game is paused, back to speed 1 otherwise and at the
// start and end of each run.
class PauseAnimator : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPauseStateChanged();
  void ResetSpeed();

 private:
  void Subscribe();
  void Unsubscribe();
  bool subscribed_ = false;
};

class PlayerMenuAnimations : public engine::Component {
 public:
  int animation = 0;
  engine::Ref<engine::Animator> anim;
  void OnEnable() override;
};

// An animator at its own speed, picked in [0.8, 1.2] at the first frame: twice as fast at night
// during a run, half as fast by day outside one.
class RandomSpeedAnimator : public engine::Component {
 public:
  static constexpr float kMinSpeed = 0.8f;
  static constexpr float kMaxSpeed = 1.2f;

  float speed = 1.0f;
  engine::Ref<engine::Animator> anim;

  static float WantedSpeed(float speed, bool gameplay, bool night);

  void Start() override;
  void Update() override;
};

class RandomAnimationPhase : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string startingStateName;
  void OnEnable() override;
};

}  // namespace game
