/*
 * Drives the small widgets from engine callbacks, each component keeping its own state and sharing
 * none. The shine and the periodic tween measure their pauses with engine time, while the others
 * hand the motion to a tween or the animator, or turn by a fixed step.
 */
#include "game/screens/widgets/gui_animations.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/tween.h"

namespace game {

void GUIRotation::Update() {
  // The first update only sets the flag, so turning begins one frame later.
  if (!started_) {
    started_ = true;
    return;
  }
  transform()->Rotate({0, 0, speed});
}

void GUIShineAnimation::Awake() {
  myTr = transform();
  initPosition = myTr->localPosition();
}

void GUIShineAnimation::Update() {
  if (isMoving) {
    const glm::vec3 goal = initPosition + displacement;
    glm::vec3 p = myTr->localPosition();
    // Only x decides arrival, so the sweep has to run towards larger x. With a goal x of 100 it
    // ends at 99.5, because easing alone would keep creeping closer.
    if (p.x < goal.x - 0.5f) {
      // The clamp stops a long frame from carrying the shine past its goal.
      p += (goal - p) * std::clamp(engine::Time::deltaTime * displacementSpeed, 0.0f, 1.0f);
      myTr->SetLocalPosition(p);
    } else {
      isMoving = false;
      finishTime = engine::Time::timeSinceLevelLoad;
    }
  } else if (engine::Time::timeSinceLevelLoad >= finishTime + static_cast<float>(disabledTime)) {
    // The object rests at the goal and jumps back only when the next sweep begins.
    myTr->SetLocalPosition(initPosition);
    isMoving = true;
  }
}

void PeriodicTweener::Update() {
  secondsUntillNewTween -= engine::Time::deltaTime;
  if (secondsUntillNewTween > 0) return;
  if (tweener) {
    tweener->ResetToBeginning();
    tweener->PlayForward();
  }
  // The full interval starts again, whatever the last frame overshot.
  secondsUntillNewTween = secondsBetweenTweens;
}

void FadeIn::Start() {
  if (!tweener) tweener = GetComponent<engine::TweenAlpha>();
}

void FadeIn::OnEnable() {
  // OnEnable can run before Start, so the tween is looked up here as well.
  if (!tweener) tweener = GetComponent<engine::TweenAlpha>();
  if (tweener) tweener->PlayForward();
}

void FadeIn::OnDisable() {
  if (tweener) tweener->ResetToBeginning();
}

void HelpboxController::OnEnable() {
  if (helpBox) helpBox->PlayReverse();
}

void HelpboxController::OnPress(bool isDown) { isDown ? OpenHelpbox() : CloseHelpbox(); }

void HelpboxController::OpenHelpbox() {
  if (helpBox) helpBox->PlayForward();
}

void HelpboxController::CloseHelpbox() {
  if (helpBox) helpBox->PlayReverse();
}

void InitAnimationRandom::Start() {
  if (auto* animator = GetComponent<engine::Animator>())
    animator->Play("Idle", -1, static_cast<float>(engine::Random::Range(0, 10)) / 10.0f);
}

void FreeGameDisplay::Awake() {
  if (bttFreeGame) bttFreeGame->SetActive(false);
}

}  // namespace game
