// The nine tunnel pieces: entrance, corridor or exit, each for three lanes or two lanes on the
// left or right, and the road-item kind that carries each. Compared by identity.
#pragma once

#include <array>
#include <utility>

#include "game/track/item.h"

namespace game {

class TunnelType {
 public:
  enum class BuildingType { Entrance = 0, Corridor = 1, Exit = 2 };
  enum class LaneType { ThreeLanes = 0, TwoLanesLeft = 1, TwoLanesRight = 2 };

  BuildingType building;
  LaneType laneType;

  static const TunnelType ThreeLanesEntrance, TwoLanesLeftEntrance, TwoLanesRightEntrance;
  static const TunnelType ThreeLanesCorridor, TwoLanesLeftCorridor, TwoLanesRightCorridor;
  static const TunnelType ThreeLanesExit, TwoLanesLeftExit, TwoLanesRightExit;

  static constexpr int kCount = 9;
  // The nine types in the order above (the order of every per-type table).
  static const std::array<const TunnelType*, kCount> AllTypes;
  static const std::array<std::pair<const TunnelType*, Item::TypeItem>, kCount> tunnelTypeRelations;
  static const std::array<LaneType, 3> LaneTypes;

  BuildingType TypeOfBuilding() const { return building; }
  LaneType TypeOfLane() const { return laneType; }
  static const TunnelType* GetTunnel(BuildingType building, LaneType laneType);
  // Position of the type in AllTypes (0..8), or -1.
  static int IndexOf(const TunnelType* type);
  Item::TypeItem ItemKind() const;
};

const char* LaneTypeName(TunnelType::LaneType laneType);

}  // namespace game
