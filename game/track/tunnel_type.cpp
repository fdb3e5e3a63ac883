/*
 * Defines the nine tunnel types as static objects and answers lookups over them by linear search.
 * The tables hold pointers to those objects, and both IndexOf and ItemKind match on the address. A
 * copy of a type with equal fields is therefore not recognised, so pass around the pointers that
 * GetTunnel or AllTypes hand out.
 */
#include "game/track/tunnel_type.h"

namespace game {

using B = TunnelType::BuildingType;
using L = TunnelType::LaneType;
using K = Item::TypeItem;

const TunnelType TunnelType::ThreeLanesEntrance{B::Entrance, L::ThreeLanes};
const TunnelType TunnelType::TwoLanesLeftEntrance{B::Entrance, L::TwoLanesLeft};
const TunnelType TunnelType::TwoLanesRightEntrance{B::Entrance, L::TwoLanesRight};
const TunnelType TunnelType::ThreeLanesCorridor{B::Corridor, L::ThreeLanes};
const TunnelType TunnelType::TwoLanesLeftCorridor{B::Corridor, L::TwoLanesLeft};
const TunnelType TunnelType::TwoLanesRightCorridor{B::Corridor, L::TwoLanesRight};
const TunnelType TunnelType::ThreeLanesExit{B::Exit, L::ThreeLanes};
const TunnelType TunnelType::TwoLanesLeftExit{B::Exit, L::TwoLanesLeft};
const TunnelType TunnelType::TwoLanesRightExit{B::Exit, L::TwoLanesRight};

// Grouped by building, then lane, so the index equals building * 3 + lane: Exit (2) with
// TwoLanesLeft (1) sits at 7. Reordering shifts what IndexOf returns.
const std::array<const TunnelType*, TunnelType::kCount> TunnelType::AllTypes{
    &ThreeLanesEntrance, &TwoLanesLeftEntrance, &TwoLanesRightEntrance,
    &ThreeLanesCorridor, &TwoLanesLeftCorridor, &TwoLanesRightCorridor,
    &ThreeLanesExit,     &TwoLanesLeftExit,     &TwoLanesRightExit};

const std::array<std::pair<const TunnelType*, Item::TypeItem>, TunnelType::kCount> TunnelType::tunnelTypeRelations{{
    {&ThreeLanesEntrance, K::TunnelEntrance},
    {&TwoLanesLeftEntrance, K::TunnelEntrance2L},
    {&TwoLanesRightEntrance, K::TunnelEntrance2R},
    {&ThreeLanesCorridor, K::TunnelCorridor},
    {&TwoLanesLeftCorridor, K::TunnelCorridor2L},
    {&TwoLanesRightCorridor, K::TunnelCorridor2R},
    {&ThreeLanesExit, K::TunnelExit},
    {&TwoLanesLeftExit, K::TunnelExit2L},
    {&TwoLanesRightExit, K::TunnelExit2R},
}};

const std::array<TunnelType::LaneType, 3> TunnelType::LaneTypes{L::ThreeLanes, L::TwoLanesLeft, L::TwoLanesRight};

// Matches on the two field values, and the result is one of the static objects, so it can be
// compared by address.
const TunnelType* TunnelType::GetTunnel(BuildingType building, LaneType laneType) {
  for (const TunnelType* t : AllTypes)
    if (t->building == building && t->laneType == laneType) return t;
  return &ThreeLanesCorridor;  // unreachable: every pair exists
}

// Null or a copied type gives -1, so check the result before indexing a table with it.
int TunnelType::IndexOf(const TunnelType* type) {
  for (int i = 0; i < kCount; ++i)
    if (AllTypes[static_cast<size_t>(i)] == type) return i;
  return -1;
}

// Searches by `this`, so a copy yields Null even when its building and lane match.
Item::TypeItem TunnelType::ItemKind() const {
  for (const auto& [type, kind] : tunnelTypeRelations)
    if (type == this) return kind;
  return K::Null;
}

const char* LaneTypeName(TunnelType::LaneType laneType) {
  switch (laneType) {
    case L::ThreeLanes: return "ThreeLanes";
    case L::TwoLanesLeft: return "TwoLanesLeft";
    case L::TwoLanesRight: return "TwoLanesRight";
  }
  return "?";
}

}  // namespace game
