/*
 * Answers which lane lies one step away and which way to step towards a given lane. LaneOn looks
 * up the neighbour table, while From and To compare lane indexes to pick a direction. Lanes and
 * directions are recognised by address, so callers must pass pointers to the shared constants; a
 * copy matches nothing.
 */
#include "game/race/lane_position.h"

namespace game {

const LanePosition LanePosition::Left{-1.8f, 0, 0};
// Middle is entered from either side and a frame's step can jump over 0, so it needs a non-zero
// band around its centre.
const LanePosition LanePosition::Middle{0, 0.25f, 0.15f};
const LanePosition LanePosition::Right{1.8f, 0, 0};
const MovementDirection MovementDirection::Right;
const MovementDirection MovementDirection::Left;

const std::vector<std::pair<const LanePosition*, LanePosition::Table>>& LanePosition::availableLanesFromCurrent() {
  // An outer lane maps to itself on its outward side, so LaneOn(Right) from Right returns Right,
  // which callers read as no move.
  static const std::vector<std::pair<const LanePosition*, Table>> tables = {
      {&Middle, {{&MovementDirection::Right, &Right}, {&MovementDirection::Left, &Left}}},
      {&Right, {{&MovementDirection::Right, &Right}, {&MovementDirection::Left, &Middle}}},
      {&Left, {{&MovementDirection::Right, &Middle}, {&MovementDirection::Left, &Left}}},
  };
  return tables;
}

const LanePosition* LanePosition::LaneOn(const MovementDirection* direction) const {
  if (!direction) return this;
  for (const auto& [lane, table] : availableLanesFromCurrent())
    if (lane == this) return table.at(direction);
  return this;
}

std::vector<const LanePosition*> LanePosition::Lanes() {
  std::vector<const LanePosition*> lanes;
  // Order follows the table (Middle, Right, Left), not IndexOf.
  for (const auto& entry : availableLanesFromCurrent()) lanes.push_back(entry.first);
  return lanes;
}

int MovementDirection::IndexOf(const LanePosition* lane) {
  if (lane == &LanePosition::Left) return 0;
  if (lane == &LanePosition::Middle) return 1;
  if (lane == &LanePosition::Right) return 2;
  return 3;
}

int MovementDirection::IndexOf(Controller::Position lane) {
  switch (lane) {
    case Controller::Position::Left: return 0;
    case Controller::Position::Middle: return 1;
    case Controller::Position::Right: return 2;
    default: return 3;
  }
}

MovementDirection::MovementDirectionHelper MovementDirection::From(const LanePosition* lane) {
  return MovementDirectionHelper{IndexOf(lane)};
}

const MovementDirection* MovementDirection::MovementDirectionHelper::Toward(int index) const {
  // From Left (0) to Right (2) gives Right, a single step that ends in Middle. An unrecognised
  // target has index 3 and gives Right from any of the three lanes.
  if (index == fromLaneIndex) return nullptr;
  return index > fromLaneIndex ? &MovementDirection::Right : &MovementDirection::Left;
}

const MovementDirection* MovementDirection::MovementDirectionHelper::To(const LanePosition* lane) const {
  return Toward(IndexOf(lane));
}

const MovementDirection* MovementDirection::MovementDirectionHelper::To(Controller::Position lane) const {
  return Toward(IndexOf(lane));
}

}  // namespace game
