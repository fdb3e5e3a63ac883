#include "game/track/building.h"

#include "game/track/item.h"

namespace game {

void Building::Awake() {
  items = GetComponentsInChildren<Item>(false);
  if (typeBuilding == TypeBuilding::Cross) {
    crossMin = transform()->Find("Min");
    crossMax = transform()->Find("Max");
    RecordItemPoses();
  }
}

void Building::Enable() {
  gameObject()->SetActive(true);
  buildingActive = true;
  if (typeBuilding == TypeBuilding::Cross) {
    ChooseStop();
    EnableItems();
  }
}

void Building::Disable() {
  if (typeBuilding == TypeBuilding::Cross) DisableItems();
  gameObject()->SetActive(false);
  buildingActive = false;
}

glm::vec3 Building::GetCrossMax() const {
  if (typeBuilding != TypeBuilding::Cross || !crossMin || !crossMax) return glm::vec3(0.0f);
  glm::vec3 a = crossMin->position(), b = crossMax->position();
  return a.z > b.z ? a : b;
}

glm::vec3 Building::GetCrossMin() const {
  if (typeBuilding != TypeBuilding::Cross || !crossMin || !crossMax) return glm::vec3(0.0f);
  glm::vec3 a = crossMin->position(), b = crossMax->position();
  return a.z > b.z ? b : a;
}

}  // namespace game
