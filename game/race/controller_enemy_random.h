// A random police car: started by the race director's schedule 55 units ahead of the player,
// drives slower until caught up, then keeps pace or falls back; dodges what blocks its lane;
// skids to a halt when the player is wrecked; knocked out by obstacles, rams and other cars;
// throws its coin props to the player when rammed. One pooled copy is the XL car.
// Speed steps are per 60 Hz frame: scaled by the frame time so that 30 fps plays the same.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/race/controller.h"

namespace game {

class Building;
class Item;
class ObstacleType;

class ControllerEnemyRandom : public Controller {
 public:
  // ---- template data
  bool isEnemyRandomXL = false;
  bool randomMoves = false;  // unprompted lane changes while reaching
  std::vector<engine::Ref<engine::GameObject>> giveCoin;  // coin props thrown when rammed

  // ---- lane choice (see controller_enemy_random_lanes.cpp)
  bool midCheckLeft = false;
  DirectionInput directInputNext = DirectionInput::Null;
  bool forceChangeLayer = false;
  bool overContainer = false;
  float visibleDist = 5;        // units: own-lane look-ahead
  float visibleDistDual = 7.5f; // units: other lanes (1.5 x visibleDist, set at placement)
  float minDist = 0;            // units beyond the front where the own-lane look-ahead starts
  float distCheckCharacter = 1;      // units: same-lane clearance to a car for a lane change
  float distCheckBackCharacter = 5;  // units: a car this close behind blocks this one

  // ---- run state (reset by Run)
  bool running = false;
  bool reachingPlayer = true;  // still slower than the player, waiting to be caught up
  bool reachingPlayerBlocked = false;
  float reachedPlayerTime = 0;  // race seconds when the player caught up
  float zReach = 0, zPlayer = 0;
  float speedAdd = 0.4f;  // per 60 Hz frame: 4 x the race director's ramp step, set at placement
  bool deadPhysics = true;
  float speedEnd = -1, angleSkid = 0, skidTime = -1, skidWait = 0;
  bool stopByPlayer = false;  // the last knock-out came from the player's car
  Building* crossRoad = nullptr;
  std::vector<glm::vec3> coinPosIni, coinScaleIni;
  bool coinInitialized = false;

  // ---- component hooks
  void Awake() override;
  void Update() override;

  // ---- schedule and knock-out
  bool Run();
  void Stop(const glm::vec3& otherMax);
  void EnableAt(const glm::vec3& position);
  void Disable();
  void GiveCoin();
  void SetCrossRoad(Building* b) { crossRoad = b; }

  // ---- queries
  bool IsRunning() const { return running; }
  bool IsReachingPlayer() const { return reachingPlayer; }
  bool StopByPlayer() const { return stopByPlayer; }
  bool isAvailable() const { return !running && !PhysicsEnabled(); }
  bool IsNearCrossRoad(float beforeDistZ, float afterDistZ) const;
  bool AboveHit(const glm::vec3& otherMax) const;
  bool ValidatePos(const glm::vec3& pos) const;
  // The police obstacle item the player rams (a child of the car).
  Item* EnemyItem() const;

  // ---- virtual operations, in slot order
  void GetItem(Item* it) override;
  void EnableUpdateAction() override;
  void UpdateAction() override;
  void UpdateSpeed() override;
  void EnemyHit(engine::GameObject* other) override;
  void UpdateHeadLights() override;

  // ---- lane choice
  void IAInput();
  engine::GameObject* CheckFrontObstacle(const glm::vec3& origin, bool isCurrentLane) const;
  bool FrontObstacleCondition(const glm::vec3& origin, const glm::vec3& myMin, const glm::vec3& myMax, const Item* it,
                              bool isCurrentLane) const;
  bool CheckSideObstacle(const glm::vec3& origin) const;
  bool SideObstacleCondition(const glm::vec3& origin, const glm::vec3& myMin, const glm::vec3& myMax,
                             const Item* it) const;
  bool CheckCharacter(const glm::vec3& origin, Position originStand, float dist) const;
  bool CheckCharacterCondition(const Controller* character, Position originStand, float dist, const glm::vec3& myMax,
                               const glm::vec3& myMin, const glm::vec3& max, const glm::vec3& min) const;
  bool CheckBackCharacter(const glm::vec3& origin, Position originStand, float dist) const;
  bool FixPlayerBlocked();
  bool OverContainer() const;
  bool CheckFrontEmptyContainer(const glm::vec3& origin, float distAtFront) const;
  engine::GameObject* CheckFrontRamp(const glm::vec3& origin) const;

  engine::Routine UseAbsorb(int index);

 private:
  void ChooseLane();
  float GroundY() const;  // y that puts the box bottom on the road
  void Skid();
  Item* enemyItem_ = nullptr;  // found at creation
};

}  // namespace game
