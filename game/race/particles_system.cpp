/*
 * Shows one-shot effects for as long as their particle systems last, and switches nitro and shield
 * on and off on request. InitParticles has to run first, because it reads the durations and
 * collects the nitro systems that the other methods use. Most one-shot effects go through ShowFor,
 * which pairs each with a named hide routine; crashes choose among three effects and use their own
 * routine.
 */
#include "game/race/particles_system.h"

#include "engine/core/routine.h"
#include "engine/render/particle_system.h"
#include "game/race/controller.h"

namespace game {

namespace {

void SetActive(ParticlesSystem::Obj& o, bool on) {
  if (o) o->SetActive(on);
}

// A missing object or particle system counts as 0 seconds, so such an effect is due to be hidden
// straight away.
float DurationOf(const ParticlesSystem::Obj& o) {
  if (!o) return 0;
  auto* ps = o->GetComponent<engine::ParticleSystem>();
  return ps ? ps->duration : 0;
}

}  // namespace

void ParticlesSystem::InitParticles() {
  struct Timed {
    // References, so the loop below writes into the component's own duration fields.
    Obj& effect;
    float& duration;
  };
  Timed timed[] = {{startNitro, startNitroDuration},   {crash, crashDuration},   {crashSideCar, crashSideCarDuration},
                   {crashNitro, crashNitroDuration},   {coin, coinDuration},     {bill, billDuration},
                   {billFall, billFallDuration},       {item, itemDuration},     {fallRamp, fallRampDuration},
                   {derrapeInicial, derrapeInicialDuration}, {coinBag, coinBagDuration}, {coinEnemy, coinEnemyDuration}};
  for (Timed& t : timed) {
    if (!t.effect) continue;
    t.duration = DurationOf(t.effect);
    t.effect->SetActive(false);
  }
  SetActive(shield, false);
  // Cleared first so that a repeated call does not list the same systems twice.
  nitroParticles.clear();
  if (!nitro) return;
  auto* own = nitro->GetComponent<engine::ParticleSystem>();
  for (engine::ParticleSystem* ps : nitro->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Nitro's own system is held back and added last, so the front entry is a child's whenever
    // there is one. The children stop emitting here, but the nitro object is not switched off.
    if (ps == own) continue;
    ps->emission.enabled = false;
    nitroParticles.emplace_back(ps);
  }
  if (own) nitroParticles.emplace_back(own);
}

// Changes only the objects' active state. Emission flags and hide routines already waiting are
// left alone.
void ParticlesSystem::DisableAll() {
  for (Obj* o : {&startNitro, &nitro, &crash, &crashText, &crashSideCar, &crashSideCarText, &crashNitro, &crashNitroText,
                 &coin, &bill, &billFall, &item, &fallRamp, &derrapeInicial, &shield, &coinBag, &coinEnemy})
    SetActive(*o, false);
}

// ---- nitro and shield --------------------------------------------------------------------

void ParticlesSystem::EnableNitro() {
  // The object comes first because DisableAll may have switched it off, and emission alone would
  // not bring it back.
  SetActive(nitro, true);
  for (auto& ps : nitroParticles)
    if (ps) ps->emission.enabled = true;
}

// Stops emission but leaves the nitro object active.
void ParticlesSystem::DisableNitro() {
  for (auto& ps : nitroParticles)
    if (ps) ps->emission.enabled = false;
}

// Pausing acts on nitro's own system and does not touch the emission flags, so IsNitroActive gives
// the same answer while paused.
void ParticlesSystem::PauseNitro() {
  if (auto* ps = nitro ? nitro->GetComponent<engine::ParticleSystem>() : nullptr) ps->Pause();
}

void ParticlesSystem::ResumeNitro() {
  if (auto* ps = nitro ? nitro->GetComponent<engine::ParticleSystem>() : nullptr) ps->Play();
}

// The first entry stands for all, since EnableNitro and DisableNitro set every live one alike.
bool ParticlesSystem::IsNitroActive() const { return !nitroParticles.empty() && nitroParticles.front() && nitroParticles.front()->emission.enabled; }

void ParticlesSystem::EnableShield() { SetActive(shield, true); }
void ParticlesSystem::DisableShield() { SetActive(shield, false); }

// ---- timed effects -----------------------------------------------------------------------

engine::Routine ParticlesSystem::HideAfter(engine::GameObject* effect, float seconds) {
  // Kept as a Ref and tested again after the wait, because the object may be gone by then.
  engine::Ref<engine::GameObject> target(effect);
  co_await engine::Seconds(seconds);
  if (target) target->SetActive(false);
}

void ParticlesSystem::ShowFor(Obj& effect, float seconds, const char* hideName) {
  if (!effect) return;
  effect->SetActive(true);
  // The old hide must stop before the new one starts. With a 2 second effect shown at 0 and again
  // at 1.5, it would otherwise vanish at 2 instead of 3.5. Each effect needs its own hideName, or
  // showing one would cancel another's hide.
  StopRoutine(hideName);
  StartRoutine(hideName, HideAfter(effect.get(), seconds));
}

void ParticlesSystem::EnableStartNitro() { ShowFor(startNitro, startNitroDuration, "HideStartNitro"); }
void ParticlesSystem::EnableBillFall() { ShowFor(billFall, billFallDuration, "HideBillFall"); }
void ParticlesSystem::EnableFallRamp() { ShowFor(fallRamp, fallRampDuration, "HideFallRamp"); }
void ParticlesSystem::EnableDerrapeInicial() { ShowFor(derrapeInicial, derrapeInicialDuration, "HideDerrapeInicial"); }

void ParticlesSystem::EnableCoin(const glm::vec3& pos) {
  if (!coin) return;
  const auto* car = GetComponent<Controller>();
  // On a ramp the coin effect takes a fixed place relative to its parent; otherwise, or without a
  // Controller, it goes to the world position raised by coinY.
  if (car && car->ramp) coin->transform()->SetLocalPosition(coinPosRamp);
  else coin->transform()->SetPosition({pos.x, pos.y + coinY, pos.z});
  ShowFor(coin, coinDuration, "HideCoin");
}

void ParticlesSystem::EnableCoinBag(const glm::vec3& pos) {
  // Placed before ShowFor activates it, so it does not appear at its previous spot first.
  if (coinBag) coinBag->transform()->SetPosition({pos.x, pos.y + coinBagY, pos.z});
  ShowFor(coinBag, coinBagDuration, "HideCoinBag");
}

void ParticlesSystem::EnableCoinEnemy(const glm::vec3& pos) {
  if (coinEnemy) coinEnemy->transform()->SetPosition(pos);
  ShowFor(coinEnemy, coinEnemyDuration, "HideCoinEnemy");
}

void ParticlesSystem::EnableBill(const glm::vec3& pos) {
  if (bill) bill->transform()->SetPosition({pos.x, pos.y + billY, pos.z});
  ShowFor(bill, billDuration, "HideBill");
}

void ParticlesSystem::EnableItem(const glm::vec3& pos) {
  // Keeps the effect's current height and shifts it along z instead: pos.z 10 becomes 11.5 with
  // the default itemY.
  if (item) item->transform()->SetPosition({pos.x, item->transform()->position().y, pos.z + itemY});
  ShowFor(item, itemDuration, "HideItem");
}

// ---- crashes -----------------------------------------------------------------------------

glm::vec3 ParticlesSystem::Mirrored(glm::vec3 local, const glm::vec3& obstaclePos) const {
  // The stored offsets suit an obstacle on the right. With the car at x 0 and the obstacle at
  // -1.8, an offset of 0.5 becomes -0.5; equal x is not mirrored.
  if (obstaclePos.x < transform()->position().x) local.x = -local.x;
  return local;
}

// EnableCrash and DisableCrash share this numbering, so both must change together; any value other
// than 0 or 1 means the ordinary crash.
ParticlesSystem::Obj* ParticlesSystem::CrashEffect(int type) {
  return type == 0 ? &crashNitro : type == 1 ? &crashSideCar : &crash;
}

// Nitro wins over a side hit with a car, which wins over the ordinary crash. isFrontCrash matters
// only in the last case, where a front hit uses an unmirrored position.
void ParticlesSystem::EnableCrash(const glm::vec3& obstaclePos, bool isFrontCrash, bool isCrashSideWithCar,
                                  bool isNitroActive) {
  int type;
  float seconds;
  if (isNitroActive) {
    type = 0;
    seconds = crashNitroDuration;
    if (crashNitro) crashNitro->transform()->SetLocalPosition(crashNitroPos);
  } else if (isCrashSideWithCar) {
    type = 1;
    seconds = crashSideCarDuration;
    if (crashSideCar) crashSideCar->transform()->SetLocalPosition(Mirrored(crashSideCarPos, obstaclePos));
    if (crashSideCarText) crashSideCarText->transform()->SetLocalPosition(Mirrored(crashSideCarPosText, obstaclePos));
  } else {
    type = 2;
    seconds = crashDuration;
    if (crash) crash->transform()->SetLocalPosition(isFrontCrash ? crashFrontPos : Mirrored(crashSidePos, obstaclePos));
    if (!isFrontCrash && crashText) crashText->transform()->SetLocalPosition(Mirrored(crashPosText, obstaclePos));
  }
  Obj& effect = *CrashEffect(type);
  if (!effect) return;
  // A crash effect still showing is switched off and on again to restart it, and its pending hide
  // is stopped so that it cannot cut the new showing short.
  if (effect->activeSelf()) {
    StopRoutine("DisableCrash");
    effect->SetActive(false);
  }
  effect->SetActive(true);
  StartRoutine("DisableCrash", DisableCrash(type, seconds));
}

engine::Routine ParticlesSystem::DisableCrash(int type, float seconds) {
  co_await engine::Seconds(seconds);
  // Looked up again after the wait, so an effect that has gone by then is skipped.
  SetActive(*CrashEffect(type), false);
}

}  // namespace game
