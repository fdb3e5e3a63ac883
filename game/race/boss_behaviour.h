// A boss: placed ahead of the player, it fights for a while and then reports its defeat.
// The bomber is the one kind: it lets the player catch up, changes lanes throwing barrels
// back for a time that grows with its number in the run, flees, drops a bag of coins and is
// beaten once it is far enough ahead.
#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/core/timer_manager.h"

namespace game {

class BombLauncher;
class Controller;
class EnemyPerception;
class MovementController;
class RandomMovementBehaviour;

class BossBehaviour : public engine::Component {
 public:
  float initialDistanceToPlayer = 60;  // units ahead of the player where it is placed
  int difficulty = 1;                  // its number in the run
  engine::Event<> OnBossDefeated;

  void Activate(int difficultyLevel);
  void AbortBehaviour() { abortBehaviour(); }
  float colliderHeight() const;
  void RaiseBossDefeatedEvent() { OnBossDefeated.Raise(); }

  virtual void OnStart() = 0;
  virtual void activateBoss() = 0;
  virtual void updateAction() = 0;
  virtual void OnPlayerDead() = 0;
  virtual void OnPlayerUsedSaveMe() = 0;
  virtual void abortBehaviour() = 0;

  void Update() override;
  void OnDisable() override;

 protected:
  void startBehaviour() {}
  void stopBehaviour() {}

 private:
  void Unsubscribe();
  engine::Ref<engine::GameObject> subscribedPlayer_;  // the car whose death it listens to
  bool subscribedSaveMe_ = false;
};

class BomberBossBehaviour : public BossBehaviour {
 public:
  engine::AnimationCurve bossDurationOverDifficultyLevel;
  engine::AnimationCurve timeBetweenBombLaunchesOverDifficultyLevel;
  engine::AnimationCurve rewardOverDifficultyLevel;
  std::string rewardPrefab;
  std::vector<engine::Ref<engine::GameObject>> fleeFromPlayerParticles;
  RandomMovementBehaviour* randomMovementBehaviour = nullptr;
  MovementController* movementController = nullptr;
  EnemyPerception* perception = nullptr;
  BombLauncher* bombLauncher = nullptr;
  Controller* player = nullptr;
  bool bossDefeated = false;
  engine::Ref<engine::GameObject> rewardInstance;

  static constexpr float kRewardDelay = 1.5f;  // running seconds into the flight
  static constexpr float kEntranceRange = 5;   // units beyond the minimum distance

  void OnStart() override;
  void activateBoss() override;
  void updateAction() override {}
  void OnPlayerDead() override;
  void OnPlayerUsedSaveMe() override;
  void abortBehaviour() override;
  void OnDisable() override;

  // Attack steps (public for the scheduler's tests).
  void Entrance();
  void StartBehaviour();
  void LaunchBomb();
  void AttackOver();
  void Flee();
  void GiveReward();
  void Defeat();
  void finishBehaviour();

 private:
  float Curve(const engine::AnimationCurve& c) const { return c.Evaluate(static_cast<float>(difficulty)); }
  void SetFleeEffects(bool on);
};

}  // namespace game
