// The boss schedule of the play scene: after enough running time a boss may take over the
// road; while it is there the race clock stops, no random police car starts and no items
// are placed. A revive during a fight brings a boss back after 3 s; the end of a run resets
// everything.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/timer_manager.h"

namespace game {

class BossBehaviour;
class GameController;

class BossManager : public engine::Component {
 public:
  // ---- tuning (set by the scene builder)
  float minimunTimeUntilFirstTimeBossAppears = 90;  // running seconds
  float minimunTimeBetweenBossAppearances = 120;
  float bossAppearanceProbability = 1;  // percent per frame
  std::vector<std::string> bossPrefabs;

  // ---- state
  std::vector<BossBehaviour*> bossInstances;
  bool hasFirstBossAppeared = false;
  bool showingBoss = false;
  float timeSinceLastBossAppearance = 0;
  BossBehaviour* selectedBoss = nullptr;
  int bossAppearances = 0;
  std::string levelReachedLastGame;
  GameController* gameController = nullptr;

  // This run's figures for the run summary (cleared when a run starts).
  struct RunCounts {
    int bosses = 0, defeated = 0, barrelsThrown = 0, barrelHits = 0;
  };
  RunCounts runCounts;

  static inline const glm::vec3 kParked{0, -10, 0};
  static constexpr float kReviveDelay = 3;  // running seconds

  static BossManager* instance_;
  // The play scene's scheduler; null in scenes without one.
  static BossManager* instance() { return instance_; }
  static BossManager* Instance() { return instance_; }

  bool BossIsOnScene() const { return selectedBoss != nullptr || showingBoss; }
  bool BossHasAppeared() const { return selectedBoss != nullptr; }
  int GameLevel() const { return bossAppearances + (BossIsOnScene() ? 0 : 1); }
  const std::string& LevelReachedLastGame() const { return levelReachedLastGame; }
  void SetBossAppearanceProbability(float p) { bossAppearanceProbability = p; }
  bool hasPassedEnoughTimeToBossAppearance() const;

  // A barrel of a boss hit the player's car.
  static void CountBarrelHit();
  static void CountBarrelThrown();
  // An analytics event of the "Game" category, marked while the first use lasts.
  static void LogGame(const std::string& action, const std::string& label);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnBossDefeated();
  void OnPlayerUsedSaveMe();
  void OnPlay();
  void OnGameFinished();
  void ShowRandomBoss();

 private:
  engine::Routine BringInBoss();
  void ResetSelectedBoss();
  void ResetAll();
  void StopBringIn();
};

}  // namespace game
