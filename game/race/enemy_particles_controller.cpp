/*
 * Shows an effect object and starts a routine that hides it after a set time. Start reads those
 * times from the particle systems and hides both effects, so the times must be known before an
 * effect is shown. Effects that are not assigned are skipped.
 */
#include "game/race/enemy_particles_controller.h"

#include "engine/render/particle_system.h"

namespace game {

namespace {
float DurationOf(const engine::Ref<engine::GameObject>& effect, float fallback) {
  auto* system = effect ? effect->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  // Without a particle system the duration already in the field is kept.
  return system ? system->duration : fallback;
}
void Hide(const engine::Ref<engine::GameObject>& effect) {
  if (effect) effect->SetActive(false);
}
}  // namespace

void EnemyParticlesController::Start() { InitParticles(); }

void EnemyParticlesController::InitParticles() {
  crashDuration = DurationOf(crash, crashDuration);
  fallRampDuration = DurationOf(fallRamp, fallRampDuration);
  DisableAll();
}

void EnemyParticlesController::DisableAll() {
  Hide(crash);
  Hide(fallRamp);
}

void EnemyParticlesController::EnableCrash(const glm::vec3& obstaclePos, bool isFrontCrash, bool, bool) {
  if (!crash) return;
  if (crash->activeSelf()) {
    // The pending routine would otherwise hide the restarted effect too early.
    StopRoutine(crashHide_);
    crash->SetActive(false);
  }
  crash->SetActive(true);
  if (isFrontCrash) {
    crash->transform()->SetLocalPosition(crashFrontPos);
  } else {
    const float x = transform()->position().x;
    // The side offsets are mirrored towards the obstacle: x 2 becomes -2 for one at lower x. At
    // equal x the previous placement stays.
    if (obstaclePos.x != x) {
      const float side = obstaclePos.x > x ? 1.0f : -1.0f;
      crash->transform()->SetLocalPosition({crashSidePos.x * side, crashSidePos.y, crashSidePos.z});
      if (crashText) crashText->transform()->SetLocalPosition({crashPosText.x * side, crashPosText.y, crashPosText.z});
    }
  }
  crashHide_ = StartRoutine(HideAfter(crash, crashDuration));
}

void EnemyParticlesController::EnableFallRamp() {
  if (!fallRamp) return;
  fallRamp->SetActive(true);
  StartRoutine(HideAfter(fallRamp, fallRampDuration));
}

engine::Routine EnemyParticlesController::HideAfter(engine::Ref<engine::GameObject> effect, float seconds) {
  co_await engine::Seconds(seconds);
  Hide(effect);
}

}  // namespace game
