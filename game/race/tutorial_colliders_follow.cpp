/*
 * Copies the car's height and street position onto this object but holds x at 0, so changing lanes
 * never drags the triggers sideways.
 */
#include "game/race/tutorial_colliders_follow.h"

#include "game/race/controller.h"
#include "game/race/game_controller.h"

namespace game {

void TutorialCollidersFollow::LateUpdate() {
  GameController* gc = GameController::instace;
  if (!gc || !gc->tutorial || !gc->player) return;
  const glm::vec3 car = gc->player->transform()->position();
  transform()->SetPosition({0, car.y, car.z});
}

}  // namespace game
