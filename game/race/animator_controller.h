// Wrapper over a car's animators: the body animator of the model and up to three wheel
// animators. Each "character" call clears the state set last and sets its own.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Animator;
}

namespace game {

// Callers pick a pose and this class keeps the flags consistent. The strings below are parameter
// names and must match those in the animator controllers exactly.
class AnimatorController : public engine::Component {
 public:
  static constexpr const char* animatorIdle = "idle";
  static constexpr const char* animatorRun = "run";
  static constexpr const char* animatorDead = "dead";
  static constexpr const char* animatorSwapLeft = "swapLeft";
  static constexpr const char* animatorSwapRight = "swapRight";
  static constexpr const char* animatorHit = "hit";
  static constexpr const char* animatorJump = "jump";
  static constexpr const char* animatorRoll = "roll";
  static constexpr const char* animatorFall = "fall";
  static constexpr const char* animatorSpeed = "speed";
  static constexpr const char* animatorRandomJump = "randomJump";
  static constexpr const char* animatorWheelHit = "hitEnemy";

  // The body animator is looked up in Awake; the wheel animators are not set by this class's own
  // code. Any of the four may be null.
  engine::Animator* characterAnimator = nullptr;
  engine::Animator* wheelAnimatorFront = nullptr;
  engine::Animator* wheelAnimatorRear = nullptr;
  engine::Animator* wheelAnimatorExtra = nullptr;
  // Name of the flag SetState raised last, empty before the first one. The next SetState lowers
  // that flag.
  std::string lastStateVar;
  bool hasDeadAnimation = false;

  void Awake() override;
  void Start() override;

  void PlayerIdle();
  void CharacterRun();
  void CharacterDead();
  void CharacterSwapLeft();
  void CharacterSwapRight();
  void CharacterHit();
  void CharacterJump(bool isNitroActive);
  void CharacterRoll();
  void CharacterFall();
  void UpdateSpeed();
  void Pause();
  void Resume();
  void StopAnimation();
  // Changes only the remembered name, not the animator: the next state call will lower this flag
  // instead of the one really set.
  void SetLastStateVar(const std::string& name) { lastStateVar = name; }
  // After this the next state call lowers nothing, so a flag that is up stays up beside the new
  // one.
  void ResetLastStateVar() { lastStateVar.clear(); }
  bool HasDeadAnimation() const { return hasDeadAnimation; }

 private:
  void SetState(const char* name);
  void SetWheelsDead(bool dead, bool includeExtra);
};

}  // namespace game
