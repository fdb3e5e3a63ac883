/*
 * Turns track data into templates for road items, buildings, the floor and the spawn trigger, then
 * into a generator and a short static street. BuildTrack runs the whole chain: it takes the data
 * loaded on first use, registers the templates, creates the generator if there is none and lays
 * the starting floors. The pieces are tied together by template name, so registration has to come
 * before the lookups in ApplyTrackData and BuildStartingFloor.
 */
#include "game/content/track_content.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/content/layers.h"
#include "game/content/props/props_kit.h"
#include "game/content/track_check.h"
#include "game/content/track_item_classes.h"
#include "game/content/track_model_kit.h"
#include "game/content/track_models.h"
#include "game/race/game_controller.h"
#include "game/track/building.h"
#include "game/track/collider_spawn_check.h"
#include "game/track/floor_material_selector.h"
#include "game/track/pattern_system.h"
#include "game/track/track_data.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Str;

namespace {

const char* const kFloorTemplate = "track/floor";
const char* const kSpawnTemplate = "track/spawn";

// A grey block standing in for a model the data names but the code does not know.
void FallbackModel(GameObject* root, const glm::vec3& size) {
  using namespace trackkit;
  MeshChild(root, "Model", Cached("fallback", [] { return engine::Mesh::Box({1, 1, 1}, Rgb(0.6f, 0.2f, 0.6f)); }), Lit(),
            {0, size.y * 0.5f, 0})
      ->transform()
      ->SetLocalScale(size);
}

// The model goes in before the component, because the item factories look up children such as
// "Model" and "Back" by name and would find nothing on an empty root.
GameObject* BuildItemTemplate(const TrackItemTemplate& data) {
  GameObject* root = GameObject::Create(data.name);
  root->SetTag("Item");
  root->SetLayer(layers::Item);
  if (!BuildItemModel(root, data)) {
    Log::ErrorOnce("track.model." + data.model,
                   Str("track: item template '", data.name, "' names the unknown model '", data.model, "'"));
    FallbackModel(root, {1, 1, 1});
    trackkit::Box(root, {1, 1, 1}, {0, 0.5f, 0}, true);
  }
  AddItemComponent(root, data);
  return root;
}

GameObject* BuildBuildingTemplate(const TrackBuildingTemplate& data) {
  GameObject* root = GameObject::Create(data.name);
  root->SetLayer(layers::Building);
  if (!BuildBuildingModel(root, data)) {
    Log::ErrorOnce("track.building." + data.model,
                   Str("track: building template '", data.name, "' names the unknown model '", data.model, "'"));
    FallbackModel(root, {4, 6, 4});
    root->transform()->GetChild(0)->SetLocalPosition({4, 3, -2});
  }
  Building* building = root->AddComponent<Building>();
  building->typeBuilding = data.type;
  props::AddBuildingProps(root, building, data);
  return root;
}

GameObject* BuildFloorTemplate() {
  GameObject* root = GameObject::Create("Floor");
  BuildFloorModel(root);
  return root;
}

GameObject* BuildSpawnTemplate() {
  GameObject* root = GameObject::Create("SpawnTrigger");
  GameObject* check = GameObject::Create("Check", root->transform());
  check->AddComponent<ColliderSpawnCheck>();
  return root;
}

std::shared_ptr<FloorMaterialSelector> MakeFloorMaterials(int themes) {
  auto selector = std::make_shared<FloorMaterialSelector>();
  selector->tunnelFloorMaterial = FloorTunnelMaterial();
  selector->defaultFloor = {FloorThemeMaterial(0), FloorTransitionMaterial(0), FloorCrossCenterMaterial(0),
                            FloorCrossSideMaterial(0)};
  // A count of 0 still gives one entry. The material functions wrap the theme number at three, so
  // with five themes entries 3 and 4 share the materials of 0 and 1.
  for (int t = 0; t < std::max(themes, 1); ++t)
    selector->floorMaterialsByTheme.push_back(
        {FloorThemeMaterial(t), FloorTransitionMaterial(t), FloorCrossCenterMaterial(t), FloorCrossSideMaterial(t)});
  return selector;
}

const engine::Template* EnsureTemplate(const std::string& name, std::function<GameObject*()> build) {
  if (const engine::Template* existing = engine::Templates::Find(name)) return existing;
  return engine::Templates::Register(name, std::move(build));
}

// Where the crossing cars wait while a car passes, as indices of the lane borders (-2.7, -0.9,
// 0.9, 2.7): the car coming from the left stops at -2.7 or -0.9, the one from the right at 2.7
// or 0.9, so at least one lane always stays open.
std::vector<GameController::CrossStop> CrossStopPairs() {
  // Each pair holds the left car's border, then the right car's. {0, 3} keeps the three lanes
  // open, {1, 3} closes the left lane, {0, 2} the right one, and {1, 2} leaves just the middle.
  return {{{0, 3}}, {{1, 3}}, {{0, 2}}, {{1, 2}}};
}

// Two floors of street around the start, with the buildings of the first plain pattern of
// theme 0, so the menu and the first seconds of a run stand on a street.
void BuildStartingFloor(const TrackData& data, engine::Transform* parent) {
  const engine::Template* floorTpl = engine::Templates::Find(kFloorTemplate);
  if (!floorTpl) return;
  int pattern = -1;
  for (size_t i = 0; i < data.buildingPatterns.size() && pattern < 0; ++i) {
    // A pattern without a theme entry counts as theme 0, so a short or empty theme list still
    // yields candidates. The loop stops at the first match.
    const bool theme0 = i >= data.buildingPatternTheme.size() || data.buildingPatternTheme[i] == 0;
    bool cross = false;
    // Slot values count from 1, and 0 or less means an empty slot: 3 stands for data.buildings[2].
    // A value must not exceed the number of buildings. A single crossing rules the whole pattern
    // out.
    for (const RoadSide* side : RoadSide::orderedSides)
      for (int v : data.buildingPatterns[i].StateBuildingOn(side))
        if (v > 0 && data.buildings[static_cast<size_t>(v - 1)].type == Building::TypeBuilding::Cross) cross = true;
    if (theme0 && !cross) pattern = static_cast<int>(i);
  }
  for (int n = 0; n < 2; ++n) {
    // A floor is 32 long and centred on its origin, so the two cover z -16..16 and -48..-16 and
    // meet without a gap.
    GameObject* floor = engine::Instantiate(floorTpl, {0, 0, -32.0f * static_cast<float>(n)}, glm::quat(1, 0, 0, 0), parent);
    floor->SetName(Str("StartingFloor[", n, "]"));
    if (pattern < 0) continue;
    const SetBuilding& slots = data.buildingPatterns[static_cast<size_t>(pattern)];
    for (const RoadSide* side : RoadSide::orderedSides) {
      const std::vector<int>& row = slots.StateBuildingOn(side);
      for (size_t k = 0; k < row.size(); ++k) {
        if (row[k] <= 0) continue;
        const engine::Template* tpl = engine::Templates::Find(TrackBuildingTemplateName(data.buildings[static_cast<size_t>(row[k] - 1)].name));
        if (!tpl) continue;
        // Slots run toward -z, one slot length per index. An empty slot or a missing template
        // still uses up its place. The position is local to the floor, so both floors get the same
        // row.
        glm::vec3 pos(side->sidePosition.x, 0, side->sidePosition.z - kBuildingSlotLength * static_cast<float>(k));
        GameObject* b = engine::Instantiate(tpl, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), floor->transform());
        b->transform()->SetLocalPosition(pos);
        b->transform()->SetRotation(engine::EulerToQuat(side->sideAngle));
      }
    }
  }
}

}  // namespace

std::string TrackItemTemplateName(const std::string& name) { return "track/item/" + name; }
std::string TrackBuildingTemplateName(const std::string& name) { return "track/building/" + name; }

namespace {

struct ShippedTrack {
  TrackData data;
  std::vector<std::string> errors;
};

// The function-local static loads the data once, on the first call, and later calls reuse the
// result even if loading failed. References from the two accessors below stay valid until program
// exit.
const ShippedTrack& Shipped() {
  static const ShippedTrack shipped = [] {
    ShippedTrack s;
    std::vector<std::string> problems;
    const std::string folder = engine::Platform::AssetsFolder() + "track/";
    if (!LoadCheckedTrackData(folder, &s.data, &s.errors, &problems)) {
      s.errors.insert(s.errors.end(), problems.begin(), problems.end());
      for (const std::string& e : s.errors) Log::Error(Str("track data: ", e));
      Log::Error(Str("track data: ", folder, " refused; the street has no patterns"));
    }
    return s;
  }();
  return shipped;
}

}  // namespace

const TrackData& ShippedTrackData() { return Shipped().data; }

const std::vector<std::string>& ShippedTrackDataErrors() { return Shipped().errors; }

void RegisterTrackTemplates(const TrackData& data) {
  // The lambdas capture t by value, so a build function owns its copy of the template data and may
  // run after the caller's TrackData is gone.
  for (const TrackItemTemplate& t : data.items)
    EnsureTemplate(TrackItemTemplateName(t.name), [t] { return BuildItemTemplate(t); });
  for (const TrackBuildingTemplate& t : data.buildings)
    EnsureTemplate(TrackBuildingTemplateName(t.name), [t] { return BuildBuildingTemplate(t); });
  EnsureTemplate(kFloorTemplate, BuildFloorTemplate);
  EnsureTemplate(kSpawnTemplate, BuildSpawnTemplate);
}

void ApplyTrackData(const TrackData& data, PatternSystem* ps) {
  RegisterTrackTemplates(data);
  // Empty pattern lists leave the generator's own patterns in place, whereas the lists after these
  // two are overwritten even with empty ones.
  if (!data.itemPatterns.empty()) ps->patternItem = data.itemPatterns;
  if (!data.buildingPatterns.empty()) ps->patternBuilding = data.buildingPatterns;
  ps->itemPatternDifficulty = data.itemPatternDifficulty;
  ps->buildingPatternTheme = data.buildingPatternTheme;
  ps->multiplePatterns = data.multiplePatterns;
  ps->tutorialPattern = data.tutorialPattern;
  ps->tutorialRepeatPattern = data.tutorialRepeatPattern;
  const TrackTuning& t = data.tuning;
  ps->difficultyTimeMin = t.difficultyTimeMin;
  ps->difficultyTimeMax = t.difficultyTimeMax;
  ps->difficultyIniMinDuration = t.difficultyIniMinDuration;
  ps->difficultyIniMaxDuration = t.difficultyIniMaxDuration;
  ps->difficultyIniMinReappear = t.difficultyIniMinReappear;
  ps->difficultyIniMaxReappear = t.difficultyIniMaxReappear;
  ps->themeMinTime = t.themeMinTime;
  ps->themeMaxTime = t.themeMaxTime;
  ps->tunnelWithTheme = t.tunnelWithTheme;
  ps->tunnelTheme = t.tunnelTheme;
  ps->noTunnelTimeMin = t.noTunnelTimeMin;
  ps->crossMin = t.crossMin;
  ps->crossMinStart = t.crossMinStart;
  ps->tunnelTimeMin = t.tunnelTimeMin;
  ps->tunnelTimeMax = t.tunnelTimeMax;
  ps->nEmptyPatterns = t.nEmptyPatterns;
  ps->nEmptyPatternsSaveMe = t.nEmptyPatternsSaveMe;
  ps->amountFloorSpawn = t.amountFloorSpawn;
  // Cleared first so that applying data twice does not double the lists. The entries keep the
  // order of the data, so building number 3, which is data.buildings[2], is also building_Pref[2].
  ps->item_Pref.clear();
  for (const TrackItemTemplate& item : data.items) ps->item_Pref.push_back(engine::Templates::Find(TrackItemTemplateName(item.name)));
  ps->building_Pref.clear();
  for (const TrackBuildingTemplate& b : data.buildings)
    ps->building_Pref.push_back(engine::Templates::Find(TrackBuildingTemplateName(b.name)));
  ps->floor_Pref = engine::Templates::Find(kFloorTemplate);
  ps->spawnObj_Pref = engine::Templates::Find(kSpawnTemplate);
  ps->floorMaterialSelector = MakeFloorMaterials(ps->GetNumThemes());
}

PatternSystem* CreatePatternSystem(const TrackData& data, const std::string& objectName) {
  GameObject* holder = GameObject::Create(objectName);
  auto* ps = holder->AddComponent<PatternSystem>();
  ApplyTrackData(data, ps);
  return ps;
}

void BuildTrack(engine::Transform* sceneRoot) {
  const TrackData& data = ShippedTrackData();
  // The director is built before the track but wakes after the scene is built: found by name.
  engine::GameObject* directorObject = engine::GameObject::Find("GameController");
  // Stops already set on the controller are kept; the defaults go in only when the list is empty,
  // and a scene without a controller skips this.
  if (auto* gc = directorObject ? directorObject->GetComponent<GameController>() : nullptr; gc && gc->crossStops.empty())
    gc->crossStops = CrossStopPairs();
  RegisterTrackTemplates(data);
  // An existing generator is left as it is: the data is not applied to it again.
  if (!PatternSystem::instance) CreatePatternSystem(data);
  BuildStartingFloor(data, sceneRoot);
}

float TrackLoadingProgress() { return PatternSystem::instance ? PatternSystem::instance->loadingPercent / 200.0f : 0.0f; }

}  // namespace game
