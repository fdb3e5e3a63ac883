// An older per-car effects component with the vocabulary of CharacterParticlesController (which
// the cars use). Nothing calls its effect operations; at its first frame it only sets itself up
// and switches its effects off. Effects that are not set are skipped everywhere.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticlesSystem : public engine::Component {
 public:
  using Obj = engine::Ref<engine::GameObject>;

  // ---- effects
  Obj startNitro, nitro, crash, crashText, crashSideCar, crashSideCarText, crashNitro, crashNitroText, coin, bill,
      billFall, item, fallRamp, derrapeInicial, shield, coinBag, coinEnemy;
  // ---- placements (local positions)
  glm::vec3 crashSidePos{0}, crashPosText{0}, crashSideCarPos{0}, crashSideCarPosText{0}, crashNitroPos{0},
      crashFrontPos{0}, coinPosRamp{0, 0, 1.1f};
  float coinY = 0.1f, billY = 0.4f, billFallY = 0.4f /* not used */, itemY = 1.5f /* along z */, coinBagY = 0.4f;
  // ---- durations, read from the effects' particle systems
  float startNitroDuration = 0, crashDuration = 0, crashSideCarDuration = 0, crashNitroDuration = 0, coinDuration = 0,
        billDuration = 0, billFallDuration = 0, itemDuration = 0, fallRampDuration = 0, derrapeInicialDuration = 0,
        coinBagDuration = 0, coinEnemyDuration = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> nitroParticles;  // the ones under nitro, nitro's own last

  void Start() override { InitParticles(); }

  void InitParticles();
  void DisableAll();
  void EnableStartNitro();
  void EnableNitro();
  void DisableNitro();
  void PauseNitro();
  void ResumeNitro();
  bool IsNitroActive() const;
  void EnableShield();
  void DisableShield();
  void EnableCrash(const glm::vec3& obstaclePos, bool isFrontCrash, bool isCrashSideWithCar, bool isNitroActive);
  void EnableCoin(const glm::vec3& pos);
  void EnableCoinBag(const glm::vec3& pos);
  void EnableCoinEnemy(const glm::vec3& pos);
  void EnableBill(const glm::vec3& pos);
  void EnableBillFall();
  void EnableItem(const glm::vec3& pos);
  void EnableFallRamp();
  void EnableDerrapeInicial();

 private:
  // Switches `effect` on and starts its hide after `seconds`; one hide per effect, so enabling it
  // again while it shows keeps it on for the full time from now.
  void ShowFor(Obj& effect, float seconds, const char* hideName);
  engine::Routine HideAfter(engine::GameObject* effect, float seconds);
  engine::Routine DisableCrash(int type, float seconds);
  Obj* CrashEffect(int type);
  // Mirrors x when the obstacle is on this car's left.
  glm::vec3 Mirrored(glm::vec3 local, const glm::vec3& obstaclePos) const;
};

}  // namespace game
