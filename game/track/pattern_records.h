// Records of the track generator: the item and building patterns (authored data), the tutorial
// script and multi-floor sequences, and the working records of the streamed floors. They are
// reachable as PatternSystem::SetItem etc.; they live here so the data reader and the checker
// can use them without the generator.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "game/track/road_lane.h"

namespace game {

class Building;
class Item;

// One item pattern: per lane, 31 slots of (x = 1-based item template number or 0, y = height).
struct SetItem {
  std::vector<glm::vec2> itemType_Left, itemType_SubLeft, itemType_Middle, itemType_SubRight, itemType_Right;

  SetItem();
  // The slots of one of the five lanes; null for anything else.
  std::vector<glm::vec2>* GetPatternItemTypesOn(const RoadLane* lane);
  const std::vector<glm::vec2>* GetPatternItemTypesOn(const RoadLane* lane) const;
};

// One building pattern: per side, 8 slots of a 1-based building template number or 0.
struct SetBuilding {
  std::vector<int> stateBuilding_Left, stateBuilding_Right;

  SetBuilding();
  // The left slots for RoadSide::left, the right ones for any other side.
  std::vector<int>& StateBuildingOn(const RoadSide* side);
  const std::vector<int>& StateBuildingOn(const RoadSide* side) const;
};

struct TutorialPattern {
  int itemPattern = 0;
};

// Script step patternInd repeats until the player has passed tutorial step stepInd.
struct TutorialRepeatPattern {
  int patternInd = 0;
  int stepInd = 0;
};

// Item patterns laid on consecutive floors as one sequence.
struct MultiplePattern {
  std::vector<int> patterns;
};

struct MultiplePatternResponse {
  int multiplePatternsInd = -1;
  int patternInd = -1;
};

// ---- working records

// One count per template.
struct SetFloatItemType {
  std::vector<int> item;
};

// Free list of one item template's pool.
struct Item_Type {
  std::vector<Item*> itemList;
};

// Which building slots of one floor are taken.
struct Floor {
  std::vector<bool> floor_Slot_Left, floor_Slot_Right;

  std::vector<bool>& OccupiedBuildingFloorSlotsOn(const RoadSide* side);
  void InitBuildingFloorSlot(const RoadSide* side, int size);
};

// Which item slots of one floor are taken.
struct FloorItemSlot {
  std::vector<bool> floor_Slot_Left, floor_Slot_SubLeft, floor_Slot_Middle, floor_Slot_SubRight, floor_Slot_Right;

  // Null (and no effect) for a lane that is not one of the five.
  std::vector<bool>* GetFloorItemSlotOn(const RoadLane* lane);
  void InitItemSlot(const RoadLane* lane, int size);
};

// One streamed floor with what has been placed on it.
struct QueueFloor {
  std::shared_ptr<Floor> floorClass;
  std::shared_ptr<FloorItemSlot> floorItemSlotClass;
  engine::Ref<engine::GameObject> floorObj;
  std::vector<Building*> getBuilding;
  std::vector<Item*> getItem;
};

}  // namespace game
