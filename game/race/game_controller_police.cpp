// The race director's police: the chasing car's start, the random cars' set-up, the spawn
// schedule, and the stop, reset and disable steps of revive and run end.
// Clocks: the schedule's gates read race time (stopped while a boss is on the road); the gap
// between two starts and the XL car's timers read engine time.
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/race/boss_manager.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/enemy_manager.h"
#include "game/race/game_controller.h"

namespace game {

using engine::Random;
using engine::Time;

namespace {
constexpr float kMinStartGap = 2;        // engine seconds between two starts
constexpr float kScheduleDelay = 0.1f;   // race seconds after the set-up before the first attempt
const glm::vec3 kChaserAway{100, 1000, 100};
// Idle cars park side by side around posStartEnemies: on one spot their triggers would touch
// every physics step.
constexpr float kParkSpacing = 4;  // units along x
glm::vec3 ParkingSpot(const glm::vec3& base, size_t index) { return base + glm::vec3(kParkSpacing * static_cast<float>(index), 0, 0); }
}  // namespace

void GameController::InitEnemyFollow() {
  enemyFollow = EnemyManager::instance ? EnemyManager::instance->followerEnemy : nullptr;
  if (!enemyFollow) return;
  enemyFollow->Enable();
  enemyFollow->StartRoutine(enemyFollow->Run());
}

void GameController::InitEnemyRandom() {
  enemyRandom.clear();
  EnemyManager* pool = EnemyManager::instance;
  if (!pool) return;
  for (engine::GameObject* o : pool->GetAllRandomEnemies()) {
    auto* car = o->GetComponent<ControllerEnemyRandom>();
    enemyRandom.push_back(car);
    car->EnableAt(ParkingSpot(posStartEnemies, enemyRandom.size() - 1));
  }
  enemyRandomXL = pool->specialEnemy;
  if (enemyRandomXL) enemyRandomXL->EnableAt(ParkingSpot(posStartEnemies, enemyRandom.size()));
  enemyXLtime = Time::time;
}

void GameController::ResetEnemies() {
  if (enemyFollow) enemyFollow->transform()->SetPosition(kChaserAway);
  EnemyManager* pool = EnemyManager::instance;
  if (pool) {
    enemyRandom.clear();
    for (engine::GameObject* o : pool->GetAllRandomEnemies()) enemyRandom.push_back(o->GetComponent<ControllerEnemyRandom>());
  }
  for (size_t i = 0; i < enemyRandom.size(); ++i) enemyRandom[i]->transform()->SetPosition(ParkingSpot(posStartEnemies, i));
  if (enemyRandomXL) enemyRandomXL->transform()->SetPosition(ParkingSpot(posStartEnemies, enemyRandom.size()));
}

void GameController::StopRandomEnemies() {
  for (ControllerEnemyRandom* car : enemyRandom) car->Stop(glm::vec3(0.0f));
  if (enemyRandomXL) enemyRandomXL->Stop(glm::vec3(0.0f));
}

void GameController::DisableEnemies() {
  if (enemyFollow) enemyFollow->Disable();
  for (ControllerEnemyRandom* car : enemyRandom) car->Disable();
  if (enemyRandomXL) enemyRandomXL->Disable();
}

std::vector<ControllerEnemyRandom*> GameController::GetActiveEnemies() const {
  std::vector<ControllerEnemyRandom*> active;
  for (ControllerEnemyRandom* car : enemyRandom)
    if (car->running) active.push_back(car);
  if (enemyRandomXL && enemyRandomXL->running) active.push_back(enemyRandomXL);
  return active;
}

void GameController::UpdateEnemies() {
  if ((BossManager::instance() && BossManager::instance()->BossHasAppeared()) || !enemyRandInitialized) return;
  if (!(raceTime > initEnemyRandomTime + kScheduleDelay)) return;
  if (!(Time::time - newEnemyTime > kMinStartGap)) return;
  if (!(newEnemyOdds > static_cast<float>(Random::Range(0, 100)))) return;
  if (tutorial && !TutorialPoliceMayStart()) return;

  const int M = EnemyManager::instance ? EnemyManager::instance->maxRandomEnemies : 0;
  const int L = static_cast<int>(moreEnemiesTimeMin.size());
  int& n = numEnemies;
  if (n > L || n >= M || enemyWaves) {
    if (!enemyWaves) {
      enemyWaves = true;
      waveEnemiesTime = raceTime + Random::Range(waveEnemiesDurationMin, waveEnemiesDurationMax);
    }
    if (waveEnemiesTime < raceTime) {
      if (n < M) {
        n += 1;
        waveEnemiesTime = raceTime + Random::Range(waveEnemiesDurationMin, waveEnemiesDurationMax);
      } else {
        n = M - 1;
        waveEnemiesTime = raceTime + Random::Range(waveEnemiesDurationMin / 2, waveEnemiesDurationMax / 2);
      }
    }
  } else if (raceTime > moreEnemiesTime) {
    if (n < L) moreEnemiesTime = Random::Range(moreEnemiesTimeMin[static_cast<size_t>(n)], moreEnemiesTimeMax[static_cast<size_t>(n)]);
    n += 1;
  }

  if (enemyRandomXL) {
    const float since = Time::time - enemyXLtime;
    const bool due = since > enemyXLtimeMax || (since > enemyXLtimeMin && enemyXLodds > static_cast<float>(Random::Range(0, 100)));
    if (due && enemyRandomXL->isAvailable() && enemyRandomXL->Run()) {
      newEnemyTime = enemyXLtime = Time::time;
      return;
    }
  }
  for (int i = 0; i < n && i < static_cast<int>(enemyRandom.size()); ++i) {
    ControllerEnemyRandom* car = enemyRandom[static_cast<size_t>(i)];
    if (car->isAvailable() && car->Run()) {
      tutorialPoliceInitialized = true;
      newEnemyTime = Time::time;
      return;
    }
  }
}

}  // namespace game

namespace game {

// The intro's chaser starts this far behind the getaway car, out of the camera's sight, and
// creeps up over the intro clip.
constexpr float kIntroChaserGap = 10;  // units

engine::Transform* GameController::PlaceChaserForIntro(engine::Transform* car) {
  ControllerEnemyFollow* chaser = EnemyManager::instance ? EnemyManager::instance->followerEnemy : nullptr;
  if (!chaser || !car) return nullptr;
  chaser->gameObject()->SetActive(true);
  const glm::vec3 p = car->position();
  const float y = chaser->GetBoxHalfSize().y - chaser->GetBoxCenter().y;
  chaser->transform()->SetPositionAndRotation({p.x, y, p.z - kIntroChaserGap}, glm::quat(1, 0, 0, 0));
  chaser->TurnPoliceLightsOn();
  return chaser->transform();
}

}  // namespace game
