/*
 * Builds the pool of police cars once in Awake and hands out pointers to it. Each car is
 * instantiated from a named template, its controller is remembered and its object is switched off.
 * A template that cannot be made leaves its slot out, so users must expect a null chaser or XL car
 * and a shorter random list. The Disable methods forward to the cars and leave the pool intact.
 */
#include "game/race/enemy_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"

namespace game {

EnemyManager* EnemyManager::instance = nullptr;

namespace {

// Returns null for an empty or unknown template name.
engine::GameObject* Make(const std::string& templateName, const glm::vec3& at) {
  const engine::Template* t = templateName.empty() ? nullptr : engine::Templates::Get(templateName);
  return t ? engine::Instantiate(t, at) : nullptr;
}

}  // namespace

void EnemyManager::Awake() {
  instance = this;
  if (engine::GameObject* o = Make(followerEnemyPrefab, glm::vec3(0.0f))) {
    o->SetName("EnemyFollow");
    followerEnemy = o->GetComponent<ControllerEnemyFollow>();
    // The component is disabled as well as the object, so activating the object alone does not
    // start the chase.
    if (followerEnemy) followerEnemy->SetEnabled(false);
    o->SetActive(false);
  }
  if (maxRandomEnemies > 0 && randomEnemyPrefabs.empty()) {
    engine::Log::Error("police: no random police templates; no random police car will start");
    // Also keeps the modulo below from dividing by zero.
    maxRandomEnemies = 0;
  }
  for (int i = 0; i < maxRandomEnemies; ++i) {
    // Templates are used in turn: two templates and three cars give 0, 1, 0.
    const std::string& name = randomEnemyPrefabs[static_cast<size_t>(i) % randomEnemyPrefabs.size()];
    engine::GameObject* o = Make(name, enemyDisabledPosition);
    if (!o) continue;
    o->SetName("EnemyRandom[" + std::to_string(i) + "]");
    if (auto* car = o->GetComponent<ControllerEnemyRandom>()) randomEnemies.push_back(car);
    o->SetActive(false);
  }
  if (engine::GameObject* o = Make(specialEnemyPrefab, enemyDisabledPosition)) {
    specialEnemy = o->GetComponent<ControllerEnemyRandom>();
    o->SetActive(false);
  }
}

void EnemyManager::OnDestroy() {
  // Another manager may have taken over the pointer; leave that one in place.
  if (instance == this) instance = nullptr;
}

engine::GameObject* EnemyManager::SpecialEnemyObject() const {
  return specialEnemy ? specialEnemy->gameObject() : nullptr;
}

std::vector<engine::GameObject*> EnemyManager::GetAllRandomEnemies() const {
  std::vector<engine::GameObject*> objects;
  for (ControllerEnemyRandom* car : randomEnemies) objects.push_back(car->gameObject());
  return objects;
}

void EnemyManager::DisableEnemies() {
  if (followerEnemy) followerEnemy->Disable();
  DisableRandomEnemies();
}

void EnemyManager::DisableRandomEnemies() {
  for (ControllerEnemyRandom* car : randomEnemies) car->Disable();
  if (specialEnemy) specialEnemy->Disable();
}

}  // namespace game
