#include "game/track/item.h"

#include <array>

#include "engine/core/world.h"

namespace game {

namespace {

constexpr std::array<std::string_view, Item::kTypeItemCount> kNames = {
    "Null",           "Coin",
    "Bill",           "Obstacle",
    "ItemSprint",     "ItemMagnet",
    "ItemMultiplyX2", "Moving_Obstacle",
    "Obstacle_Barricade", "Tunnel",
    "Throw",          "Mission",
    "Cross_Moving_Obstacle", "Vertical_Obstacle",
    "Vertical_Coins", "TunnelEntrance",
    "TunnelCorridor", "TunnelExit",
    "Magic_Box",      "Collect",
    "TunnelWall",     "TunnelEntrance2R",
    "TunnelCorridor2R", "TunnelExit2R",
    "TunnelEntrance2L", "TunnelCorridor2L",
    "TunnelExit2L",   "ItemShield",
    "ItemCoinMultiplyX2", "ItemBillMultiply",
    "ItemBooster",    "ItemMultiplyX5",
    "ItemMultiplyX10", "ItemCoinMultiplyX5",
    "ItemCoinMultiplyX10",
};

const glm::vec3 kParking(-100, -100, -100);

}  // namespace

std::string_view TypeItemName(Item::TypeItem type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < Item::kTypeItemCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<Item::TypeItem> ParseTypeItem(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Item::TypeItem>(i);
  return std::nullopt;
}

void Item::SetItemActive(bool value) {
  itemActive = value;
  gameObject()->SetActive(value);
}

void Item::Enable() { SetItemActive(true); }

void Item::Disable() { SetItemActive(false); }

// A picked-up item leaves the road but stays in its floor's list until the floor is recycled.
void Item::HideObj() {
  if (useAbsorb) return;
  transform()->SetParent(nullptr);
  transform()->SetPosition(kParking);
}

}  // namespace game
