// Which component a road-item template carries, by the class name written in the street's
// data ("Coin", "Obstacle", ...). The built kinds are set up in track_item_kinds.cpp; a class
// not built yet maps to a stand-in (obstacle classes to an Obstacle, the rest to a plain Item).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class Item;
struct TrackItemTemplate;

using ItemComponentFactory = std::function<Item*(engine::GameObject* root, const TrackItemTemplate& data)>;

// Replaces the factory of a class name.
void RegisterItemClass(const std::string& className, ItemComponentFactory factory);
bool IsKnownItemClass(const std::string& className);
std::vector<std::string> KnownItemClasses();
// Adds the class's component to `root` and sets its kind from the data; an unknown class
// logs once and gets a plain Item.
Item* AddItemComponent(engine::GameObject* root, const TrackItemTemplate& data);

}  // namespace game
