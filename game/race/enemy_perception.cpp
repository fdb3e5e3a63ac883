/*
 * Compares this object's z with the player's at each physics step and raises distance events.
 * StartBehaviour finds the player and clears the custom range, so set a range after it.
 */
#include "game/race/enemy_perception.h"

#include "game/race/controller.h"
#include "game/race/game_controller.h"

namespace game {

void EnemyPerception::StartBehaviour() {
  behavoiurStarted = true;
  customRange = {0, 0};
  GameController* gc = GameController::Instance();
  player = gc ? gc->GetPlayerController() : nullptr;
}

void EnemyPerception::FixedUpdate() {
  if (!behavoiurStarted || !player) return;
  const float z = transform()->position().z;
  const float p = player->transform()->position().z;
  // With the default distances and the player at 100, this holds up to 120, the next from 180.
  if (z <= p + minimunDistanceToPlayer) OnEnemyReachedMinimunDistanceToPlayer.Raise();
  if (z >= p + maximunDistanceToPlayer) OnEnemyReachedMaximunDistanceToPlayer.Raise();
  const auto [low, high] = customRange;
  if ((low != 0 || high != 0) && p + low <= z && z <= p + high) OnEnemyIsInCustomRange.Raise();
}

}  // namespace game
