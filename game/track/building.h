// A road-side building piece, pooled by the track generator and placed on the building slots
// of a floor. This is the part the generator relies on (kind, template number, placement
// state, Enable and Disable); props, lamps and crossroad traffic build on it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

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
};

}  // namespace game
