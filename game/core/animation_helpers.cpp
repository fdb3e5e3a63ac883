/*
 * Components that steer an engine animation or animator from the state of the game. PauseAnimation
 * and PauseAnimator are event-driven: they add handlers when enabled and remove them when
 * disabled, with a flag recording whether there is anything to remove. RandomSpeedAnimator polls
 * instead, working out its speed anew each frame. A reference left unset is filled by Start from
 * the same object where a class has one, and a null reference turns the work into a no-op.
 */
#include "game/core/animation_helpers.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "game/track/setting_material.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"

namespace game {

// ---- PauseAnimation ---------------------------------------------------------------------------

void PauseAnimation::Start() {
  if (!animationComponent) animationComponent = GetComponent<engine::Animation>();
}

void PauseAnimation::OnEnable() {
  if (GameAttribute* a = GameAttribute::Instance()) {
    a->OnPauseStateChanged.Add(this, &PauseAnimation::OnPauseStateChanged);
    listening_ = true;
  }
}

void PauseAnimation::OnDisable() {
  if (GameAttribute* a = GameAttribute::gameAttribute; a && listening_)
    a->OnPauseStateChanged.Remove(this, &PauseAnimation::OnPauseStateChanged);
  listening_ = false;
}

void PauseAnimation::OnPauseStateChanged() {
  engine::Animation* clip = animationComponent.get();
  GameAttribute* a = GameAttribute::Instance();
  if (!clip || !a) return;
  if (a->pause) clip->Stop();
  else clip->Play();
}

// ---- PauseAnimator ----------------------------------------------------------------------------

void PauseAnimator::Start() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void PauseAnimator::OnEnable() {
  // The pause that set the speed to 0 may have ended while this was disabled and not listening, so
  // the speed returns to 1 first.
  ResetSpeed();
  Subscribe();
}

void PauseAnimator::OnDisable() { Unsubscribe(); }

void PauseAnimator::Subscribe() {
  if (subscribed_) return;
  GameAttribute* a = GameAttribute::Instance();
  GameController* gc = GameController::instace;
  // One flag stands for all three handlers, so they are added together or not at all; if either
  // object is absent, the next OnEnable tries again.
  if (!a || !gc) return;
  a->OnPauseStateChanged.Add(this, &PauseAnimator::OnPauseStateChanged);
  gc->OnGameFinished.Add(this, &PauseAnimator::ResetSpeed);
  gc->OnPlay.Add(this, &PauseAnimator::ResetSpeed);
  subscribed_ = true;
}

void PauseAnimator::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  // Each owner is checked separately, as one may be gone while the other still holds handlers.
  if (GameAttribute* a = GameAttribute::gameAttribute) a->OnPauseStateChanged.Remove(this, &PauseAnimator::OnPauseStateChanged);
  if (GameController* gc = GameController::instace) {
    gc->OnGameFinished.Remove(this, &PauseAnimator::ResetSpeed);
    gc->OnPlay.Remove(this, &PauseAnimator::ResetSpeed);
  }
}

void PauseAnimator::OnPauseStateChanged() {
  GameAttribute* a = GameAttribute::Instance();
  if (engine::Animator* an = animator.get()) an->SetSpeed(a && a->pause ? 0.0f : 1.0f);
}

void PauseAnimator::ResetSpeed() {
  if (engine::Animator* an = animator.get()) an->SetSpeed(1.0f);
}

// ---- PlayerMenuAnimations ---------------------------------------------------------------------

void PlayerMenuAnimations::OnEnable() {
  if (engine::Animator* an = anim.get()) an->SetInteger("animation", animation);
}

// ---- RandomSpeedAnimator ----------------------------------------------------------------------

float RandomSpeedAnimator::WantedSpeed(float speed, bool gameplay, bool night) {
  // With a speed of 1.2: 2.4 in a run at night, 1.2 in a run by day, 1.2 outside a run at night
  // and 0.6 outside one by day.
  if (gameplay) return night ? 2.0f * speed : speed;
  return night ? speed : 0.5f * speed;
}

void RandomSpeedAnimator::Start() {
  if (!anim) anim = GetComponent<engine::Animator>();
  speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
  if (engine::Animator* an = anim.get()) an->SetSpeed(speed);
}

void RandomSpeedAnimator::Update() {
  engine::Animator* an = anim.get();
  if (!an) return;
  GameController* gc = GameController::instace;
  const SettingMaterial* setting = SettingMaterial::Instance();
  // Computed from the drawn speed, which stays unchanged, so the factors do not pile up from frame
  // to frame.
  const float wanted = WantedSpeed(speed, gc && gc->gameplay, setting && setting->IsNight());
  if (an->speed() != wanted) an->SetSpeed(wanted);
}

// ---- RandomAnimationPhase ---------------------------------------------------------------------

void RandomAnimationPhase::OnEnable() {
  // A new starting point is drawn on every enable; an empty state name leaves the animator alone.
  if (engine::Animator* an = animator.get(); an && !startingStateName.empty())
    an->Play(startingStateName, -1, engine::Random::Range(0.0f, 1.0f));
}

}  // namespace game
