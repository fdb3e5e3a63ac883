/*
 * Shares the enemy car pointers and the random enemy limit; both pointers start null, so check
 * them.
 */
#pragma once
namespace game {
class ControllerEnemyFollow;
class ControllerEnemyRandom;
class EnemyManager {
 public:
  static EnemyManager* instance() { static EnemyManager s; return &s; }
  ControllerEnemyFollow* followerEnemy = nullptr;
  int maxRandomEnemies = 3;
  ControllerEnemyRandom* specialEnemy = nullptr;
};
}  // namespace game
