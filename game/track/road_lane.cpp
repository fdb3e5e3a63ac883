/*
 * Defines the shared lane and side objects and turns their addresses into indices. The tables
 * point at these very objects, so a copy with equal coordinates is not found.
 */
#include "game/track/road_lane.h"

namespace game {

const RoadLane RoadLane::left{{-1.8f, 0, 15}};
const RoadLane RoadLane::subLeft{{-0.9f, 0, 15}};
const RoadLane RoadLane::middle{{0, 0, 15}};
const RoadLane RoadLane::subRight{{0.9f, 0, 15}};
const RoadLane RoadLane::right{{1.8f, 0, 15}};
// LaneIndex returns places in this table, so reordering it changes every index; middle is 2.
const std::array<const RoadLane*, 5> RoadLane::OrderedPositions{&left, &subLeft, &middle, &subRight, &right};
const std::array<const RoadLane*, 3> RoadLane::CirculablePositions{&left, &middle, &right};

const RoadSide RoadSide::left{{-3, 0, 12}, {0, 180, 0}};
const RoadSide RoadSide::right{{3, 0, 16}, {0, 0, 0}};
const std::array<const RoadSide*, 2> RoadSide::orderedSides{&left, &right};

int LaneIndex(const RoadLane* lane) {
  for (int i = 0; i < 5; ++i)
    if (RoadLane::OrderedPositions[i] == lane) return i;
  return -1;
}

int SideIndex(const RoadSide* side) {
  if (side == &RoadSide::left) return 0;
  if (side == &RoadSide::right) return 1;
  return -1;
}

}  // namespace game
