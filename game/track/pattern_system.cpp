// PatternSystem: construction, the loading routine (tables and pools), pool switching and the
// queries the other subsystems read.
#include "game/track/pattern_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "game/track/building.h"
#include "game/track/collider_spawn_check.h"
#include "game/track/item.h"
#include "game/track/obstacle_type.h"

namespace game {

using engine::Log;
using engine::Str;

PatternSystem* PatternSystem::instance = nullptr;
const glm::vec3 PatternSystem::posStart(-100, -100, -100);

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A slot keeps its template number as a float: 7.0 becomes 7, and 0 marks an empty slot.
int SlotTemplate(const glm::vec2& slot) { return static_cast<int>(slot.x); }

// Reads the component from the prototype itself, so patterns can be examined before any pooled
// copy exists. Null when the template, its prototype or the Item is missing.
const Item* TemplateItem(const engine::Template* tpl) {
  return tpl && tpl->prototype ? tpl->prototype->GetComponent<Item>() : nullptr;
}

}  // namespace

// ---- construction ------------------------------------------------------------------------

PatternSystem::PatternSystem() {
  FillSlotTables();
  AddDefaultPatterns();
  for (const TunnelType* type : TunnelType::AllTypes) {
    // Indexing alone inserts an empty list, so every tunnel type has an entry even if no pattern
    // uses it.
    tunnelPatternIndexesByTunnelType[type];
    tunnelTypesAvailableForEachDifficulty[type];
  }
  for (const RoadLane* lane : RoadLane::OrderedPositions) amountItemOnPatternByRoadPosition[lane];
}

// Lists that already hold positions are skipped, so settingVariableFirst can call this again after
// the constructor without doubling the slots.
void PatternSystem::FillSlotTables() {
  for (const RoadSide* side : RoadSide::orderedSides) {
    std::vector<glm::vec3>& slots = defaultBuildingPositionByRoadSide[side];
    if (!slots.empty()) continue;
    for (int k = 0; k < kBuildingSlotsPerSide; ++k)
      slots.emplace_back(side->sidePosition.x, 0, side->sidePosition.z - kBuildingSlotLength * static_cast<float>(k));
  }
  for (const RoadLane* lane : RoadLane::OrderedPositions) {
    std::vector<glm::vec3>& slots = defaulPositionItemByRoadPosition[lane];
    if (!slots.empty()) continue;
    // Slot 0 lies at z = 15 and each following slot one unit further back; with 31 slots the last
    // one is at -15, which fits a floor of 32 units.
    for (int s = 0; s < kItemSlotsPerLane; ++s) slots.emplace_back(lane->position.x, 0, 15.0f - static_cast<float>(s));
  }
}

// Guarantees that pattern 0 exists. The added record is all zeros, so it places nothing.
void PatternSystem::AddDefaultPatterns() {
  if (patternBuilding.empty()) patternBuilding.emplace_back();
  if (patternItem.empty()) patternItem.emplace_back();
}

void PatternSystem::settingVariableFirst() {
  FillSlotTables();
  AddDefaultPatterns();
}

// ---- component hooks ---------------------------------------------------------------------

void PatternSystem::Awake() {
  instance = this;
  // The generator and its pools outlive the loader scene.
  engine::DontDestroyOnLoad(gameObject());
}

void PatternSystem::OnDestroy() {
  // Another instance may have taken over the pointer by now; only the registered one may clear it.
  if (instance == this) instance = nullptr;
}

void PatternSystem::Start() {
  difficultyIniDuration = engine::Random::Range(difficultyIniMinDuration, difficultyIniMaxDuration);
  difficultyIniReappear = engine::Random::Range(difficultyIniMinReappear, difficultyIniMaxReappear);
  shouldInstantiateItems = true;
  // One flag per difficulty level, all false. This must come before the loading routine, because
  // CountItemPatterns sets flags by level and treats a level past the end as unknown.
  // difficultyTimeMin therefore has to be filled before Start: with 4 entries there are 5 levels.
  for (int level = 0; level < GetNumDifficulties(); ++level)
    for (const TunnelType* type : TunnelType::AllTypes) tunnelTypesAvailableForEachDifficulty[type].push_back(false);
  StartRoutine("Loading", LoadingRoutine());
}

// Requests for a new floor come from the trigger's isCollision flag. While a floor is still being
// laid the flag is left set, so the request is served once updateFloorEnded is true again, and two
// SpawnFloor routines are not started from here at once.
void PatternSystem::Update() {
  UpdateThemeClock();
  if (!loadingComplete || !colSpawnCheck) return;
  if (colSpawnCheck->isCollision && updateFloorEnded) {
    colSpawnCheck->isCollision = false;
    updateFloorEnded = false;
    StartRoutine("SpawnFloor", SpawnFloor());
  }
}

// ---- loading -----------------------------------------------------------------------------
// Three routines, each doing its work in one frame: the percentage shows 3, then 9, then 100,
// and loadingComplete follows one frame after 100.

engine::Routine PatternSystem::LoadingRoutine() { co_await ItemCounting(); }

engine::Routine PatternSystem::ItemCounting() {
  CountItemPatterns();
  co_await engine::FrameWait();
  // Not visible on screen: CountBuildingPatterns overwrites it with 7 and then 9 before the next
  // frame wait.
  loadingPercent = 5;
  co_await BuildingCounting();
}

engine::Routine PatternSystem::BuildingCounting() {
  CountBuildingPatterns();
  co_await engine::FrameWait();
  loadingPercent = 10;
  co_await PoolBuilding();
}

engine::Routine PatternSystem::PoolBuilding() {
  BuildPools();
  co_await engine::FrameWait();
  // Set before the pending rebuild is carried out, so that Reseted already finds loading finished.
  // The request is cleared first and thus served once.
  loadingComplete = true;
  if (rebuildPending_) {
    rebuildPending_ = false;
    Reseted();
  }
}

// Fills three things in one pass over the patterns: the count of each template per pattern, the
// tunnel patterns with their difficulty flags, and the ramp patterns. The pool sizes then follow
// from the counts. The index lists are appended to and not cleared, so this is meant to run once.
void PatternSystem::CountItemPatterns() {
  const int templates = static_cast<int>(item_Pref.size());
  const int patterns = static_cast<int>(patternItem.size());
  _itemType.assign(static_cast<size_t>(patterns), SetFloatItemType{std::vector<int>(static_cast<size_t>(templates), 0)});
  for (int i = 0; i < patterns; ++i) {
    // Only the three driving lanes count, so pools ignore the half-lane positions.
    for (const RoadLane* lane : RoadLane::CirculablePositions) {
      for (const glm::vec2& slot : *patternItem[static_cast<size_t>(i)].GetPatternItemTypesOn(lane)) {
        const int x = SlotTemplate(slot);
        // Pattern numbers are 1-based and the template list is 0-based: slot value 7 means
        // item_Pref[6]. Zero and numbers past the last template are passed over.
        if (x > 0 && x <= templates) {
          const engine::Template* tpl = item_Pref[static_cast<size_t>(x - 1)];
          const Item* item = TemplateItem(tpl);
          const Item::TypeItem kind = item ? item->itemType : Item::TypeItem::Null;
          for (const TunnelType* type : TunnelType::AllTypes) {
            if (type->ItemKind() != kind) continue;
            std::vector<int>& list = tunnelPatternIndexesByTunnelType[type];
            // A pattern may hold several pieces of the same tunnel type; it is listed once, so it
            // does not gain weight in the list.
            if (Contains(list, i)) continue;
            list.push_back(i);
            std::vector<bool>& flags = tunnelTypesAvailableForEachDifficulty[type];
            // A pattern beyond the end of the difficulty table gets -1, which ends in the warning
            // below instead of an index out of range.
            const int level = i < static_cast<int>(itemPatternDifficulty.size()) ? itemPatternDifficulty[static_cast<size_t>(i)] : -1;
            if (level >= 0 && level < static_cast<int>(flags.size()))
              flags[static_cast<size_t>(level)] = true;
            else
              Log::WarningOnce(Str("track.tunnellevel.", i),
                               Str("track: item pattern ", i, " holds a tunnel piece but no difficulty level below ",
                                   flags.size(), "; its tunnel is never available"));
          }
          // The ramp test runs on the prototype. The list check comes first, so a pattern already
          // known as a ramp skips the component lookup.
          if (!Contains(patternRampIndex, i) && tpl && tpl->prototype)
            if (auto* obstacle = tpl->prototype->GetComponent<ObstacleType>(); obstacle && obstacle->SetIsRamp())
              patternRampIndex.push_back(i);
        }
        for (int p = 0; p < templates; ++p)
          if (x == p + 1) ++_itemType[static_cast<size_t>(i)].item[static_cast<size_t>(p)];
      }
    }
  }
  loadingPercent = 1;
  // For each template, the largest number any single pattern needs. Counts {2, 0, 3} over three
  // patterns give 3.
  itemTypeMax.assign(static_cast<size_t>(templates), 0);
  for (const SetFloatItemType& counts : _itemType)
    for (int p = 0; p < templates; ++p)
      itemTypeMax[static_cast<size_t>(p)] = std::max(itemTypeMax[static_cast<size_t>(p)], counts.item[static_cast<size_t>(p)]);
  loadingPercent = 3;
  amountItemSpawn.assign(static_cast<size_t>(templates), 0);
  // Enough copies for every streamed floor to show the most demanding pattern at once, plus one
  // spare: a maximum of 3 on 4 floors gives 3 * 4 + 1 = 13. A template that no pattern uses still
  // gets one copy.
  for (int p = 0; p < templates; ++p)
    amountItemSpawn[static_cast<size_t>(p)] = itemTypeMax[static_cast<size_t>(p)] * amountFloorSpawn + 1;
}

// The building counterpart of CountItemPatterns, with crossroads as the only special kind. It also
// appends to its index list and expects a single run.
void PatternSystem::CountBuildingPatterns() {
  const int templates = static_cast<int>(building_Pref.size());
  const int patterns = static_cast<int>(patternBuilding.size());
  _buildingType.assign(static_cast<size_t>(patterns), SetFloatItemType{std::vector<int>(static_cast<size_t>(templates), 0)});
  for (int i = 0; i < patterns; ++i) {
    bool cross = false;
    for (const RoadSide* side : RoadSide::orderedSides) {
      for (int v : patternBuilding[static_cast<size_t>(i)].StateBuildingOn(side)) {
        // Once a crossroad is found, the !cross test stops later slots from resetting the result,
        // so one such building on either side marks the whole pattern.
        if (v > 0 && !cross && v <= templates) {
          const engine::Template* tpl = building_Pref[static_cast<size_t>(v - 1)];
          const Building* b = tpl && tpl->prototype ? tpl->prototype->GetComponent<Building>() : nullptr;
          cross = b && b->typeBuilding == Building::TypeBuilding::Cross;
        }
        for (int p = 0; p < templates; ++p)
          if (v == p + 1) ++_buildingType[static_cast<size_t>(i)].item[static_cast<size_t>(p)];
      }
    }
    if (cross) patternCrossIndex.push_back(i);
  }
  loadingPercent = 7;
  buildTypeMax.assign(static_cast<size_t>(templates), 0);
  for (const SetFloatItemType& counts : _buildingType)
    for (int p = 0; p < templates; ++p)
      buildTypeMax[static_cast<size_t>(p)] = std::max(buildTypeMax[static_cast<size_t>(p)], counts.item[static_cast<size_t>(p)]);
  loadingPercent = 9;
  amountBuildingSpawn.assign(static_cast<size_t>(templates), 0);
  // Same rule as for items: at most 2 per pattern on 4 floors gives 9 copies.
  for (int p = 0; p < templates; ++p)
    amountBuildingSpawn[static_cast<size_t>(p)] = buildTypeMax[static_cast<size_t>(p)] * amountFloorSpawn + 1;
}

namespace {

// A null template yields a bare object, so pool building can continue and the caller adds the
// component it needs. Each copy is parked at posStart and kept across scene changes, like the
// generator that points to it.
engine::GameObject* MakeCopy(const engine::Template* tpl, const std::string& name) {
  engine::GameObject* obj = tpl ? engine::Instantiate(tpl, PatternSystem::posStart)
                                : engine::GameObject::Create(name);
  obj->transform()->SetPosition(PatternSystem::posStart);
  obj->SetName(name);
  engine::DontDestroyOnLoad(obj);
  return obj;
}

}  // namespace

// Needs the amounts from both counting steps and the slot tables from the constructor. Everything
// is created here in one go, so that streaming can reuse these objects.
void PatternSystem::BuildPools() {
  for (size_t p = 0; p < building_Pref.size(); ++p) {
    for (int n = 0; n < amountBuildingSpawn[p]; ++n) {
      engine::GameObject* obj = MakeCopy(building_Pref[p], Str("Building[", p, "][", n, "]"));
      auto* b = obj->GetComponent<Building>();
      if (!b) {
        Log::ErrorOnce(Str("track.nobuilding.", p), Str("track: building template ", p, " has no Building; added one"));
        b = obj->AddComponent<Building>();
      }
      // buildIndex is 0-based, unlike itemID below. building_Obj and building_Script grow
      // together, so one index addresses the same building in both.
      b->buildIndex = static_cast<int>(p);
      building_Obj.push_back(obj);
      building_Script.push_back(b);
    }
  }
  loadingPercent = 30;
  for (size_t p = 0; p < item_Pref.size(); ++p) {
    item_Type_Script.emplace_back();
    // Adds one zero counter per lane for this template, keeping each lane's list as long as
    // item_Pref.
    for (const RoadLane* lane : RoadLane::OrderedPositions) amountItemOnPatternByRoadPosition[lane].push_back(0);
    for (int n = 0; n < amountItemSpawn[p]; ++n) {
      engine::GameObject* obj = MakeCopy(item_Pref[p], Str("Item[", p, "][", n, "]"));
      auto* it = obj->GetComponent<Item>();
      if (!it) {
        Log::ErrorOnce(Str("track.noitem.", p), Str("track: item template ", p, " has no Item; added one"));
        it = obj->AddComponent<Item>();
      }
      // Stored 1-based to match the numbers in the pattern slots; the free list of this item is
      // item_Type_Script[itemID - 1].
      it->itemID = static_cast<int>(p) + 1;
      item_Obj.push_back(obj);
      item_Type_Script.back().itemList.push_back(it);
    }
  }
  loadingPercent = 80;
  for (int n = 0; n < amountFloorSpawn; ++n) {
    engine::GameObject* obj = MakeCopy(floor_Pref, Str("Floor[", n, "]"));
    floor_Obj.push_back(obj);
    auto floor = std::make_shared<Floor>();
    // The occupancy flags take their length from the position tables, so a slot index is valid in
    // both.
    for (const RoadSide* side : RoadSide::orderedSides)
      floor->InitBuildingFloorSlot(side, static_cast<int>(defaultBuildingPositionByRoadSide[side].size()));
    auto slots = std::make_shared<FloorItemSlot>();
    for (const RoadLane* lane : RoadLane::OrderedPositions)
      slots->InitItemSlot(lane, static_cast<int>(defaulPositionItemByRoadPosition[lane].size()));
    floor_Slot.push_back(floor);
    floor_item_Slot.push_back(slots);
    auto queued = std::make_shared<QueueFloor>();
    // The queue entry shares these records with floor_Slot and floor_item_Slot; a flag changed
    // through one is seen through the other.
    queued->floorClass = floor;
    queued->floorItemSlotClass = slots;
    queued->floorObj = obj;
    queneFloor.push_back(queued);
  }
  loadingPercent = 100;
  // Raised before the spawn trigger is created and a frame before loadingComplete turns true, so a
  // listener must not depend on either.
  OnLoadingComplete.Raise();
  spawnObj_Obj = MakeCopy(spawnObj_Pref, "SpawnTrigger");
  colSpawnCheck = spawnObj_Obj->GetComponentInChildren<ColliderSpawnCheck>(true);
  if (!colSpawnCheck) {
    Log::Error("track: the spawn trigger template has no ColliderSpawnCheck; added one");
    colSpawnCheck = spawnObj_Obj->AddComponent<ColliderSpawnCheck>();
  }
  // The check may sit on a child; headParent gives it the root of the trigger object.
  colSpawnCheck->headParent = spawnObj_Obj;
  DisablePool();
}

// ---- pools and queries -------------------------------------------------------------------

void PatternSystem::setPoolEnabled(bool enabled) {
  for (engine::GameObject* obj : building_Obj) obj->SetActive(enabled);
  for (engine::GameObject* obj : item_Obj) obj->SetActive(enabled);
}

// Duplicates are not filtered: an object added twice needs two removals, since
// RemoveActiveObstacle erases only the first match. Removing an object that is not listed does
// nothing.
void PatternSystem::AddActiveObstacle(engine::GameObject* obj) { item_Obstacle_Active.emplace_back(obj); }

void PatternSystem::RemoveActiveObstacle(engine::GameObject* obj) {
  auto it = std::find_if(item_Obstacle_Active.begin(), item_Obstacle_Active.end(),
                         [obj](const engine::Ref<engine::GameObject>& r) { return r.get() == obj; });
  if (it != item_Obstacle_Active.end()) item_Obstacle_Active.erase(it);
}

bool PatternSystem::IsTutorialItemPattern(int pattern) const {
  return std::any_of(tutorialPattern.begin(), tutorialPattern.end(),
                     [pattern](const TutorialPattern& t) { return t.itemPattern == pattern; });
}

bool PatternSystem::patternIndexContainsTunnel(int pattern) const {
  for (const auto& [type, list] : tunnelPatternIndexesByTunnelType)
    if (Contains(list, pattern)) return true;
  return false;
}

bool PatternSystem::patternIndexContainsTunnelOfType(int pattern, TunnelType::BuildingType buildingType) const {
  for (const TunnelType* type : TunnelType::AllTypes) {
    // Several tunnel types can share a building type and differ in lanes, so the search goes on
    // after a type whose list lacks the pattern.
    if (type->building != buildingType) continue;
    auto it = tunnelPatternIndexesByTunnelType.find(type);
    if (it != tunnelPatternIndexesByTunnelType.end() && Contains(it->second, pattern)) return true;
  }
  return false;
}

// Theme numbers start at 0, so the count is the highest number plus one: {0, 2, 1} gives 3. The
// result is cached, and later changes to buildingPatternTheme go unnoticed; a value set in advance
// wins. With no table the answer is -1 and nothing is cached, so a later call tries again.
int PatternSystem::GetNumThemes() {
  if (numThemes != -1) return numThemes;
  if (buildingPatternTheme.empty()) return -1;
  numThemes = *std::max_element(buildingPatternTheme.begin(), buildingPatternTheme.end()) + 1;
  return numThemes;
}

bool PatternSystem::IsTunnelTheme(int themeId) const { return Contains(tunnelTheme, themeId); }

nlohmann::json PatternSystem::UsageSummary() const {
  nlohmann::json patterns = nlohmann::json::object();
  // Lists only patterns that were laid, keyed by their index as text. Floor counts {0, 3, 0, 1}
  // become {"1": 3, "3": 1}, and distinctItemPatterns is then 2.
  for (size_t i = 0; i < usage.itemPatternFloors.size(); ++i)
    if (usage.itemPatternFloors[i] > 0) patterns[std::to_string(i)] = usage.itemPatternFloors[i];
  return {{"floors", usage.floors},
          {"levels", GetNumDifficulties()},
          {"maxDifficulty", usage.maxDifficulty},
          {"themes", usage.themes},
          {"tunnels", usage.tunnels},
          {"crossroads", usage.crossroads},
          {"distinctItemPatterns", patterns.size()},
          {"itemPatterns", patterns}};
}

}  // namespace game
