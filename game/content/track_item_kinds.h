// The road items' game components as an editor would set them up: which component each class
// name of the street's data gets (with its template values, model parts, lamps), what the
// booster crate holds, the booster cooldown table, and the pick-up sensors on the player's car.
#pragma once

#include <map>
#include <string>

#include "engine/render/material.h"
#include "game/content/track_item_classes.h"

namespace game {

class BoosterManager;

// Fills the class table with the real item kinds (called by the class table once).
void AddTrackItemKinds(std::map<std::string, ItemComponentFactory>& factories);

// The scene's booster cooldowns: "BoosterManager" with the shipped table (once per scene).
BoosterManager* BuildBoosterManager();

// The player's car: the detector that starts pick-up animations ahead of the car, and the
// magnet's trigger on the car's "Magnet" child (the car switches that child on and off).
void AddItemSensors(engine::GameObject* car);

// The shared material of the multiplier coins, tinted by the last coin multiplier picked up.
const engine::MaterialPtr& MultiplierCoinMaterial();

}  // namespace game
