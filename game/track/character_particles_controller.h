// The car's side of the shared effects: where on this car each effect sits (the anchors), and
// the switches the game code calls. At every run start (OnPlay) the car takes the pool's effect
// objects under its anchors. Timed bursts and crashes are switched off by engine time after
// their particle system's duration; each effect keeps one pending switch-off of its own, so a
// restart of one effect never cancels (or leaves running) another's.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CharacterParticlesController : public engine::Component {
 public:
  // The effects that switch themselves off, one pending switch-off each.
  enum class Timed {
    StartNitro, SidecrashObstacle, SidecrashCar, CrashNitro, Coin, Bill, BillFall, Item, FallRamp,
    InitialSkid, CoinBag, EnemyHitCoins, EnemyXlHitCoins, EnemyCoin, Count
  };

  // ---- anchors on the car (editor)
  engine::Ref<engine::GameObject> startNitroPosition, nitroPosition, nitroFirePosition, sidecrashObstaclePosition,
      frontObstaclePosition, sidecrashCarPosition, crashNitroPosition, coinPosition, billPosition, billFallPosition,
      itemPosition, fallRampPosition, initialSkidPosition, coinBagPosition, enemyCoinPosition, enemyHitCoinsPosition,
      enemyXlHitCoinsPosition, brokenShieldPosition, magnetPosition, shieldPosition, temporaryShieldPosition;

  // ---- offsets (units)
  float coinY = 0.1f, billY = 0.4f, itemY = 1.5f, coinBagY = 0.4f, sidecrashCarTextPosition = 0.4f;
  glm::vec3 coinPosRamp{0, 0, 1.1f};  // local to the coin anchor's parent
  bool isBike = false;                // one flame line, no second landing puff

  // ---- durations (seconds), read from the effects' particle systems at the first frame
  float startNitroDuration = 1, sidecrashObstacleDuration = 1, sidecrashCarDuration = 1, crashNitroDuration = 1,
        coinDuration = 1, billDuration = 1, billFallDuration = 1, itemDuration = 1, fallRampDuration = 1,
        initialSkidDuration = 1, coinBagDuration = 1, enemyHitCoinsDuration = 1, enemyXLHitCoinsDuration = 1,
        enemyCoinDuration = 1;

  engine::Ref<engine::GameObject> nitro;            // the nitro effect, once taken from the pool
  std::vector<engine::ParticleSystem*> nitroParticles;  // flames first, the nitro's own system last
  engine::ParticleSystem* magnetEmission = nullptr;     // the magnet effect's system

  // ---- hooks
  void Start() override;      // durations, nitro systems, DisableAll
  void OnEnable() override;   // subscribes SetParticlesForPlayer to OnPlay
  void OnDisable() override;
  void Update() override;     // due switch-offs

  // ---- switches
  void EnableStartNitro();
  void EnableNitro();
  void DisableNitro();
  bool IsNitroActive() const;
  void PauseNitro();
  void ResumeNitro();
  void EnableShield();
  void DisableShield();
  void EnableTemporaryShield();
  void DisableTemporaryShield();
  void EnableMagnet();
  void DisableMagnet();
  void EnableCoin(const glm::vec3& at);
  void EnableCoinBag(const glm::vec3& at);
  void EnableBill(const glm::vec3& at);
  void EnableBillFall();
  void EnableItem(const glm::vec3& at);
  void EnableFallRamp();
  void EnableInitialSkid();
  void EnableEnemyHitCoins();
  void EnableEnemyXLHitGetCoins();
  void EnableEnemyCoin(const glm::vec3& at);
  void EnableCrash(const glm::vec3& obstaclePos, bool isFrontCrash, bool isCrashSideWithCar, bool isNitroActive);
  void DisableAll();
  // Takes the pool's effects under this car's anchors (every run start).
  void SetParticlesForPlayer();

  // ---- queries (tests, debug)
  // Seconds of engine time until a timed effect goes off; negative when none is pending.
  float SecondsUntilOff(Timed effect) const { return untilOff_[static_cast<size_t>(effect)]; }

 private:
  engine::GameObject* EffectOf(Timed effect) const;
  // Switches the effect on (nothing restarts when it is on already) and, unless one is pending,
  // books its switch-off `seconds` from now.
  void EnableTimed(Timed effect, float seconds);
  // Off (cancelling its pending switch-off) and on again, with a fresh switch-off.
  void RestartTimed(Timed effect, float seconds);
  void SwitchOff(Timed effect);
  void Show(engine::GameObject* effect, bool shown);

  static constexpr size_t kTimedCount = static_cast<size_t>(Timed::Count);
  // Counts down in Update; negative: nothing pending. Kept across runs only until DisableAll.
  std::array<float, kTimedCount> untilOff_ = [] {
    std::array<float, kTimedCount> none{};
    none.fill(-1.0f);
    return none;
  }();
  bool subscribed_ = false;
  bool setUp_ = false;
};

}  // namespace game
