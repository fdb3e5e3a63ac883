/*
 * Picks the slot list that belongs to a lane or a road side, so the generator can run one loop
 * over lanes or sides instead of naming each vector. Pattern records get their full length, all
 * zero, at construction, while the occupancy records of a floor start empty and must be sized by
 * their Init methods before a slot is indexed.
 */
#include "game/track/pattern_records.h"

namespace game {

SetItem::SetItem()
    : itemType_Left(kItemSlotsPerLane, glm::vec2(0.0f)),
      itemType_SubLeft(kItemSlotsPerLane, glm::vec2(0.0f)),
      itemType_Middle(kItemSlotsPerLane, glm::vec2(0.0f)),
      itemType_SubRight(kItemSlotsPerLane, glm::vec2(0.0f)),
      itemType_Right(kItemSlotsPerLane, glm::vec2(0.0f)) {}

std::vector<glm::vec2>* SetItem::GetPatternItemTypesOn(const RoadLane* lane) {
  switch (LaneIndex(lane)) {
    case 0: return &itemType_Left;
    case 1: return &itemType_SubLeft;
    case 2: return &itemType_Middle;
    case 3: return &itemType_SubRight;
    case 4: return &itemType_Right;
    default: return nullptr;
  }
}

// The cast is sound because the other overload only picks an address and writes nothing; keep it
// that way.
const std::vector<glm::vec2>* SetItem::GetPatternItemTypesOn(const RoadLane* lane) const {
  return const_cast<SetItem*>(this)->GetPatternItemTypesOn(lane);
}

SetBuilding::SetBuilding()
    : stateBuilding_Left(kBuildingSlotsPerSide, 0), stateBuilding_Right(kBuildingSlotsPerSide, 0) {}

// Sides are compared by address, so a copy of RoadSide::left would select the right list.
std::vector<int>& SetBuilding::StateBuildingOn(const RoadSide* side) {
  return side == &RoadSide::left ? stateBuilding_Left : stateBuilding_Right;
}

const std::vector<int>& SetBuilding::StateBuildingOn(const RoadSide* side) const {
  return side == &RoadSide::left ? stateBuilding_Left : stateBuilding_Right;
}

std::vector<bool>& Floor::OccupiedBuildingFloorSlotsOn(const RoadSide* side) {
  return side == &RoadSide::left ? floor_Slot_Left : floor_Slot_Right;
}

// assign also clears flags already set, so a second call frees all slots of that side.
void Floor::InitBuildingFloorSlot(const RoadSide* side, int size) {
  OccupiedBuildingFloorSlotsOn(side).assign(static_cast<size_t>(size), false);
}

std::vector<bool>* FloorItemSlot::GetFloorItemSlotOn(const RoadLane* lane) {
  switch (LaneIndex(lane)) {
    case 0: return &floor_Slot_Left;
    case 1: return &floor_Slot_SubLeft;
    case 2: return &floor_Slot_Middle;
    case 3: return &floor_Slot_SubRight;
    case 4: return &floor_Slot_Right;
    default: return nullptr;
  }
}

void FloorItemSlot::InitItemSlot(const RoadLane* lane, int size) {
  if (std::vector<bool>* slots = GetFloorItemSlotOn(lane)) slots->assign(static_cast<size_t>(size), false);
}

}  // namespace game
