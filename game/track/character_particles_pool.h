// The one set of car effects of the play scene: made once from the effect templates and lent
// to whichever car receives OnPlay (CharacterParticlesController::SetParticlesForPlayer).
// Nothing here is destroyed before the scene; the menu takes the set back with ResetPool.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class CharacterParticlesPool : public engine::Component {
 public:
  static CharacterParticlesPool* instance;  // set at creation, cleared when it goes
  static CharacterParticlesPool* Instance() { return instance; }

  // ---- editor data: one template name per effect, in the order of the effect objects below
  std::string startNitroTemplate, nitroTemplate, sidecrashObstacleTemplate, sidecrashCarTemplate,
      crashNitroTemplate, coinTemplate, billTemplate, billFallTemplate, itemTemplate, fallRampTemplate,
      initialSkidTemplate, shieldTemplate, coinBagTemplate, enemyHitCoinsTemplate, enemyXlHitCoinsTemplate,
      enemyCoinTemplate, brokenShieldTemplate, temporaryShieldTemplate, magnetTemplate, abracadabraTemplate;

  // ---- the effect objects (made in Awake, kept for the scene's life)
  engine::Ref<engine::GameObject> startNitro, nitro, sidecrashObstacle, sidecrashCar, crashNitro, coin, bill,
      billFall, item, fallRamp, initialSkid, shield, coinBag, enemyHitCoins, enemyXlHitCoins, enemyCoin,
      brokenShield, temporaryShield, magnet, abracadabra;
  engine::Ref<engine::GameObject> fallRampSecond;    // first child of fallRamp
  engine::Ref<engine::GameObject> sidecrashCarText;  // child of sidecrashCar tagged "ParticleChild"
  std::vector<engine::Ref<engine::GameObject>> nitroFires;  // the children of nitro: the flames

  // ---- read accessors
  engine::GameObject* StartNitro() const { return startNitro.get(); }
  engine::GameObject* Nitro() const { return nitro.get(); }
  engine::GameObject* SidecrashObstacle() const { return sidecrashObstacle.get(); }
  engine::GameObject* SidecrashCar() const { return sidecrashCar.get(); }
  engine::GameObject* CrashNitro() const { return crashNitro.get(); }
  engine::GameObject* Coin() const { return coin.get(); }
  engine::GameObject* Bill() const { return bill.get(); }
  engine::GameObject* BillFall() const { return billFall.get(); }
  engine::GameObject* Item() const { return item.get(); }
  engine::GameObject* FallRamp() const { return fallRamp.get(); }
  engine::GameObject* InitialSkid() const { return initialSkid.get(); }
  engine::GameObject* Shield() const { return shield.get(); }
  engine::GameObject* CoinBag() const { return coinBag.get(); }
  engine::GameObject* EnemyHitCoins() const { return enemyHitCoins.get(); }
  engine::GameObject* EnemyXlHitCoins() const { return enemyXlHitCoins.get(); }
  engine::GameObject* EnemyCoin() const { return enemyCoin.get(); }
  engine::GameObject* BrokenShield() const { return brokenShield.get(); }
  engine::GameObject* TemporaryShield() const { return temporaryShield.get(); }
  engine::GameObject* Magnet() const { return magnet.get(); }
  engine::GameObject* Abracadabra() const { return abracadabra.get(); }
  engine::GameObject* FallRampSecond() const { return fallRampSecond.get(); }
  engine::GameObject* SidecrashCarText() const { return sidecrashCarText.get(); }

  // ---- hooks
  void Awake() override;  // instances every template, finds the children, ResetPool()
  void OnDestroy() override;

  // Puts every effect object back under the pool, each keeping its local rotation. The two
  // child effects (the second landing puff, the crash text) stay under their own effect.
  void ResetPool();

 private:
  // The twenty effect objects in template order (for set-up and reset).
  std::vector<engine::Ref<engine::GameObject>*> Effects();
};

}  // namespace game
