// Which component a road-item template carries, by the class name written in the street's
// data ("Coin", "Obstacle", ...). Until the item kinds exist, every class maps to a stand-in:
// obstacle classes to Obstacle (so ramps are found and standing obstacles join the active
// list), the rest to the plain Item. The change that builds a kind registers its class here.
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
