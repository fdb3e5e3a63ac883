/*
 * Gives the character's particle effects a callable interface whose methods only pass their own
 * name to PendingCall. No effect state is kept, so enabling twice or disabling something never
 * enabled makes no difference here.
 */
#pragma once
#include <glm/glm.hpp>
#include "engine/core/object.h"
#include "game/pending/pending_calls.h"
namespace game {
// Nitro, shield, magnet and temporary shield come as enable and disable pairs; the other Enable
// calls, such as those for items, coins and crashes, have no matching call to end them.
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
  // The position is left unnamed because nothing reads it yet; callers still have to supply one,
  // as for the coin, bill and coin bag calls below.
  void EnableItem(const glm::vec3&) { PendingCall("CharacterParticlesController.EnableItem"); }
  void EnableCoin(const glm::vec3&) { PendingCall("CharacterParticlesController.EnableCoin"); }
  void EnableBill(const glm::vec3&) { PendingCall("CharacterParticlesController.EnableBill"); }
  void EnableCoinBag(const glm::vec3&) { PendingCall("CharacterParticlesController.EnableCoinBag"); }
  // The three flags tell crash kinds apart for the caller's side only; every combination takes the
  // same path.
  void EnableCrash(const glm::vec3&, bool /*isFrontCrash*/, bool /*isCrashSideWithCar*/, bool /*isNitroActive*/) {
    PendingCall("CharacterParticlesController.EnableCrash");
  }
};
}  // namespace game
