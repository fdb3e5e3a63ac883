/*
 * Drives a car's body and wheel animators by setting named parameters on them. Awake finds the
 * body animator and notes whether it has a crash clip, and Start puts the car in idle. The pose
 * calls go through SetState, which keeps one state flag raised at a time by remembering its name
 * in lastStateVar, and some of them also switch the wheels through SetWheelsDead. Missing
 * animators are skipped, so a car with fewer wheels or no model still works.
 */
#include "game/race/animator_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"

namespace game {

namespace {
float RunSpeed() { return GameAttribute::Instance() ? GameAttribute::Instance()->speed : 0.0f; }
}  // namespace

// Looks only at the first child tagged PlayerModel. Without a Controller on this object, or an
// Animator on that child, characterAnimator keeps the value it had before.
void AnimatorController::Awake() {
  // The body animator lives on the model of the car this wrapper sits on.
  if (GetComponent<Controller>()) {
    for (engine::Transform* child : transform()->children()) {
      if (child->gameObject()->CompareTag("PlayerModel")) {
        if (auto* a = child->gameObject()->GetComponent<engine::Animator>()) characterAnimator = a;
        break;
      }
    }
  }
  hasDeadAnimation = false;
  // The crash is animated when one of the animator's clips is the dead clip.
  if (characterAnimator && characterAnimator->controller()) {
    for (const engine::AnimatorStateDef& state : characterAnimator->controller()->states())
      if (state.clip && state.clip->name() == "Character_Dead" && state.clip->length() > 0) hasDeadAnimation = true;
  }
}

void AnimatorController::Start() { PlayerIdle(); }

void AnimatorController::SetState(const char* name) {
  if (!characterAnimator) return;
  // The old flag is lowered before the new one is raised, so asking for the current state again
  // still ends with it true. After run then jump, "run" is false, "jump" is true and lastStateVar
  // is "jump".
  if (!lastStateVar.empty()) characterAnimator->SetBool(lastStateVar, false);
  characterAnimator->SetBool(name, true);
  lastStateVar = name;
}

void AnimatorController::SetWheelsDead(bool dead, bool includeExtra) {
  for (engine::Animator* w : {wheelAnimatorFront, wheelAnimatorRear})
    if (w) w->SetBool(animatorDead, dead);
  // CharacterRun is the one caller that includes the extra wheel, and it clears the flag; idle,
  // dead and fall leave that wheel alone.
  if (includeExtra && wheelAnimatorExtra) wheelAnimatorExtra->SetBool(animatorDead, dead);
}

void AnimatorController::PlayerIdle() {
  SetState(animatorIdle);
  SetWheelsDead(true, false);
}

void AnimatorController::CharacterRun() {
  if (characterAnimator) characterAnimator->SetFloat(animatorSpeed, RunSpeed());
  SetState(animatorRun);
  SetWheelsDead(false, true);
}

void AnimatorController::CharacterDead() {
  SetWheelsDead(true, false);
  SetState(animatorDead);
}

void AnimatorController::CharacterSwapLeft() { SetState(animatorSwapLeft); }
void AnimatorController::CharacterSwapRight() { SetState(animatorSwapRight); }

void AnimatorController::CharacterHit() {
  if (characterAnimator) characterAnimator->SetFloat(animatorSpeed, RunSpeed());
  SetState(animatorHit);
}

void AnimatorController::CharacterJump(bool isNitroActive) {
  // The variant is written before the jump flag, so it is already in place when the jump state
  // begins. Nitro fixes it at 0.
  if (characterAnimator) characterAnimator->SetInteger(animatorRandomJump, isNitroActive ? 0 : engine::Random::Range(0, 10));
  SetState(animatorJump);
}

void AnimatorController::CharacterRoll() { SetState(animatorRoll); }

void AnimatorController::CharacterFall() {
  SetWheelsDead(true, false);
  SetState(animatorFall);
}

void AnimatorController::UpdateSpeed() {
  if (!characterAnimator) return;
  // Speed is refreshed only while the run or hit flag is up; in other states the last value stays
  // until CharacterRun or CharacterHit writes a new one.
  if (characterAnimator->GetBool(animatorRun) || characterAnimator->GetBool(animatorHit))
    characterAnimator->SetFloat(animatorSpeed, RunSpeed());
}

void AnimatorController::Pause() {
  for (engine::Animator* a : {characterAnimator, wheelAnimatorFront, wheelAnimatorRear, wheelAnimatorExtra})
    if (a) a->SetEnabled(false);
}

// Enables all four animators, so it also undoes StopAnimation, which switches off the body alone.
void AnimatorController::Resume() {
  for (engine::Animator* a : {characterAnimator, wheelAnimatorFront, wheelAnimatorRear, wheelAnimatorExtra})
    if (a) a->SetEnabled(true);
}

void AnimatorController::StopAnimation() {
  if (characterAnimator) characterAnimator->SetEnabled(false);
}

}  // namespace game
