// PatternSystem: the street of four floors that leapfrog ahead of the car, the layout when a
// run starts or after a revive, placing pooled buildings and items on a floor's slots, giving
// them back, and the floor materials. No object is created or destroyed here.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/report.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/building.h"
#include "game/track/collider_spawn_check.h"
#include "game/track/item.h"
#include "game/track/pattern_system.h"

namespace game {

namespace {

const char* const kStreamingRoutines[] = {"SpawnFloor", "SetFloor", "InitFloors"};

}  // namespace

bool PatternSystem::IsItemPattern(int pattern) const {
  return pattern >= 0 && pattern < static_cast<int>(patternItem.size());
}

void PatternSystem::PlaceTrigger(float z) {
  if (!colSpawnCheck || !colSpawnCheck->headParent) return;
  colSpawnCheck->headParent->transform()->SetPosition({0, 0, z});
  colSpawnCheck->nextPos = z;
}

// Before the streaming check: the theme clock stands still while the player is not running
// or a tunnel is being built, so a theme lasts its time in running seconds outside tunnels.
void PatternSystem::UpdateThemeClock() {
  GameController* director = GameController::instace;
  if (!director || director->tutorial || !shouldInstantiateItems) return;
  if (!director->PlayerIsRunning() || makeTunnel) themeTime += engine::Time::deltaTime;
}

// ---- streaming ---------------------------------------------------------------------------

engine::Routine PatternSystem::SpawnFloor() {
  if (colSpawnCheck && colSpawnCheck->headParent)
    PlaceTrigger(colSpawnCheck->headParent->transform()->position().z + nextPosFloor);
  if (!queneFloor.empty()) {
    ResetBuildingFloor(*queneFloor.front());
    ResetItemFloor(*queneFloor.front(), true);
  }
  StartRoutine("SetFloor", SetFloor());
  co_await engine::FrameWait();
}

// The work of one recycled floor spreads over three frames: patterns and material, then the
// items, then the move to the front.
engine::Routine PatternSystem::SetFloor() {
  if (queneFloor.empty()) {
    updateFloorEnded = true;
    co_return;
  }
  floorInTransit_ = queneFloor.front();
  queneFloor.erase(queneFloor.begin());
  std::shared_ptr<QueueFloor> floor = floorInTransit_;
  LayBuildings(*floor, false);
  randomItem = getItemPattern(false);
  SetFloorMaterial(*floor, randomItem);
  NoteFloorLaid();
  co_await engine::FrameWait();

  if (IsItemPattern(randomItem)) {
    if (showItemPatternFaster) {
      // Tutorial steps go on the floor just ahead of the car's, not on the far one.
      const int index = std::clamp(showItemPatternFasterFloor, 0, static_cast<int>(queneFloor.size()));
      QueueFloor& target = index < static_cast<int>(queneFloor.size()) ? *queneFloor[static_cast<size_t>(index)] : *floor;
      SetItemPattern(target, randomItem, true);
    } else {
      SetItemPattern(*floor, randomItem, false);
    }
    showItemPatternFaster = false;
  }
  co_await engine::FrameWait();

  if (floor->floorObj) floor->floorObj->transform()->SetPosition(posFloorLast);
  posFloorLast.z += nextPosFloor;
  queneFloor.push_back(floor);
  floorInTransit_.reset();
  updateFloorEnded = true;
  co_await engine::FrameWait();
}

void PatternSystem::Reseted() {
  if (!loadingComplete) {
    // The street can only be laid once the pools exist; do it as soon as they do.
    rebuildPending_ = true;
    return;
  }
  updateFloorEnded = true;
  nextPosFloor = 32;
  PlaceTrigger(32);
  // A pass noted before the rebuild belongs to the old street (the trigger may have been
  // parked behind the car): the new street starts with the trigger ahead, unreached.
  if (colSpawnCheck) colSpawnCheck->isCollision = false;
  for (const char* name : kStreamingRoutines) StopRoutine(name);
  if (floorInTransit_) {
    queneFloor.push_back(floorInTransit_);
    floorInTransit_.reset();
  }
  for (auto& floor : queneFloor) {
    ResetBuildingFloor(*floor);
    ResetItemFloor(*floor, true);
  }
  posFloorLast.z = 32;
  StartRoutine("InitFloors", InitFloors());
}

engine::Routine PatternSystem::InitFloors() {
  tutorialPatternStep = 0;
  tutorialRepeatPatternInd = 0;
  nItemPatterns = 0;
  for (size_t n = 0; n < queneFloor.size(); ++n) {
    QueueFloor& floor = *queneFloor[n];
    LayStartingPattern(floor, static_cast<int>(n));
    if (floor.floorObj) floor.floorObj->transform()->SetPosition({0, 0, nextPosFloor * static_cast<float>(n + 1)});
  }
  posFloorLast = {0, 0, nextPosFloor * static_cast<float>(queneFloor.size() + 1)};
  PlaceTrigger(nextPosFloor * 2);
  co_await engine::Seconds(1);
}

void PatternSystem::LayStartingPattern(QueueFloor& floor, int n) {
  LayBuildings(floor, true);
  GameAttribute* attributes = GameAttribute::Instance();
  GameController* director = GameController::instace;
  int empty = nEmptyPatterns;
  if (attributes && attributes->saveMeCount > 0)
    empty = nEmptyPatternsSaveMe;
  else if (director && director->tutorial)
    empty = 0;
  if (n >= empty) {
    randomItem = getItemPattern(true);
    if (IsItemPattern(randomItem)) SetItemPattern(floor, randomItem, false);
  } else {
    randomItem = emptyPatternIndex;
  }
  SetFloorMaterial(floor, randomItem);
  NoteFloorLaid();
}

void PatternSystem::NoteFloorLaid() {
  ++usage.floors;
  usage.themes.insert(theme);
  usage.maxDifficulty = std::max(usage.maxDifficulty, difficulty);
  if (IsItemPattern(randomItem)) {
    if (usage.itemPatternFloors.size() < patternItem.size()) usage.itemPatternFloors.resize(patternItem.size(), 0);
    ++usage.itemPatternFloors[static_cast<size_t>(randomItem)];
    if (patternIndexContainsTunnelOfType(randomItem, TunnelType::BuildingType::Entrance)) ++usage.tunnels;
  }
  if (std::find(patternCrossIndex.begin(), patternCrossIndex.end(), randomBuilding) != patternCrossIndex.end())
    ++usage.crossroads;
  engine::Report::Summary()["track"] = UsageSummary();
}

// ---- placement ---------------------------------------------------------------------------

void PatternSystem::LayBuildings(QueueFloor& floor, bool isInitialFloor) {
  randomBuilding = selectNextBuildingPattern(isInitialFloor);
  if (randomBuilding < 0 || randomBuilding >= static_cast<int>(patternBuilding.size())) return;
  const SetBuilding& pattern = patternBuilding[static_cast<size_t>(randomBuilding)];
  for (const RoadSide* side : RoadSide::orderedSides) {
    const std::vector<int>& slots = pattern.StateBuildingOn(side);
    std::vector<bool>& taken = floor.floorClass->OccupiedBuildingFloorSlotsOn(side);
    const std::vector<glm::vec3>& positions = defaultBuildingPositionByRoadSide[side];
    const glm::quat rotation = engine::EulerToQuat(side->sideAngle);
    for (size_t k = 0; k < slots.size() && k < taken.size() && k < positions.size(); ++k) {
      const int v = slots[k];
      if (v <= 0 || taken[k]) continue;
      for (Building* b : building_Script) {
        if (b->buildIndex != v - 1 || b->buildingActive) continue;
        b->transform()->SetParent(floor.floorObj ? floor.floorObj->transform() : nullptr);
        b->transform()->SetLocalPosition(positions[k]);
        b->transform()->SetRotation(rotation);
        b->Enable();
        taken[k] = true;
        floor.getBuilding.push_back(b);
        break;
      }
    }
  }
}

void PatternSystem::SetItemPattern(QueueFloor& floor, int pattern, bool faster) {
  if (faster) ResetItemFloor(floor, false);
  if (pattern < 0 || pattern >= static_cast<int>(patternItem.size())) return;
  const SetItem& items = patternItem[static_cast<size_t>(pattern)];
  const int templates = static_cast<int>(item_Type_Script.size());
  for (const RoadLane* lane : RoadLane::OrderedPositions) {
    std::vector<int>& counters = amountItemOnPatternByRoadPosition[lane];
    for (const glm::vec2& slot : *items.GetPatternItemTypesOn(lane)) {
      const int x = static_cast<int>(slot.x);
      if (x >= 1 && x <= templates && x <= static_cast<int>(counters.size())) ++counters[static_cast<size_t>(x - 1)];
    }
  }
  for (const RoadLane* lane : RoadLane::OrderedPositions) {
    const std::vector<glm::vec2>& slots = *items.GetPatternItemTypesOn(lane);
    std::vector<bool>& taken = *floor.floorItemSlotClass->GetFloorItemSlotOn(lane);
    const std::vector<glm::vec3>& positions = defaulPositionItemByRoadPosition[lane];
    const std::vector<int>& counters = amountItemOnPatternByRoadPosition[lane];
    for (size_t s = 0; s < slots.size() && s < taken.size() && s < positions.size(); ++s) {
      const int t = static_cast<int>(slots[s].x);
      if (t < 1 || t > templates) continue;
      std::vector<Item*>& free = item_Type_Script[static_cast<size_t>(t - 1)].itemList;
      // Only the first c copies of the free list are looked at, c being how often this lane
      // named the template since the last hand-back.
      const size_t c = std::min(free.size(), static_cast<size_t>(std::max(0, counters[static_cast<size_t>(t - 1)])));
      for (size_t j = 0; j < c && !taken[s]; ++j) {
        Item* it = free[j];
        if (it->itemActive) continue;
        it->transform()->SetParent(floor.floorObj ? floor.floorObj->transform() : nullptr);
        it->transform()->SetLocalPosition(positions[s] + glm::vec3(0, slots[s].y, 0));
        it->Enable();
        it->currentPatternIndex = pattern;
        taken[s] = true;
        floor.getItem.push_back(it);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(j));
      }
    }
  }
}

// ---- hand-back ---------------------------------------------------------------------------

void PatternSystem::ResetBuildingFloor(QueueFloor& floor) {
  for (const RoadSide* side : RoadSide::orderedSides) {
    std::vector<bool>& taken = floor.floorClass->OccupiedBuildingFloorSlotsOn(side);
    std::fill(taken.begin(), taken.end(), false);
  }
  for (Building* b : floor.getBuilding) {
    b->Disable();
    b->transform()->SetParent(nullptr);
    b->transform()->SetPosition(posStart);
  }
  floor.getBuilding.clear();
}

void PatternSystem::ResetItemFloor(QueueFloor& floor, bool enemiesIncluded) {
  for (const RoadLane* lane : RoadLane::OrderedPositions)
    if (std::vector<bool>* taken = floor.floorItemSlotClass->GetFloorItemSlotOn(lane)) std::fill(taken->begin(), taken->end(), false);
  for (Item* it : floor.getItem) {
    // A police car standing on the road as an item stays where it is when enemies are
    // spared; it goes back to its free list all the same and is skipped until inactive.
    if (enemiesIncluded || !it->CompareTag("Enemy")) {
      it->Disable();
      it->transform()->SetParent(nullptr);
      it->transform()->SetPosition(posStart);
    }
    const int index = it->itemID - 1;
    if (index >= 0 && index < static_cast<int>(item_Type_Script.size()))
      item_Type_Script[static_cast<size_t>(index)].itemList.push_back(it);
    for (auto& [lane, counters] : amountItemOnPatternByRoadPosition) std::fill(counters.begin(), counters.end(), 0);
  }
  floor.getItem.clear();
}

// ---- floor materials ---------------------------------------------------------------------

void PatternSystem::SetFloorMaterial(QueueFloor& floor, int pattern) {
  if (!floor.floorObj || !floorMaterialSelector) return;
  std::vector<engine::MeshRenderer*> renderers = floor.floorObj->GetComponentsInChildren<engine::MeshRenderer>(false);
  if (renderers.empty()) return;
  engine::MeshRenderer* first = renderers.front();
  engine::MeshRenderer* last = renderers.back();
  auto paintFloor = [&](const engine::MaterialPtr& material) {
    for (engine::MeshRenderer* r : renderers)
      if (r->CompareTag("Floor")) r->SetSharedMaterial(material);
    first->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
  };
  const bool exit = patternIndexContainsTunnelOfType(pattern, TunnelType::BuildingType::Exit);
  if (!makeTunnel && !exit) {
    paintFloor(floorMaterialSelector->GetMaterialForTheme(theme));
    return;
  }
  paintFloor(floorMaterialSelector->tunnelFloorMaterial);
  if (exit) {
    last->SetSharedMaterial(floorMaterialSelector->GetTransitionMaterialBetweenTunnelAndTheme(theme));
    lastTheme = theme;
  }
  if (patternIndexContainsTunnelOfType(pattern, TunnelType::BuildingType::Entrance))
    first->SetSharedMaterial(floorMaterialSelector->GetTransitionMaterialBetweenTunnelAndTheme(lastTheme));
}

}  // namespace game
