// The track generator. It holds the item and building patterns, derives its tables from them,
// builds the pools of buildings, road items and floors while loading (the loader scene shows
// its percentage), streams four floors of 32 units ahead of the car, and chooses each floor's
// patterns by difficulty over race time, sequences, tunnels, themes, crossroads and the
// tutorial script. One component, reached through PatternSystem::instance; it and everything
// it builds survive the scene change.
//
// Files: pattern_system.cpp (construction, loading, queries), pattern_system_streaming.cpp
// (floors, placement, hand-back, materials), pattern_system_choice.cpp (pattern choice).
// Depends on engine/core, engine/render (materials of the floors), game/race (race clock,
// tutorial and revive state).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/track/floor_material_selector.h"
#include "game/track/pattern_records.h"
#include "game/track/road_lane.h"
#include "game/track/tunnel_type.h"

namespace engine {
struct Template;
}

namespace game {

class Building;
class ColliderSpawnCheck;
class Item;

class PatternSystem : public engine::Component {
 public:
  // ---- records (see pattern_records.h)
  using SetItem = game::SetItem;
  using SetBuilding = game::SetBuilding;
  using TutorialPattern = game::TutorialPattern;
  using TutorialRepeatPattern = game::TutorialRepeatPattern;
  using MultiplePattern = game::MultiplePattern;
  using MultiplePatternResponse = game::MultiplePatternResponse;
  using SetFloatItemType = game::SetFloatItemType;
  using Item_Type = game::Item_Type;
  using Floor = game::Floor;
  using FloorItemSlot = game::FloorItemSlot;
  using QueueFloor = game::QueueFloor;
  using LoadingCompleteEventHandler = engine::Event<>;
  using ThemeChangedEventHandler = engine::Event<>;

  // The item pattern number given to floors that must carry no items.
  static constexpr int emptyPatternIndex = 152;
  // Pattern taken when no random draw finds an allowed one.
  static constexpr int fallbackItemPattern = 11;

  PatternSystem();

  // ---- editor data and tuning (set by the scene builder; defaults from the constructor)
  std::vector<TutorialPattern> tutorialPattern;
  std::vector<TutorialRepeatPattern> tutorialRepeatPattern;
  std::vector<MultiplePattern> multiplePatterns;
  std::vector<int> buildingPatternTheme;   // patterns past the end fit every theme
  std::vector<int> itemPatternDifficulty;  // patterns past the end are never drawn at random
  std::vector<int> difficultyTimeMin, difficultyTimeMax;  // race seconds; one level more than entries
  int difficultyIniMinDuration = 35, difficultyIniMaxDuration = 45;  // seconds
  int difficultyIniMinReappear = 110, difficultyIniMaxReappear = 120;  // seconds
  int numThemes = -1;  // -1: computed from buildingPatternTheme on first use
  int themeMinTime = 45, themeMaxTime = 75;  // seconds of one theme
  bool tunnelWithTheme = false;
  std::vector<int> tunnelTheme;
  int noTunnelTimeMin = 30;             // seconds between tunnels
  int crossMin = 5, crossMinStart = 15;  // seconds between crossroads; race seconds before the first
  int tunnelTimeMin = 1, tunnelTimeMax = 10;  // seconds
  std::vector<const engine::Template*> building_Pref;
  std::vector<const engine::Template*> item_Pref;
  const engine::Template* spawnObj_Pref = nullptr;
  const engine::Template* floor_Pref = nullptr;
  std::shared_ptr<FloorMaterialSelector> floorMaterialSelector;
  std::vector<SetBuilding> patternBuilding;  // 0-based
  std::vector<SetItem> patternItem;          // 0-based
  int nEmptyPatterns = 1, nEmptyPatternsSaveMe = 2;
  int amountFloorSpawn = 4;
  float nextPosFloor = 32;  // floor length, units

  // ---- slot positions (local to a floor), filled at construction
  std::map<const RoadLane*, std::vector<glm::vec3>> defaulPositionItemByRoadPosition;
  std::map<const RoadSide*, std::vector<glm::vec3>> defaultBuildingPositionByRoadSide;

  // ---- derived tables and pools (built once while loading, kept for the application's life)
  std::map<const TunnelType*, std::vector<int>> tunnelPatternIndexesByTunnelType;
  std::map<const TunnelType*, std::vector<bool>> tunnelTypesAvailableForEachDifficulty;
  std::vector<int> patternRampIndex;
  std::vector<int> patternCrossIndex;
  std::vector<SetFloatItemType> _itemType;
  std::vector<int> itemTypeMax;
  std::vector<SetFloatItemType> _buildingType;
  std::vector<int> buildTypeMax;
  std::vector<int> amountItemSpawn, amountBuildingSpawn;
  std::vector<engine::GameObject*> building_Obj;
  std::vector<Building*> building_Script;
  std::vector<engine::GameObject*> item_Obj;
  std::vector<Item_Type> item_Type_Script;
  std::map<const RoadLane*, std::vector<int>> amountItemOnPatternByRoadPosition;
  std::vector<engine::GameObject*> floor_Obj;
  std::vector<std::shared_ptr<Floor>> floor_Slot;
  std::vector<std::shared_ptr<FloorItemSlot>> floor_item_Slot;
  std::vector<std::shared_ptr<QueueFloor>> queneFloor;  // rearmost first
  engine::GameObject* spawnObj_Obj = nullptr;
  ColliderSpawnCheck* colSpawnCheck = nullptr;
  static const glm::vec3 posStart;  // (-100, -100, -100): where pooled objects park
  float loadingPercent = 0;         // 0 .. 100
  bool loadingComplete = false;

  // ---- streaming state
  glm::vec3 posFloorLast{0.0f};
  bool updateFloorEnded = true;
  int randomBuilding = -1;
  int randomItem = -1;
  std::vector<engine::Ref<engine::GameObject>> item_Obstacle_Active;

  // ---- choice state (reset per run; see ResetCounters)
  int difficulty = 0;
  int difficultyIniDuration = 0;
  int difficultyIniReappear = 0;
  int theme = 0, lastTheme = 0;
  float themeTime = 0, noTunnelTime = 0, crossTime = 0, tunnelTime = 0;  // race seconds
  bool makeTunnel = false;
  bool makeTunnelEntrance = false;
  TunnelType::LaneType nextTunnelLaneType = TunnelType::LaneType::ThreeLanes;
  bool previousRamp = false;
  int mpInd = -1, pInd = -1;
  int tutorialPatternStep = 0, tutorialRepeatPatternInd = 0;
  int nItemPatterns = 0;
  bool shouldInstantiateItems = false;
  bool showItemPatternFaster = false;
  int showItemPatternFasterFloor = 0;

  // ---- what the street used this application run (for reports; not game state)
  struct Usage {
    std::vector<int> itemPatternFloors;  // floors laid with each item pattern
    std::set<int> themes;                // themes in force on laid floors
    int maxDifficulty = 0;
    int tunnels = 0;     // entrance pieces laid
    int crossroads = 0;  // crossroad building patterns laid
    int floors = 0;
  } usage;
  nlohmann::json UsageSummary() const;  // also kept in the run summary under "track"

  static PatternSystem* instance;
  static PatternSystem* Instance() { return instance; }

  LoadingCompleteEventHandler OnLoadingComplete;
  ThemeChangedEventHandler OnThemeChanged;

  // ---- component hooks
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- loading
  bool GetLoadingComplete() const { return loadingComplete; }
  float GetLoadingPercent() const { return loadingPercent; }
  int GetNumDifficulties() const { return static_cast<int>(difficultyTimeMin.size()) + 1; }
  static glm::vec3 GetPosStart() { return posStart; }
  void settingVariableFirst();

  // ---- streaming
  void Reseted();
  void AddActiveObstacle(engine::GameObject* obj);
  void RemoveActiveObstacle(engine::GameObject* obj);
  const std::vector<engine::Ref<engine::GameObject>>& GetActiveObstacles() const { return item_Obstacle_Active; }
  int CurrentItemPatternIndex() const { return randomItem; }
  int CurrentThemeId() const { return theme; }
  const std::vector<engine::GameObject*>& GetItems() const { return item_Obj; }
  void DisablePool() { setPoolEnabled(false); }
  void EnablePool() { setPoolEnabled(true); }
  void setPoolEnabled(bool enabled);

  // ---- pattern choice (one building then one item pattern per floor)
  int selectNextBuildingPattern(bool isInitialFloor);
  int getItemPattern(bool isInitialFloor);
  void ResetCounters();
  void ResetCountersSaveMe();
  void TutorialDone();
  void onReset(float resetTime);

  // ---- queries
  bool IsMakingComplexPattern() const { return makeTunnel || mpInd != -1; }
  bool IsInstantiatingItems() const { return shouldInstantiateItems; }
  void ShouldInstantiateItems(bool value) { shouldInstantiateItems = value; }
  bool IsMakingTunnel() const { return makeTunnel; }
  bool DoingMultipleItemPattern() const { return mpInd != -1; }
  void ResetMultiplePattern() { mpInd = pInd = -1; }
  bool itemPatternSystemAllowsBuildingWithCross() const;
  bool IsTutorialItemPattern(int pattern) const;
  bool patternIndexContainsTunnel(int pattern) const;
  bool patternIndexContainsTunnelOfType(int pattern, TunnelType::BuildingType buildingType) const;
  float timeSinceLastThemeChange() const;
  float timeSinceLastCross() const;
  float timeSinceTunnelStarted() const;
  float timeSinceLastTunnelEnded() const;
  int GetNumThemes();
  bool IsTunnelTheme(int themeId) const;

 private:
  // ---- loading (pattern_system.cpp)
  void FillSlotTables();
  void AddDefaultPatterns();
  engine::Routine LoadingRoutine();
  engine::Routine ItemCounting();
  engine::Routine BuildingCounting();
  engine::Routine PoolBuilding();
  void CountItemPatterns();
  void CountBuildingPatterns();
  void BuildPools();

  // ---- streaming (pattern_system_streaming.cpp)
  engine::Routine SpawnFloor();
  engine::Routine SetFloor();
  engine::Routine InitFloors();
  void UpdateThemeClock();
  void LayBuildings(QueueFloor& floor, bool isInitialFloor);
  void SetItemPattern(QueueFloor& floor, int pattern, bool faster);
  void LayStartingPattern(QueueFloor& floor, int n);
  void ResetBuildingFloor(QueueFloor& floor);
  void ResetItemFloor(QueueFloor& floor, bool enemiesIncluded);
  void SetFloorMaterial(QueueFloor& floor, int pattern);
  void PlaceTrigger(float z);
  void NoteFloorLaid();
  bool IsItemPattern(int pattern) const;

  // ---- choice (pattern_system_choice.cpp)
  float RaceTime() const;
  bool Tutorial() const;
  bool timeToChangeThemeReached();
  bool itemPatternSystemAllowThemeChange(bool isInitialFloor) const;
  void changeTheme();
  int getBuildingPatternIndex(bool isInitialFloor);
  bool minTimeBetweenCrossesReached() const;
  void selectNextTunnelLaneType();
  bool existsTunnelAtCurrentDifficultyOfType(const TunnelType* type) const;
  void CheckDifficulty();
  int getTutorialPatternIndex();
  int getNextStepIndexFromMultiplePattern();
  int selectAnyItemPattern(bool isInitialFloor);
  int getRandomItemPattern(bool isInitialFloor);
  int getRandomPatternNoTunnel(bool isInitialFloor);
  bool isAllowedPattern(int pattern, bool isInitialFloor) const;
  bool IsInvalidMultiplePattern(int pattern, bool isInitialFloor) const;
  bool patternHasAppropiateDifficulty(int pattern) const;
  bool tunnelPatternIsAllowed() const;
  int tryGetRandomTunnelPatternOfType(TunnelType::BuildingType building, TunnelType::LaneType laneType,
                                      bool isInitialFloor);
  int getRandomPatternIndexWithTunnelOfType(const TunnelType* type, bool isInitialFloor);
  int getTunnelPatternIndex(bool isInitialFloor);
  MultiplePatternResponse getMultipleItemPattern(int pattern) const;
  int DrawThemeAmong(const std::vector<int>& candidates);

  // A floor taken out of the queue by a streaming step that has not come back yet; a rebuild
  // during the step puts it back instead of losing it.
  std::shared_ptr<QueueFloor> floorInTransit_;
  bool rebuildPending_ = false;  // a rebuild asked for before loading had finished
};

}  // namespace game
