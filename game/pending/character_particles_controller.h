#pragma once
#include "engine/core/object.h"
#include "game/pending/pending_calls.h"
namespace game {
class CharacterParticlesController : public engine::Component {
 public:
  void PauseNitro() { PendingCall("CharacterParticlesController.PauseNitro"); }
  void ResumeNitro() { PendingCall("CharacterParticlesController.ResumeNitro"); }
  void DisableAll() { PendingCall("CharacterParticlesController.DisableAll"); }
  void EnableShield() { PendingCall("CharacterParticlesController.EnableShield"); }
  void DisableShield() { PendingCall("CharacterParticlesController.DisableShield"); }
  void EnableStartNitro() { PendingCall("CharacterParticlesController.EnableStartNitro"); }
  void EnableNitro() { PendingCall("CharacterParticlesController.EnableNitro"); }
  void DisableNitro() { PendingCall("CharacterParticlesController.DisableNitro"); }
  void EnableMagnet() { PendingCall("CharacterParticlesController.EnableMagnet"); }
  void DisableMagnet() { PendingCall("CharacterParticlesController.DisableMagnet"); }
  void EnableTemporaryShield() { PendingCall("CharacterParticlesController.EnableTemporaryShield"); }
  void DisableTemporaryShield() { PendingCall("CharacterParticlesController.DisableTemporaryShield"); }
  void EnableFallRamp() { PendingCall("CharacterParticlesController.EnableFallRamp"); }
  void EnableBillFall() { PendingCall("CharacterParticlesController.EnableBillFall"); }
};
class EnemyParticlesController : public engine::Component {
 public:
  void EnableFallRamp() { PendingCall("EnemyParticlesController.EnableFallRamp"); }
};
}  // namespace game
