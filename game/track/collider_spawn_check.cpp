/*
 * Latches a flag when the player's car draws level with this object along z, comparing positions
 * each frame instead of using physics contacts.
 */
#include "game/track/collider_spawn_check.h"

namespace game {

ColliderSpawnCheck* ColliderSpawnCheck::instance = nullptr;
engine::Ref<engine::GameObject> ColliderSpawnCheck::player;

void ColliderSpawnCheck::Awake() { instance = this; }

void ColliderSpawnCheck::OnDestroy() {
  // Clears the pointer only if no newer instance has taken it over.
  if (instance == this) instance = nullptr;
}

void ColliderSpawnCheck::Update() {
  if (player && player->transform()->position().z >= transform()->position().z) isCollision = true;
}

}  // namespace game
