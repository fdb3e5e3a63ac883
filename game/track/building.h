// A road-side building piece, pooled by the track generator and placed on the building slots
// of a floor. This is the part the generator relies on (kind, template number, placement
// state, Enable and Disable); props, lamps and crossroad traffic build on it.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "game/race/game_controller.h"

namespace game {

class Item;

class Building : public engine::Component {
 public:
  enum class TypeBuilding { Standard = 0, Cross = 1 };

  TypeBuilding typeBuilding = TypeBuilding::Standard;  // template value
  std::vector<Item*> items;          // road items of the hierarchy active at creation (crossing cars)
  bool buildingActive = false;       // placed on a floor
  int buildIndex = -1;               // template index in the generator, set when pooled
  engine::Transform* crossMin = nullptr;  // markers "Min" and "Max" of a crossroad
  engine::Transform* crossMax = nullptr;

  void Awake() override;

  // ---- placement (called by the generator)
  virtual void Enable();
  virtual void Disable();

  // World position of the marker with the larger (smaller) z; zero for a non-crossroad.
  glm::vec3 GetCrossMax() const;
  glm::vec3 GetCrossMin() const;

  // ---- crossroad duties (building_cross.cpp): the stop pair and the crossing cars
  std::vector<glm::vec3> itemsStartPos;  // local poses of `items` at creation, restored on Disable
  std::vector<glm::quat> itemsStartRot;
  GameController::CrossStop stop;        // indices into the lane borders; reset by ChooseStop
  int stopIndex = -1;                    // which of the director's pairs is in force (-1: none yet)
  bool stopRightDone = false, stopLeftDone = false;  // a car of that direction began braking for its stop
  Item* rightItemToStop = nullptr;       // the designated stopping car of each direction
  Item* leftItemToStop = nullptr;
  bool crashed = false;                  // a crossing car was hit: the crossing stops for good

  void ChooseStop();
  void EnableItems();
  void DisableItems();
  const std::vector<Item*>& GetItems() const { return items; }
  const GameController::CrossStop& GetStop() const { return stop; }
  void SetStopRightDone(bool v) { stopRightDone = v; }
  bool GetStopRightDone() const { return stopRightDone; }
  void SetStopLeftDone(bool v) { stopLeftDone = v; }
  bool GetStopLeftDone() const { return stopLeftDone; }
  void SetCrashed(bool v) { crashed = v; }
  bool GetCrashed() const { return crashed; }
  void SetRightItemToStop(Item* item) { if (!rightItemToStop) rightItemToStop = item; }
  void SetLeftItemToStop(Item* item) { if (!leftItemToStop) leftItemToStop = item; }
  Item* GetRightItemToStop() const { return rightItemToStop; }
  Item* GetLeftItemToStop() const { return leftItemToStop; }

 private:
  void RecordItemPoses();
};

}  // namespace game
