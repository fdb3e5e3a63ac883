#pragma once
namespace game {
class BossManager {
 public:
  static BossManager* instance() { static BossManager s; return &s; }
  bool BossIsOnScene = false;
  bool BossHasAppeared = false;
  int GameLevel = 1;  // boss appearances + 1 while no boss is on the road
  int levelReachedLastGame = 1;
};
}  // namespace game
