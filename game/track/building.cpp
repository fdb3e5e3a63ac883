/*
 * Takes a pooled road-side piece through its placements. Awake gathers items, markers and
 * animations once; Enable and Disable then bracket each stay on the road, and Reset detaches the
 * piece from its parent. The pause listener added by Enable is removed by Disable, so the two
 * calls must stay paired. Crossroads also choose a stop pair and switch their items on and off.
 */
#include "game/track/building.h"

#include "engine/anim/animation.h"
#include "game/race/game_attribute.h"
#include "game/track/item.h"

namespace game {

void Building::Awake() {
  items = GetComponentsInChildren<Item>(false);
  if (typeBuilding == TypeBuilding::Cross) {
    crossMin = transform()->Find("Min");
    crossMax = transform()->Find("Max");
    RecordItemPoses();
  }
  animations_ = GetComponentsInChildren<engine::Animation>(true);
  if (!atrezo.empty()) randAttr.assign(atrezo.size(), 0);
}

void Building::Enable() {
  if (GameAttribute* a = GameAttribute::Instance()) a->OnPauseStateChanged.Add(this, &Building::OnPause);
  // Must precede the animation loop, which skips whatever is not active in the hierarchy.
  gameObject()->SetActive(true);
  buildingActive = true;
  for (engine::Animation* anim : animations_)
    if (anim->enabled() && anim->gameObject()->activeInHierarchy()) anim->Play();
  InitAllAtrezo();
  LightsOff();
  if (typeBuilding == TypeBuilding::Cross) {
    ChooseStop();
    EnableItems();
  }
}

void Building::Disable() {
  if (GameAttribute* a = GameAttribute::Instance()) a->OnPauseStateChanged.Remove(this, &Building::OnPause);
  if (typeBuilding == TypeBuilding::Cross) DisableItems();
  gameObject()->SetActive(false);
  buildingActive = false;
  ResetAtrezo();
  LightsOff();
}

void Building::Reset() {
  buildingActive = false;
  transform()->SetParent(nullptr);
}

void Building::OnPause() {
  if (!buildingActive) return;
  const bool paused = GameAttribute::Instance() && GameAttribute::Instance()->pause;
  for (engine::Animation* anim : animations_) {
    if (!anim->enabled() || !anim->gameObject()->activeInHierarchy()) continue;
    if (paused)
      anim->Stop();
    else
      anim->Play();
  }
}

glm::vec3 Building::GetCrossMax() const {
  if (typeBuilding != TypeBuilding::Cross || !crossMin || !crossMax) return glm::vec3(0.0f);
  glm::vec3 a = crossMin->position(), b = crossMax->position();
  // The markers are compared by world z at each call, so it does not matter which of them lies
  // further along: z of 10 and 40 gives the one at 40 either way round.
  return a.z > b.z ? a : b;
}

glm::vec3 Building::GetCrossMin() const {
  if (typeBuilding != TypeBuilding::Cross || !crossMin || !crossMax) return glm::vec3(0.0f);
  glm::vec3 a = crossMin->position(), b = crossMax->position();
  return a.z > b.z ? b : a;
}

}  // namespace game
