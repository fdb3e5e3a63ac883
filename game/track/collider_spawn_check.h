// The spawn trigger: once the player's car reaches it along z, the track generator recycles
// the rearmost floor and moves the trigger one floor on. It sits on the trigger object the
// generator moves (headParent) or on a child of it, whose z offset shifts every trigger point.
#pragma once

#include "engine/core/object.h"

namespace game {

class ColliderSpawnCheck : public engine::Component {
 public:
  bool isCollision = false;                     // the car reached the trigger; cleared by the generator
  engine::Ref<engine::GameObject> headParent;   // the object the generator moves
  float nextPos = 0;                            // z of the trigger after its last move
  // The player's car; set by the race director when it sets up the player. Static because the
  // trigger is built while loading, before the play scene and its car exist.
  static engine::Ref<engine::GameObject> player;

  static ColliderSpawnCheck* instance;

  static void SetPlayer(engine::GameObject* car) { player = car; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};

}  // namespace game
