// A road-side building piece, pooled by the track generator and placed on the building slots
// of a floor. This is the part the generator relies on (kind, template number, placement
// state, Enable and Disable); props, lamps and crossroad traffic build on it.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "game/race/game_controller.h"
#include "engine/core/routine.h"

namespace engine {
class Animation;
}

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

  // ---- props and lamps (editor data; drawn again at every placement)
  struct AtrezoAttrs {
    glm::vec3 pos{0.0f}, rot{0.0f};        // local position; local rotation, degrees
    glm::vec3 addPos{0.0f}, addRot{0.0f};  // per frame: movement in the prop's space, rotation in degrees
  };
  struct FlashEffectAttrs {
    bool enable = false;
    float flashSpeed = 0.5f;  // seconds shown, then as long hidden
  };
  struct ScaleEffectAttrs {
    bool enable = false;
    glm::vec3 min{1.0f}, max{1.0f};
    float inc = 0.01f;  // per physics step, on each axis
  };
  struct Atrezo {
    engine::Transform* obj = nullptr;
    std::vector<AtrezoAttrs> attr;  // alternative poses
    float hideProbability = 0;      // percent
    bool iosOnly = false;
    float movingDistPlayer = 40;    // units ahead of the player
    int movingOdsRangeMax = 1;      // a moving pose moves with the chance 1 in this
    bool movingAfterDeath = false;
    bool moveAlwaysAtNight = false;
    bool hideWhenNotMoving = false;
    bool addFlyEffect = false;
    FlashEffectAttrs addFlashEffect;
    ScaleEffectAttrs scaleEffect;
  };
  std::vector<Atrezo> atrezo;
  std::vector<int> randAttr;                 // per prop, the pose drawn at the last placement
  std::vector<engine::GameObject*> lights;   // night lamps, children of the building
  float updateLightT = 0;                    // engine time of the last lamp check, seconds

  void Awake() override;
  void Update() override;

  // ---- placement (called by the generator)
  virtual void Enable();
  virtual void Disable();
  void Reset();
  void OnPause();

  // ---- lamps
  void UpdateLights();
  void LightsOn();
  void LightsOff();
  virtual bool IsNight() const;

  // ---- props
  void InitAllAtrezo();
  void IniAtrezo(int nAtrezo);
  void ResetAtrezo();
  Atrezo* GetAtrezo(int nAtrezo);
  const AtrezoAttrs* GetAtrezoAttr(int nAtrezo) const;
  static bool hasAttributes(const Atrezo& atz) { return !atz.attr.empty(); }
  static void InitAtrezoPosRot(engine::Transform* obj, const AtrezoAttrs& attr);
  static bool IsMovingAtrezo(const AtrezoAttrs& attr);
  engine::Routine MovingAtrezo(int nAtrezo);
  engine::Routine FlashingAtrezo(int nAtrezo);
  engine::Routine ScalingAtrezo(int nAtrezo);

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
  std::vector<engine::Animation*> animations_;  // of the hierarchy, found once at creation
  std::vector<std::vector<class WheelRotation*>> propWheels_;  // per prop, on its direct children
};

}  // namespace game
