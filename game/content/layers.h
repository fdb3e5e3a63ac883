// Physics and drawing layers of the game's objects. 18, 19 and 31 are read by number by the
// cars (tunnel entrance, tunnel exit, tutorial triggers).
#pragma once

namespace game::layers {

constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Ground = 8;
constexpr int Player = 9;
constexpr int Enemy = 10;
constexpr int Item = 11;
constexpr int Ramp = 12;
constexpr int Throw = 13;
constexpr int Building = 14;
constexpr int UI3D = 15;
constexpr int TunnelEntrance = 18;
constexpr int TunnelExit = 19;
constexpr int Tutorial = 31;

constexpr int Mask(int layer) { return 1 << layer; }

}  // namespace game::layers
