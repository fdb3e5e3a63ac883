// Road items that drop from the sky ahead of the player within a race-time window: the
// falling obstacle (`VerticalObstacle`, with its trail, impact effect and mark on the road)
// and the falling bag of coins (`VerticalCoins`, also the bomber boss's reward).
#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "game/track/obstacle_type.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class GameController;

// Height every fall starts from, in units above the road.
constexpr float kVerticalDropHeight = 50;

class VerticalObstacle : public ObstacleType {
 public:
  static constexpr float kStartAhead = 45;  // units ahead of the player's car when the fall begins

  // ---- template data
  engine::Ref<engine::GameObject> particlesVerticalFalling;   // the trail
  engine::Ref<engine::GameObject> particlesVerticalCrashing;  // the impact effect
  engine::Ref<engine::GameObject> textureVerticalCrashing;    // the mark left on the road

  // ---- state
  bool verticalMovingItem = false;  // falling
  bool fallingParticlesPause = false;
  std::vector<engine::ParticleSystem*> fallingParticles;  // the trail's systems, the trail's own last

  // Whether a placement at race time `raceTime` drops one: never before the start time, then
  // at most one per minimum gap, and one on every placement after the "more" time.
  static bool IsShownAt(const GameController& gc, float raceTime);

  void Start() override;
  void Update() override;
  void SetItemType() override { itemType = TypeItem::Vertical_Obstacle; }
  void Enable() override;
  void Disable() override;

  engine::Routine UseVerticalMovingItem();
  void VerticalMovingItem();
  void ResetVerticalMovingItem() { verticalMovingItem = false; }
  void InitFallingParticles();
  void EnableFallingParticles();
  void DisableFallingParticles();
  void PauseFallingParticles();
  void ResumeFallingParticles();
  void EnableCrashingParticles();
  void DisableCrashingParticles();

 private:
  void Land();
};

class VerticalCoins : public ObstacleType {
 public:
  static constexpr float kStartAhead = 50;    // units ahead of the player's car when the fall begins
  static constexpr float kSlowHeight = 5;     // below it the bag glides down to a tenth a frame
  static constexpr float kDustHeight = 15;    // below it the coin dust shows on the road

  int itemValue = 0;  // coins in the bag (before the multipliers)
  bool verticalMovingItem = false;
  bool verticalCrashSound = false;  // the landing sound has played

  static bool IsShownAt(const GameController& gc, float raceTime);
  void Value(int value) { itemValue = value; }

  void Update() override;
  void SetItemType() override { itemType = TypeItem::Vertical_Coins; }
  void ItemGet(Controller* controller) override;
  void Enable() override;
  void Disable() override;

  engine::Routine UseVerticalMovingItem();
  void VerticalMovingItem();
  void ResetVerticalMovingItem() { verticalMovingItem = false; }

 private:
  void ShowDust(bool shown);
};

}  // namespace game
