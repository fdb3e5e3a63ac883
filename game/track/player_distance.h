// How far an object lies ahead of the player's car along the road (+z is ahead); the props'
// triggers all measure the player this way.
#pragma once

#include "engine/core/object.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"

namespace game {

// The player's car, or null when there is no run director or no car.
inline Controller* PlayerCar() {
  GameController* director = GameController::Instance();
  return director ? director->player : nullptr;
}

// True with `ahead` := object z - car z when the player's car exists.
inline bool PlayerAhead(const engine::Transform* object, float& ahead) {
  Controller* car = PlayerCar();
  if (!car) return false;
  ahead = object->position().z - car->transform()->position().z;
  return true;
}

// The car exists and the object is ahead of it by more than 0 and at most `distance`.
inline bool PlayerApproaching(const engine::Transform* object, float distance) {
  float ahead = 0;
  return PlayerAhead(object, ahead) && ahead > 0 && ahead <= distance;
}

}  // namespace game
