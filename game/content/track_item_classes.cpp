#include "game/content/track_item_classes.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/content/track_item_kinds.h"
#include "game/track/item.h"
#include "game/track/obstacle_type.h"
#include "game/track/track_data.h"

namespace game {

namespace {

Item* AddPlainItem(engine::GameObject* root, const TrackItemTemplate&) { return root->AddComponent<Item>(); }
Item* AddObstacle(engine::GameObject* root, const TrackItemTemplate&) { return root->AddComponent<Obstacle>(); }

std::map<std::string, ItemComponentFactory>& Factories() {
  static std::map<std::string, ItemComponentFactory> factories = [] {
    std::map<std::string, ItemComponentFactory> f;
    for (const char* name : {"Obstacle", "Enemy", "Barricade", "TunnelWall", "Bomb", "MovingObstacle", "Throw",
                             "VerticalObstacle", "CrossMovingObstacle"})
      f[name] = AddObstacle;
    for (const char* name : {"Item", "Coin", "Bill", "BillMultiply", "CoinMultiplier", "ScoreMultiplier", "Sprint",
                             "MagnetItem", "Shield", "AbracadabraBooster", "Booster", "MagicBox", "MissionItem",
                             "Collect", "VerticalCoins"})
      f[name] = AddPlainItem;
    AddTrackItemKinds(f);
    return f;
  }();
  return factories;
}

}  // namespace

void RegisterItemClass(const std::string& className, ItemComponentFactory factory) {
  // A new name is added, a known one replaced.
  Factories()[className] = std::move(factory);
}

bool IsKnownItemClass(const std::string& className) { return Factories().count(className) > 0; }

std::vector<std::string> KnownItemClasses() {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

Item* AddItemComponent(engine::GameObject* root, const TrackItemTemplate& data) {
  auto it = Factories().find(data.className);
  Item* item = nullptr;
  if (it == Factories().end()) {
    engine::Log::ErrorOnce("track.class." + data.className,
                           engine::Str("track: item template '", data.name, "' names the unknown class '", data.className,
                                       "'; it gets a plain Item"));
    item = root->AddComponent<Item>();
  } else {
    item = it->second(root, data);
  }
  // The generator reads the kind from the template itself, before any copy has run.
  item->itemType = data.kind;
  return item;
}

}  // namespace game
