// The cars that cross the street at a crossroad (children of a Cross building). They cruise
// across, brake and stop at lane borders while a car comes near so a way through stays open,
// start again once it has passed, and stop for good once one of them is hit. `CrossCarFlash`
// is the horn on their nose that honks when a car stands beside it.
#pragma once

#include <glm/glm.hpp>

#include "game/track/obstacle_type.h"

namespace game {

class Building;

// A car (player, chasing police, random police) is near the crossroad: its box reaches from
// `before` units ahead of the lower marker to `after` units past the upper one. A random
// police car that counts learns the crossroad.
bool CharacterNearCross(Building* crossRoad, float before, float after);

class CrossMovingObstacle : public ObstacleType {
 public:
  static constexpr float kBorderSnap = 0.05f;     // units: a front this close to a border is on it
  static constexpr float kBrakeDistance = 3;      // units before the stop border where braking starts
  static constexpr float kBrakeStep = 0.002f;     // units per frame at the end of the glide
  static constexpr float kCruiseScale = 0.02f;    // speed to units per frame
  static constexpr float kNoBorder = 1000;        // the distance when no border lies ahead
  static constexpr float kWrapGap = 6;            // units behind the last car a wrapped car re-enters

  // ---- state (cleared by Enable, Reset and Restart as noted)
  bool crossMovingItem = false;  // the car moves
  bool crossStopped = false;     // the car stands at a stop
  float crossRightLimit = 8;     // local x beyond which a car moving to the building's right wraps
  float crossLeftLimit = -15;    // local x below which a car moving to the building's left wraps
  glm::vec3 iniBrake{0.0f};      // units per frame when braking began
  float iniBrakeDist = 0;        // units to the stop when braking began
  Building* crossRoad = nullptr; // the parent crossroad, found at the first frame

  // ---- component hooks
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // ---- Item
  void SetItemType() override { itemType = TypeItem::Cross_Moving_Obstacle; }
  void ItemGet(Controller* controller) override;
  void HideObj() override;
  void Enable() override;
  void Disable() override;

  // ---- crossing
  void CrossMovingItem();
  void ResetCrossMovingItem();
  void RestartCrossMovingItem();
  void UseCrossMovingItem();
  // Whether the car is at its stop now; `dist` is the distance to the stop ahead when it is not
  // (left alone when stopping for nearby cars is off). A designated car on its border is snapped
  // onto it.
  bool IsPositionToStop(float& dist);
  bool CrossItemNear() const;
  // World x where the front will come to rest if the car stops at the next chance: its own
  // border while it may still claim it, else the next border ahead (the front itself when none).
  float StopFrontX() const;

  // ---- geometry along world x
  bool MovesRight() const;
  bool MovesLeft() const;
  float GetCrossItemLong() const;
  glm::vec3 GetCrossItemFront() const;

  // The braking step for `dist` units to go: a glide from the cruise step at the start of the
  // brake down to the slow step at the stop.
  glm::vec3 BrakeStep(float dist);

 private:
  void Crash();
  bool StopOfDirectionDone() const;
  void Wrap();
};

// The horn of a crossing car: honks (at most twice) and flashes the lamps while another car
// stands beside the car's nose.
class CrossCarFlash : public engine::Component {
 public:
  float distNose = 1.8f;  // units: the gap beside the nose that counts
  int maxFlashes = 2;
  int numFlashes = 0;
  bool flashing = false;
  ObstacleType* item = nullptr;  // the crossing car, found at the first frame

  void Start() override;
  void Update() override;
  void Reset();
  bool IsNear() const;
  // The nose test against one car's box.
  bool IsNearCar(const glm::vec3& carMin, const glm::vec3& carMax) const;
};

}  // namespace game
