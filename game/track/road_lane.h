// Fixed road geometry in the local space of one floor segment: the five item positions across
// the road (`RoadLane`) and the two building sides (`RoadSide`). Floors are never rotated, so
// local and world axes coincide. Lanes and sides are compared by identity (their address).
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace game {

class RoadLane {
 public:
  glm::vec3 position;  // x across the road, z 15 = the far end of a floor

  static const RoadLane left, subLeft, middle, subRight, right;
  // All five, left to right.
  static const std::array<const RoadLane*, 5> OrderedPositions;
  // The three driving lanes: left, middle, right.
  static const std::array<const RoadLane*, 3> CirculablePositions;

  static const RoadLane* Left() { return &left; }
  static const RoadLane* SubLeft() { return &subLeft; }
  static const RoadLane* Middle() { return &middle; }
  static const RoadLane* SubRight() { return &subRight; }
  static const RoadLane* Right() { return &right; }
  glm::vec3 Position() const { return position; }
};

class RoadSide {
 public:
  glm::vec3 sidePosition;
  glm::vec3 sideAngle;  // Euler degrees of a building standing on this side

  static const RoadSide left, right;
  static const std::array<const RoadSide*, 2> orderedSides;

  static const RoadSide* Left() { return &left; }
  static const RoadSide* Right() { return &right; }
  static const std::array<const RoadSide*, 2>& OrderedSides() { return orderedSides; }
  glm::vec3 Position() const { return sidePosition; }
  glm::vec3 Angle() const { return sideAngle; }
};

// ---- slot counts of one floor
constexpr int kItemSlotsPerLane = 31;     // slot s at local z 15 - s
constexpr int kBuildingSlotsPerSide = 8;  // slot k at local z side z - 4k
constexpr float kBuildingSlotLength = 4;  // units along z

// Index of a lane in OrderedPositions (0..4), or -1 for anything else.
int LaneIndex(const RoadLane* lane);
// Index of a side in orderedSides (0 left, 1 right), or -1.
int SideIndex(const RoadSide* side);

}  // namespace game
