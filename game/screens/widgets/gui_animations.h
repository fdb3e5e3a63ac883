// The small animated widgets of the screens: a turning icon, a shine that sweeps a button and
// pauses, a tween replayed every few seconds, a fade-in when shown, a help box that opens while
// pressed, a random start of a figure's idle loop, and a button kept hidden.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class TweenAlpha;
class TweenPosition;
class TweenScale;
}  // namespace engine

namespace game {

// Turns its object by `speed` degrees about z every frame (a per-frame step, not per second).
class GUIRotation : public engine::Component {
 public:
  float speed = 1;
  void Update() override;

 private:
  bool started_ = false;
};

// Sweeps its object by `displacement` (eased towards the goal), then rests `disabledTime` s.
class GUIShineAnimation : public engine::Component {
 public:
  int disabledTime = 3;  // s
  glm::vec3 displacement{0};
  float displacementSpeed = 3;  // fraction of the remaining way per second
  glm::vec3 initPosition{0};
  bool isMoving = true;
  engine::Transform* myTr = nullptr;
  float finishTime = 0;  // s since the scene loaded

  void Awake() override;
  void Update() override;
};

// Rewinds and replays a position tween every `secondsBetweenTweens`, from the first frame shown.
class PeriodicTweener : public engine::Component {
 public:
  engine::TweenPosition* tweener = nullptr;
  float secondsBetweenTweens = 3;
  float secondsUntillNewTween = 0;

  void OnEnable() override { secondsUntillNewTween = 0; }
  void Update() override;
};

// Plays its alpha tween forward when shown and rewinds it when hidden.
class FadeIn : public engine::Component {
 public:
  engine::TweenAlpha* tweener = nullptr;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

// A help box that opens (its scale tween forward) while pressed or when asked, closed when shown.
class HelpboxController : public engine::Component {
 public:
  engine::TweenScale* helpBox = nullptr;
  void OnEnable() override;
  void OnPress(bool isDown);
  void OpenHelpbox();
  void CloseHelpbox();
};

// Starts its object's "Idle" at a random tenth of the loop, so repeated figures do not move in step.
class InitAnimationRandom : public engine::Component {
 public:
  void Start() override;
};

// Hides the free-game button at creation; it stays hidden.
class FreeGameDisplay : public engine::Component {
 public:
  engine::GameObject* bttFreeGame = nullptr;
  void Awake() override;
};

}  // namespace game
