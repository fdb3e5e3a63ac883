// The bosses as low-poly models and their templates, and the play scene's boss schedule:
//   "Bosses/ArmouredTruck"  a heavy grey cash truck throwing barrels from its open back door
//   "Bosses/Pickup"         a red pickup with a thrower standing in its bed
//   "Bosses/Barrel"         the explosive barrel they throw
//   "Bosses/RewardBag"      the bag of coins a fleeing boss drops
#pragma once

namespace game {

class BossManager;

void RegisterBossTemplates();
// The scheduler of the play scene with every boss kind (templates registered on first use).
BossManager* BuildBosses();

}  // namespace game
