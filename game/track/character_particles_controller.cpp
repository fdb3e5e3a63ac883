/*
 * Hangs the pool's effect objects on one car and switches them on and off as the run calls for
 * them. Start reads durations and particle systems from the pool, so the pool's Awake has to come
 * first. Bursts go through EnableTimed or RestartTimed, which write a countdown into untilOff_;
 * Update runs the countdowns down and ends each in SwitchOff. Nitro, shields and magnet have no
 * countdown and last until another call ends them.
 */
#include "game/track/character_particles_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"
#include "game/track/character_particles_pool.h"

namespace game {

using engine::GameObject;
using engine::ParticleSystem;
using Timed = CharacterParticlesController::Timed;

namespace {

// Looked up afresh at each use, so a pool that has been destroyed reads as null instead of a stale
// pointer.
CharacterParticlesPool* Pool() { return CharacterParticlesPool::Instance(); }

// The effect's own system, else the first one under it.
ParticleSystem* SystemOf(GameObject* effect) {
  if (!effect) return nullptr;
  if (auto* own = effect->GetComponent<ParticleSystem>()) return own;
  return effect->GetComponentInChildren<ParticleSystem>(true);
}

// Start passes each duration field as its own fallback: a system of 2.5 seconds gives 2.5, while a
// missing effect or system leaves the field's preset value.
float DurationOf(GameObject* effect, float fallback) {
  ParticleSystem* system = SystemOf(effect);
  return system ? system->duration : fallback;
}

// Under the anchor at its origin, unscaled, keeping the effect's own local rotation.
void PutUnder(GameObject* effect, const engine::Ref<GameObject>& anchor) {
  // Without an anchor the effect stays under its former parent, unmoved.
  if (!effect || !anchor) return;
  effect->transform()->SetParent(anchor->transform(), false);
  effect->transform()->SetLocalPosition(glm::vec3(0.0f));
  effect->transform()->SetLocalScale(glm::vec3(1.0f));
}

void SetWorldPosition(const engine::Ref<GameObject>& anchor, const glm::vec3& at) {
  if (anchor) anchor->transform()->SetPosition(at);
}

// The anchor turned to the obstacle's side of the car: x >= the car's x is the right.
float TurnToSide(const engine::Ref<GameObject>& anchor, float obstacleX, float carX) {
  const float side = obstacleX >= carX ? 1.0f : -1.0f;
  if (anchor) {
    glm::vec3 p = anchor->transform()->localPosition();
    // fabs first drops the side left by an earlier crash, so repeated hits on one side do not flip
    // the anchor. With p.x at -0.5 and the car at x 1, an obstacle at 2 gives +0.5 and a later one
    // at 0 gives -0.5.
    p.x = std::fabs(p.x) * side;
    anchor->transform()->SetLocalPosition(p);
  }
  return side;
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------------

void CharacterParticlesController::Start() {
  CharacterParticlesPool* pool = Pool();
  if (pool) {
    startNitroDuration = DurationOf(pool->StartNitro(), startNitroDuration);
    sidecrashObstacleDuration = DurationOf(pool->SidecrashObstacle(), sidecrashObstacleDuration);
    sidecrashCarDuration = DurationOf(pool->SidecrashCar(), sidecrashCarDuration);
    crashNitroDuration = DurationOf(pool->CrashNitro(), crashNitroDuration);
    coinDuration = DurationOf(pool->Coin(), coinDuration);
    billDuration = DurationOf(pool->Bill(), billDuration);
    billFallDuration = DurationOf(pool->BillFall(), billFallDuration);
    itemDuration = DurationOf(pool->Item(), itemDuration);
    fallRampDuration = DurationOf(pool->FallRamp(), fallRampDuration);
    initialSkidDuration = DurationOf(pool->InitialSkid(), initialSkidDuration);
    coinBagDuration = DurationOf(pool->CoinBag(), coinBagDuration);
    enemyHitCoinsDuration = DurationOf(pool->EnemyHitCoins(), enemyHitCoinsDuration);
    enemyXLHitCoinsDuration = DurationOf(pool->EnemyXlHitCoins(), enemyXLHitCoinsDuration);
    enemyCoinDuration = DurationOf(pool->EnemyCoin(), enemyCoinDuration);
    nitro = pool->Nitro();
    magnetEmission = SystemOf(pool->Magnet());
  }
  nitroParticles.clear();
  if (nitro) {
    for (engine::Transform* child : nitro->transform()->children())
      for (ParticleSystem* s : child->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        nitroParticles.push_back(s);
    if (auto* own = nitro->GetComponent<ParticleSystem>()) nitroParticles.push_back(own);
  }
  setUp_ = true;
  // Comes after magnetEmission is found, because DisableAll cuts the magnet through that pointer.
  DisableAll();
}

void CharacterParticlesController::OnEnable() {
  // The flag keeps a repeated enable from adding the handler twice. Without a game controller it
  // stays false, so the next enable tries again.
  if (subscribed_ || !GameController::instace) return;
  GameController::instace->OnPlay.Add(this, &CharacterParticlesController::SetParticlesForPlayer);
  subscribed_ = true;
}

void CharacterParticlesController::OnDisable() {
  if (!subscribed_) return;
  if (GameController::instace) GameController::instace->OnPlay.Remove(this, &CharacterParticlesController::SetParticlesForPlayer);
  // Cleared even when the controller has already gone, so that a later enable can subscribe to a
  // new one.
  subscribed_ = false;
}

void CharacterParticlesController::SetParticlesForPlayer() {
  CharacterParticlesPool* pool = Pool();
  if (!pool) return;
  PutUnder(pool->StartNitro(), startNitroPosition);
  PutUnder(pool->Nitro(), nitroPosition);
  PutUnder(pool->SidecrashObstacle(), sidecrashObstaclePosition);
  PutUnder(pool->SidecrashCar(), sidecrashCarPosition);
  PutUnder(pool->CrashNitro(), crashNitroPosition);
  PutUnder(pool->Coin(), coinPosition);
  PutUnder(pool->Bill(), billPosition);
  PutUnder(pool->BillFall(), billFallPosition);
  PutUnder(pool->Item(), itemPosition);
  PutUnder(pool->FallRamp(), fallRampPosition);
  PutUnder(pool->InitialSkid(), initialSkidPosition);
  PutUnder(pool->Shield(), shieldPosition);
  PutUnder(pool->CoinBag(), coinBagPosition);
  PutUnder(pool->EnemyHitCoins(), enemyHitCoinsPosition);
  PutUnder(pool->EnemyXlHitCoins(), enemyXlHitCoinsPosition);
  PutUnder(pool->EnemyCoin(), enemyCoinPosition);
  PutUnder(pool->BrokenShield(), brokenShieldPosition);
  PutUnder(pool->TemporaryShield(), temporaryShieldPosition);
  PutUnder(pool->Magnet(), magnetPosition);
  if (!nitroFirePosition || pool->nitroFires.empty()) return;
  engine::Transform* anchor = nitroFirePosition->transform();
  engine::Transform* fires = pool->Nitro() ? pool->Nitro()->transform() : nullptr;
  const glm::vec3 flame = anchor->position();
  // Flames are placed in world space, and only after the nitro effect has gone under its anchor
  // above, since moving their parent later would carry them off. With the fire anchor at x 0.3, a
  // car gets flames at 0.3 and -0.3; on a bike both take the nitro effect's own x. Flames past the
  // second keep their place.
  for (size_t i = 0; i < pool->nitroFires.size() && i < 2; ++i) {
    if (!pool->nitroFires[i]) continue;
    glm::vec3 at = flame;
    if (isBike && fires) at.x = fires->position().x;
    else if (i == 1) at.x = -flame.x;  // the mirror across the middle lane the run starts on
    pool->nitroFires[i]->transform()->SetPosition(at);
  }
}

// ---- the pending switch-offs ---------------------------------------------------------------

GameObject* CharacterParticlesController::EffectOf(Timed effect) const {
  // Null comes back for a missing pool, for an effect that was never made and for Count; the
  // callers treat all three as nothing to switch.
  CharacterParticlesPool* pool = Pool();
  if (!pool) return nullptr;
  switch (effect) {
    case Timed::StartNitro: return pool->StartNitro();
    case Timed::SidecrashObstacle: return pool->SidecrashObstacle();
    case Timed::SidecrashCar: return pool->SidecrashCar();
    case Timed::CrashNitro: return pool->CrashNitro();
    case Timed::Coin: return pool->Coin();
    case Timed::Bill: return pool->Bill();
    case Timed::BillFall: return pool->BillFall();
    case Timed::Item: return pool->Item();
    case Timed::FallRamp: return pool->FallRamp();
    case Timed::InitialSkid: return pool->InitialSkid();
    case Timed::CoinBag: return pool->CoinBag();
    case Timed::EnemyHitCoins: return pool->EnemyHitCoins();
    case Timed::EnemyXlHitCoins: return pool->EnemyXlHitCoins();
    case Timed::EnemyCoin: return pool->EnemyCoin();
    case Timed::Count: break;
  }
  return nullptr;
}

void CharacterParticlesController::Show(GameObject* effect, bool shown) {
  if (effect) effect->SetActive(shown);
}

// A countdown already running is left alone, so a stream of pick-ups does not prolong the burst:
// with a duration of 1, calls at 0 and 0.4 seconds still end it at about 1.0. A missing effect
// returns before anything is booked.
void CharacterParticlesController::EnableTimed(Timed effect, float seconds) {
  GameObject* o = EffectOf(effect);
  if (!o) return;
  o->SetActive(true);
  float& pending = untilOff_[static_cast<size_t>(effect)];
  if (pending < 0.0f) pending = seconds;
}

// Unlike EnableTimed, the later call wins: with a duration of 1, hits at 0 and 0.6 seconds end the
// effect at about 1.6. SwitchOff has to come before the new value is stored, as it resets the
// countdown to -1.
void CharacterParticlesController::RestartTimed(Timed effect, float seconds) {
  GameObject* o = EffectOf(effect);
  if (!o) return;
  if (o->activeSelf()) SwitchOff(effect);
  o->SetActive(true);
  untilOff_[static_cast<size_t>(effect)] = seconds;
}

void CharacterParticlesController::SwitchOff(Timed effect) {
  // Cleared whether or not the effect exists, so no countdown outlives a missing object.
  untilOff_[static_cast<size_t>(effect)] = -1.0f;
  Show(EffectOf(effect), false);
}

void CharacterParticlesController::Update() {
  const float dt = engine::Time::deltaTime;
  for (size_t i = 0; i < kTimedCount; ++i) {
    // Negative means idle, so 0 still counts as pending and ends at the next Update. With 0.05
    // left and frames of 0.02, the value goes 0.03, 0.01, -0.01, and the third frame switches the
    // effect off and restores the idle -1.
    if (untilOff_[i] < 0.0f) continue;
    untilOff_[i] -= dt;
    if (untilOff_[i] <= 0.0f) SwitchOff(static_cast<Timed>(i));
  }
}

// ---- nitro -------------------------------------------------------------------------------

void CharacterParticlesController::EnableStartNitro() { EnableTimed(Timed::StartNitro, startNitroDuration); }

void CharacterParticlesController::EnableNitro() {
  Show(nitro.get(), true);
  for (ParticleSystem* s : nitroParticles) {
    // DisableNitro leaves emission off, so showing the object and calling Play would not be enough
    // to bring the flames back.
    s->emission.enabled = true;
    s->Play();
  }
}

void CharacterParticlesController::DisableNitro() {
  // Only emission stops; the object stays active, so particles already in the air can live out
  // their time instead of vanishing at once.
  for (ParticleSystem* s : nitroParticles) s->emission.enabled = false;
}

bool CharacterParticlesController::IsNitroActive() const {
  // The first system can stand for the whole list because EnableNitro and DisableNitro set
  // emission on every entry alike. An empty list reads as inactive.
  return !nitroParticles.empty() && nitroParticles.front()->emission.enabled;
}

// The flames are children of the nitro's own system: they pause and go on with it.
void CharacterParticlesController::PauseNitro() {
  for (ParticleSystem* s : nitroParticles) s->Pause();
}

void CharacterParticlesController::ResumeNitro() {
  // The test on isPaused keeps a resume from starting systems that were not paused.
  for (ParticleSystem* s : nitroParticles)
    if (s->isPaused()) s->Play();
}

// ---- shields and magnet ----------------------------------------------------------------------

void CharacterParticlesController::EnableShield() {
  if (!Pool()) return;
  Show(Pool()->Shield(), true);
  Show(Pool()->BrokenShield(), false);
}

void CharacterParticlesController::DisableShield() {
  if (!Pool()) return;
  Show(Pool()->Shield(), false);
  // Off first, so that every break shows its burst again, not only the first one of a run.
  Show(Pool()->BrokenShield(), false);
  // The burst has no countdown: it stays active until EnableShield or DisableAll hides it, or the
  // next break restarts it.
  Show(Pool()->BrokenShield(), true);
}

void CharacterParticlesController::EnableTemporaryShield() {
  if (Pool()) Show(Pool()->TemporaryShield(), true);
}

void CharacterParticlesController::DisableTemporaryShield() {
  if (Pool()) Show(Pool()->TemporaryShield(), false);
}

void CharacterParticlesController::EnableMagnet() {
  if (Pool()) Show(Pool()->Magnet(), true);
  if (magnetEmission) {
    // DisableMagnet cuts emission and leaves the object active, so emission must be turned on
    // again here.
    magnetEmission->emission.enabled = true;
    magnetEmission->Play();
  }
}

void CharacterParticlesController::DisableMagnet() {
  if (magnetEmission) magnetEmission->emission.enabled = false;
}

// ---- pick-up and landing bursts ----------------------------------------------------------------

void CharacterParticlesController::EnableCoin(const glm::vec3& at) {
  if (!Pool() || !Pool()->Coin()) return;
  Show(Pool()->Coin(), true);
  const Controller* car = GetComponentInParent<Controller>();
  if (car && car->IsRamp()) {
    // On a ramp the coin is met above the car's nose: the burst shows at a fixed spot there.
    if (coinPosition) coinPosition->transform()->SetLocalPosition(coinPosRamp);
  } else {
    // Moves the anchor in world space and the effect hanging under it follows. With the default
    // coinY, a coin at height 0.5 bursts at 0.6.
    SetWorldPosition(coinPosition, {at.x, at.y + coinY, at.z});
  }
  EnableTimed(Timed::Coin, coinDuration);
}

void CharacterParticlesController::EnableCoinBag(const glm::vec3& at) {
  SetWorldPosition(coinBagPosition, {at.x, at.y + coinBagY, at.z});
  EnableTimed(Timed::CoinBag, coinBagDuration);
}

void CharacterParticlesController::EnableBill(const glm::vec3& at) {
  // The anchor moves even while a burst is showing, so a second bill pulls the running burst to
  // the new spot, yet EnableTimed keeps the first bill's switch-off time.
  SetWorldPosition(billPosition, {at.x, at.y + billY, at.z});
  EnableTimed(Timed::Bill, billDuration);
}

void CharacterParticlesController::EnableBillFall() { EnableTimed(Timed::BillFall, billFallDuration); }

void CharacterParticlesController::EnableItem(const glm::vec3& at) {
  if (itemPosition) {
    // The anchor's current height is kept and the pick-up's own y is ignored; itemY is added along
    // z, so with the default 1.5 an item at z 20 bursts at 21.5.
    const float height = itemPosition->transform()->position().y;
    SetWorldPosition(itemPosition, {at.x, height, at.z + itemY});
  }
  EnableTimed(Timed::Item, itemDuration);
}

void CharacterParticlesController::EnableFallRamp() {
  // Set at each landing, because the pool's effects are shared and isBike belongs to the car using
  // them.
  if (Pool() && Pool()->FallRampSecond()) Show(Pool()->FallRampSecond(), !isBike);
  EnableTimed(Timed::FallRamp, fallRampDuration);
}

void CharacterParticlesController::EnableInitialSkid() { EnableTimed(Timed::InitialSkid, initialSkidDuration); }

void CharacterParticlesController::EnableEnemyHitCoins() { EnableTimed(Timed::EnemyHitCoins, enemyHitCoinsDuration); }

void CharacterParticlesController::EnableEnemyXLHitGetCoins() {
  EnableTimed(Timed::EnemyXlHitCoins, enemyXLHitCoinsDuration);
}

void CharacterParticlesController::EnableEnemyCoin(const glm::vec3& at) {
  SetWorldPosition(enemyCoinPosition, at);
  EnableTimed(Timed::EnemyCoin, enemyCoinDuration);
}

// ---- crashes -----------------------------------------------------------------------------

void CharacterParticlesController::EnableCrash(const glm::vec3& obstaclePos, bool isFrontCrash, bool isCrashSideWithCar,
                                               bool isNitroActive) {
  CharacterParticlesPool* pool = Pool();
  if (!pool) return;
  const float carX = transform()->position().x;
  // The cases are ranked: an active nitro wins over a side hit with a car, and whatever is left
  // counts as an obstacle. Each uses RestartTimed, so a second crash shows from the start even
  // while the first is still visible.
  if (isNitroActive) {
    RestartTimed(Timed::CrashNitro, crashNitroDuration);
  } else if (isCrashSideWithCar) {
    const float side = TurnToSide(sidecrashCarPosition, obstaclePos.x, carX);
    if (GameObject* text = pool->SidecrashCarText()) {
      glm::vec3 p = text->transform()->localPosition();
      // The text is placed from the fixed offset times the side, 0.4 or -0.4 by default, so its
      // earlier position does not matter.
      p.x = sidecrashCarTextPosition * side;
      text->transform()->SetLocalPosition(p);
    }
    RestartTimed(Timed::SidecrashCar, sidecrashCarDuration);
  } else {
    GameObject* sparks = pool->SidecrashObstacle();
    // One sparks object serves both front and side hits, so it is hung under the matching anchor
    // at each crash.
    PutUnder(sparks, isFrontCrash ? frontObstaclePosition : sidecrashObstaclePosition);
    RestartTimed(Timed::SidecrashObstacle, sidecrashObstacleDuration);
    // Turning the anchor after the sparks hang under it still moves them, since they are its
    // children. The front anchor is not mirrored.
    if (!isFrontCrash) TurnToSide(sidecrashObstaclePosition, obstaclePos.x, carX);
  }
}

void CharacterParticlesController::DisableAll() {
  // SwitchOff also clears the countdowns, so nothing booked before this call can fire later. The
  // effects without a countdown are handled one by one below.
  for (size_t i = 0; i < kTimedCount; ++i) SwitchOff(static_cast<Timed>(i));
  if (CharacterParticlesPool* pool = Pool()) {
    Show(pool->Nitro(), false);
    Show(pool->Shield(), false);
    Show(pool->BrokenShield(), false);
    Show(pool->TemporaryShield(), false);
  }
  if (magnetEmission) magnetEmission->emission.enabled = false;
}

}  // namespace game
