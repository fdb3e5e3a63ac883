// The police pool and spawn schedule of the race director. Until the police are built the
// chasing car is whatever the enemy manager holds (none yet) and no random car spawns.
#include "game/race/game_controller.h"

#include "game/pending/enemy_manager.h"
#include "game/pending/pending_calls.h"

namespace game {

void GameController::InitEnemyFollow() { enemyFollow = EnemyManager::instance()->followerEnemy; }
void GameController::InitEnemyRandom() { PendingCall("GameController.InitEnemyRandom"); }
void GameController::UpdateEnemies() {}
void GameController::DisableEnemies() {}
void GameController::StopRandomEnemies() {}
void GameController::ResetEnemies() {}

}  // namespace game
