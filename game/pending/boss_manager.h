#pragma once
namespace game {
class BossManager {
 public:
  static BossManager* instance() { static BossManager s; return &s; }
  bool BossIsOnScene = false;
  bool BossHasAppeared = false;
  int GameLevel = 0;
};
}  // namespace game
