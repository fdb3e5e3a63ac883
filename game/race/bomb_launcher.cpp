#include "game/race/bomb_launcher.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/race/boss_manager.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"
#include "game/track/obstacle_type.h"

namespace game {

using engine::GameObject;

namespace {
bool PlayerRunning() {
  GameController* gc = GameController::Instance();
  return gc && gc->PlayerIsRunning();
}
}  // namespace

// ---- BarrelFlight ----------------------------------------------------------------------------

void BarrelFlight::Launch() {
  from = transform()->position();
  elapsed = 0;
  flying = true;
}

void BarrelFlight::Update() {
  GameController* gc = GameController::Instance();
  if (!gc || !gc->PlayerIsOnGameplay()) return;
  if (flying) {
    elapsed += engine::Time::deltaTime;
    const float t = std::min(elapsed / flightSeconds, 1.0f);
    glm::vec3 p = from;
    p.z -= backDistance * t;
    p.y = from.y * (1 - t) + arcHeight * 4 * t * (1 - t);
    transform()->SetPosition(p);
    if (t >= 1) {
      flying = false;
      if (auto* barrel = GetComponent<Bomb>()) barrel->OnBarrelHitGround();
    }
    return;
  }
  Controller* player = gc->GetPlayerController();
  if (player && transform()->parent() == nullptr &&
      transform()->position().z < player->transform()->position().z - kBehindPlayer)
    gameObject()->SetActive(false);
}

// ---- ShadowActivate --------------------------------------------------------------------------

void ShadowActivate::Update() {
  BossManager* bosses = BossManager::instance();
  if (!meshRenderer || !bomb || !bosses || !bosses->BossIsOnScene()) return;
  const bool shown = bomb->transform()->position().y <= kShownBelow;
  if (meshRenderer->enabled() != shown) meshRenderer->SetEnabled(shown);
}

// ---- BombLauncher ----------------------------------------------------------------------------

void BombLauncher::Update() {
  if (PlayerRunning()) timers.Advance(engine::Time::deltaTime);
}

void BombLauncher::Trigger(GameObject* barrel, const char* trigger) {
  if (barrel)
    if (auto* a = barrel->GetComponent<engine::Animator>()) a->SetTrigger(trigger);
  for (engine::Animator* a : bombAnimations)
    if (a) a->SetTrigger(trigger);
}

GameObject* BombLauncher::HeldBomb() {
  if (bomb && !bomb->activeSelf()) bomb = nullptr;
  return bomb.get();
}

GameObject* BombLauncher::TakeBomb() {
  for (auto& copy : bombsPull)
    if (copy && !copy->activeSelf()) return copy.get();
  const engine::Template* t = engine::Templates::Find(bombTemplate);
  if (!t) return nullptr;
  GameObject* copy = engine::Instantiate(t, transform()->position(), glm::quat(1, 0, 0, 0));
  copy->SetActive(false);
  bombsPull.emplace_back(copy);
  return copy;
}

void BombLauncher::TakeBackAll() {
  for (auto& copy : bombsPull) {
    if (!copy) continue;
    copy->transform()->SetParent(nullptr);
    copy->SetActive(false);
  }
}

void BombLauncher::StartBehaviour() {
  timers.Clear();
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
  if (!HeldBomb()) {
    GameObject* barrel = TakeBomb();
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
  timers.Add(kStepSeconds, [this] {
    bombArmed = true;
    if (bombLaunchingOrdered) {
      bombLaunchingOrdered = false;
      LaunchBomb();
      bombArmed = false;
    }
  });
}

void BombLauncher::OrderBombLaunching() {
  if (bombArmed) {
    LaunchBomb();
    bombArmed = false;
  } else {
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
  timers.Add(kStepSeconds, [this] { PrepareBomb(); });
}

void BombLauncher::StopBehaviour() {
  bombArmed = false;
  bombLaunchingOrdered = false;
  for (engine::Animator* a : bombAnimations)
    if (a) a->SetTrigger("OnBombLaunched");
  timers.Clear();
  timers.Add(kStepSeconds, [this] {
    if (GameObject* barrel = HeldBomb()) {
      barrel->transform()->SetParent(nullptr);
      barrel->SetActive(false);
    }
    bomb = nullptr;
  });
}

}  // namespace game
