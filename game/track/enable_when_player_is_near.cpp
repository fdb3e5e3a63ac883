/*
 * Polls the player's distance on each fixed step until the first pass sets the `enabled` latch,
 * which ends the measuring until OnEnable clears it and hides the targets again.
 */
#include "game/track/enable_when_player_is_near.h"

#include "game/track/player_distance.h"

namespace game {

void EnableWhenPlayerIsNear::OnEnable() {
  enabled = false;
  for (engine::GameObject* o : targetObjects) o->SetActive(false);
}

void EnableWhenPlayerIsNear::FixedUpdate() {
  if (!enabled) enableObjectsIf(PlayerApproaching(transform(), distanceToPlayerForThrowing));
}

void EnableWhenPlayerIsNear::enableObjectsIf(bool condition) {
  if (!condition) return;
  enabled = true;
  for (engine::GameObject* o : targetObjects) o->SetActive(true);
}

}  // namespace game
