/*
 * Runs the barrel cycle of the bomber boss and the flight of each thrown barrel. PrepareBomb
 * attaches a pooled barrel to the launch point, a timer arms it one step later, and LaunchBomb
 * detaches it, starts its BarrelFlight and schedules the next PrepareBomb. An order that comes
 * before the barrel is armed is remembered and carried out on arming. The steps are timers owned
 * by the launcher, so StartBehaviour and StopBehaviour can cancel the cycle by removing them.
 */
#include "game/race/bomb_launcher.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/race/boss_manager.h"
#include "game/race/game_controller.h"
#include "game/track/obstacle_type.h"
#include "game/track/pull.h"

namespace game {

using engine::GameObject;

// ---- BarrelFlight ----------------------------------------------------------------------------

void BarrelFlight::Launch() {
  // The start is the world position, so LaunchBomb detaches the barrel from the boss before
  // calling this.
  from = transform()->position();
  elapsed = 0;
  flying = true;
}

void BarrelFlight::Update() {
  GameController* gc = GameController::Instance();
  // Time stands still while the player is not in gameplay, so a barrel hangs in the air and then
  // continues from the same point.
  if (!gc || !gc->PlayerIsOnGameplay() || !flying) return;
  elapsed += engine::Time::deltaTime;
  const float t = std::min(elapsed / flightSeconds, 1.0f);
  glm::vec3 p = from;
  p.z -= backDistance * t;
  // The height falls in a line from the start to 0, plus a parabola that peaks at t = 0.5. From y
  // = 1 with the default values, 0.45 s gives t = 0.5, y = 0.5 + 1.2 = 1.7 and z 1.5 units back;
  // at t = 1, y is exactly 0.
  p.y = from.y * (1 - t) + arcHeight * 4 * t * (1 - t);
  transform()->SetPosition(p);
  if (t >= 1) {
    // Cleared before the call, so the landing is reported once per launch.
    flying = false;
    if (auto* barrel = GetComponent<Bomb>()) barrel->OnBarrelHitGround();
  }
}

// ---- ShadowActivate --------------------------------------------------------------------------

void ShadowActivate::Update() {
  BossManager* bosses = BossManager::instance();
  // With no boss on the scene the shadow keeps whatever state it had.
  if (!meshRenderer || !bomb || !bosses || !bosses->BossIsOnScene()) return;
  const bool shown = bomb->transform()->position().y <= kShownBelow;
  if (meshRenderer->enabled() != shown) meshRenderer->SetEnabled(shown);
}

// ---- BombLauncher ----------------------------------------------------------------------------

void BombLauncher::Trigger(GameObject* barrel, const char* trigger) {
  if (barrel)
    if (auto* a = barrel->GetComponent<engine::Animator>()) a->SetTrigger(trigger);
  for (engine::Animator* a : bombAnimations)
    if (a) a->SetTrigger(trigger);
}

GameObject* BombLauncher::HeldBomb() {
  // An inactive barrel has been taken back, so it is forgotten here and PrepareBomb will fetch
  // another.
  if (bomb && !bomb->activeSelf()) bomb = nullptr;
  return bomb.get();
}

Pull* BombLauncher::Barrels() {
  if (!bombsPull) bombsPull = GetComponent<Pull>();
  if (!bombsPull)
    engine::Log::ErrorOnce(engine::Str("launcher-pool-", name()), engine::Str("BombLauncher ", name(), ": no barrel pool; nothing to throw"));
  return bombsPull;
}

void BombLauncher::StartBehaviour() {
  // This also cancels the delayed hiding set by StopBehaviour; otherwise a quick restart would
  // lose its barrel one step later.
  if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(this);
  for (engine::Animator* a : bombAnimations) {
    if (!a) continue;
    a->SetTrigger("Reset");
    a->ResetTrigger("OnBombLaunched");
    a->ResetTrigger("OnBombArmed");
    a->ResetTrigger("Reset");
  }
  PrepareBomb();
}

void BombLauncher::PrepareBomb() {
  // A barrel still held from before is armed again instead of taking a second one from the pool.
  if (!HeldBomb()) {
    Pull* pool = Barrels();
    GameObject* barrel = pool ? pool->GetAvailableObject() : nullptr;
    if (!barrel) return;
    engine::Transform* at = launchPosition ? launchPosition->transform() : transform();
    if (auto* a = barrel->GetComponent<engine::Animator>()) a->SetSpeed(1);
    barrel->transform()->SetParent(nullptr);
    barrel->transform()->SetPosition(at->position());
    barrel->transform()->SetRotation(at->rotation());
    barrel->transform()->SetParent(at);
    barrel->SetActive(true);
    bomb = barrel;
  }
  Trigger(bomb.get(), "OnBombArmed");
  TimerManager* timers = TimerManager::Instance();
  if (!timers) return;
  timers->AddTimer(
      kStepSeconds,
      [this] {
        bombArmed = true;
        // A waiting order is used up here. LaunchBomb does not clear bombArmed itself, so both of
        // its callers do.
        if (bombLaunchingOrdered) {
          bombLaunchingOrdered = false;
          LaunchBomb();
          bombArmed = false;
        }
      },
      this, false);
}

void BombLauncher::OrderBombLaunching() {
  if (bombArmed) {
    LaunchBomb();
    bombArmed = false;
  } else {
    // A flag and not a count: several orders before arming give one throw.
    bombLaunchingOrdered = true;
  }
}

void BombLauncher::LaunchBomb() {
  GameObject* barrel = HeldBomb();
  if (barrel) {
    barrel->transform()->SetParent(nullptr);
    Trigger(barrel, "OnBombLaunched");
    if (auto* flight = barrel->GetComponent<BarrelFlight>()) flight->Launch();
    bomb = nullptr;
    ++bombsLaunched;
    BossManager::CountBarrelThrown();
  }
  // Scheduled even when no barrel was held, so the cycle goes on. The next barrel is armed two
  // steps after a throw, 0.4 + 0.4 = 0.8 s.
  if (TimerManager* timers = TimerManager::Instance()) timers->AddTimer(kStepSeconds, [this] { PrepareBomb(); }, this, false);
}

void BombLauncher::StopBehaviour() {
  bombArmed = false;
  bombLaunchingOrdered = false;
  for (engine::Animator* a : bombAnimations)
    if (a) a->SetTrigger("OnBombLaunched");
  TimerManager* timers = TimerManager::Instance();
  if (!timers) return;
  // Old timers go before the new one is added, or the hiding below would be cancelled too. Barrels
  // already thrown are not touched, since bomb no longer refers to them.
  timers->RemoveAllTimersFrom(this);
  timers->AddTimer(
      kStepSeconds,
      [this] {
        if (GameObject* barrel = HeldBomb()) {
          barrel->transform()->SetParent(nullptr);
          barrel->SetActive(false);
        }
        bomb = nullptr;
      },
      this, false);
}

}  // namespace game
