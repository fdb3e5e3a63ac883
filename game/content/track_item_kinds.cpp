/*
 * Puts the game component on a road item and wires it to the model: the factories take numbers
 * from the template's parameters, with defaults, and find parts by child name, so the model has to
 * be built first. AddTrackItemKinds enters the factories in the class table, and the crate's
 * factory goes back through that table for each pick-up it holds. Two further functions stand
 * apart from the items: one makes the booster cooldown manager, the other hangs the pick-up
 * detector and the magnet's trigger on the car.
 */
#include "game/content/track_item_kinds.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/layers.h"
#include "game/content/track_item_classes.h"
#include "game/content/track_models.h"
#include "game/core/sound_manager.h"
#include "game/race/controller.h"
#include "game/track/booster.h"
#include "game/track/booster_manager.h"
#include "game/track/collectables.h"
#include "game/track/cross_moving_obstacle.h"
#include "game/track/material_selector.h"
#include "game/track/moving_obstacle.h"
#include "game/track/obstacle_type.h"
#include "game/track/pickup_sensors.h"
#include "game/track/track_data.h"
#include "game/track/vertical_obstacle.h"

namespace game {

using engine::GameObject;
using Kind = Item::TypeItem;

namespace {

// ---- tuning of the items' template data ----------------------------------------------------

constexpr int kObstacleDamage = 1;              // life or side health per hit
constexpr float kCrateAppearance = 60;          // percent of placements past the cooldown
constexpr float kFallExtraSpeed = 30;           // units/s a falling item adds to the road speed
constexpr float kCrossingSpeed = 4;             // crossing cars' cruise (times 0.02 units per frame)
// Rows for factors below 5, from 5 and from 10. The pick-up's model takes the same three colours
// from FactorColor, so change both together.
constexpr float kCoinMultiplierColors[3][3] = {{0.25f, 0.8f, 0.35f}, {0.2f, 0.55f, 0.95f}, {0.65f, 0.25f, 0.85f}};

// What a booster crate holds: the template it copies and its weight (percent; they add to 100).
struct CrateEntry {
  const char* name;
  const char* className;
  Kind kind;
  const char* model;
  float duration, effect, weight;
};
// The weights add up as 25 + 20 + 15 + 15 + 15 + 10 = 100; raise one and another has to give way.
// Class and model names must exist in their tables.
const CrateEntry kCrate[] = {
    {"nitro", "Sprint", Kind::ItemSprint, "nitro", 4, 10, 25},
    {"magnet", "MagnetItem", Kind::ItemMagnet, "magnet", 10, 0, 20},
    {"score_x2", "ScoreMultiplier", Kind::ItemMultiplyX2, "score_multiplier", 10, 2, 15},
    {"coin_x2", "CoinMultiplier", Kind::ItemCoinMultiplyX2, "coin_multiplier", 10, 2, 15},
    {"shield", "Shield", Kind::ItemShield, "shield", 10, 0, 15},
    {"bill_x2", "BillMultiply", Kind::ItemBillMultiply, "bill_multiplier", 10, 2, 10},
};

// Seconds of race time between two appearances of a kind (the crate itself included).
const BoosterManager::BoosterCooldown kCooldowns[] = {
    {Kind::ItemBooster, 20},        {Kind::ItemSprint, 20},         {Kind::ItemMagnet, 25},
    {Kind::ItemMultiplyX2, 30},     {Kind::ItemCoinMultiplyX2, 30}, {Kind::ItemShield, 30},
    {Kind::ItemBillMultiply, 45},
};

GameObject* FindChild(GameObject* root, const std::string& path) {
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

// Looks one and two levels down, since models differ: the barricade has "Lights" right under the
// root, a car has it under "Model". Deeper lamps are not found.
std::vector<engine::Ref<GameObject>> Lamps(GameObject* root) {
  std::vector<engine::Ref<GameObject>> lamps;
  for (engine::Transform* child : root->transform()->children())
    if (child->gameObject()->name() == "Lights") lamps.emplace_back(child->gameObject());
  for (engine::Transform* child : root->transform()->children())
    if (GameObject* inner = FindChild(child->gameObject(), "Lights")) lamps.emplace_back(inner);
  return lamps;
}

// ---- pick-ups ------------------------------------------------------------------------------

template <typename T>
T* AddPickup(GameObject* root, const TrackItemTemplate& data, bool backAnimations = true) {
  T* item = root->AddComponent<T>();
  item->duration = data.Param("duration", 0);
  // A missing effect becomes 0, and fractions are cut off: 2.5 would act as 2.
  item->itemEffectValue = static_cast<int>(data.Param("effect", 0));
  item->model = FindChild(root, "Model");
  item->back = FindChild(root, "Back");
  item->itemRotate = true;
  // The backdrop moves only where there is one: with no "Back" child both flags are false,
  // whatever the argument says.
  item->itemBackRotate = backAnimations && item->back;
  item->itemBackScale = backAnimations && item->back;
  return item;
}

template <typename T>
ItemComponentFactory Pickup() {
  return [](GameObject* root, const TrackItemTemplate& data) -> Item* { return AddPickup<T>(root, data); };
}

Item* AddCoin(GameObject* root, const TrackItemTemplate& data) {
  Coin* coin = AddPickup<Coin>(root, data, false);
  coin->value = static_cast<int>(data.Param("value", 1));
  // The two versions of the coin are named in BuildCoin, with the multiplier one switched off at
  // first. Renaming a child there leaves its pointer null here.
  coin->standardCoin = FindChild(root, "Model/StandardCoin");
  coin->multiplierCoin = FindChild(root, "Model/MultiplierCoin");
  return coin;
}

Item* AddBill(GameObject* root, const TrackItemTemplate& data) {
  Bill* bill = AddPickup<Bill>(root, data, false);
  bill->value = static_cast<int>(data.Param("value", 1));
  return bill;
}

Item* AddCoinMultiplier(GameObject* root, const TrackItemTemplate& data) {
  CoinMultiplier* m = AddPickup<CoinMultiplier>(root, data);
  const int factor = m->itemEffectValue;
  // 10 and up takes row 2, 5 to 9 row 1, the rest row 0. A template without an effect reads 0 here
  // and 2 in the model builder, and both land on the first colour.
  const float* c = kCoinMultiplierColors[factor >= 10 ? 2 : factor >= 5 ? 1 : 0];
  m->coinMaterial = MultiplierCoinMaterial();
  m->multiplierColor = {c[0], c[1], c[2], 1};
  return m;
}

// The crate's pick-ups are its children, each a full pick-up of its own kind.
Item* AddBooster(GameObject* root, const TrackItemTemplate& data) {
  auto* crate = root->AddComponent<Booster>();
  crate->appearanceProbability = kCrateAppearance;
  crate->model = FindChild(root, "Model");
  for (const CrateEntry& e : kCrate) {
    // Each child is made like a full item template, model before component. None of the entries is
    // itself a "Booster", so the call back into AddItemComponent goes one level deep and ends.
    TrackItemTemplate child;
    child.name = data.name + "/" + e.name;
    child.className = e.className;
    child.kind = e.kind;
    child.model = e.model;
    child.params = {{"duration", e.duration}, {"effect", e.effect}};
    GameObject* o = GameObject::Create(e.name, root->transform());
    o->SetTag("Item");
    o->SetLayer(layers::Item);
    BuildItemModel(o, child);
    Item* item = AddItemComponent(o, child);
    o->SetActive(false);
    crate->boosterTypeProbabilities.push_back({item, e.weight});
  }
  return crate;
}

// ---- obstacles -----------------------------------------------------------------------------

template <typename T>
T* AddObstacle(GameObject* root) {
  T* o = root->AddComponent<T>();
  o->decreaseLife = kObstacleDamage;
  o->lights = Lamps(root);
  return o;
}

template <typename T>
ItemComponentFactory ObstacleOf() {
  return [](GameObject* root, const TrackItemTemplate&) -> Item* { return AddObstacle<T>(root); };
}

// Moving kinds touch the other items through the physics: a kinematic body gives them trigger
// contacts with the standing ones.
void AddKinematicBody(GameObject* root) {
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

Item* AddMovingCar(GameObject* root, const TrackItemTemplate& data) {
  auto* car = AddObstacle<MovingObstacle>(root);
  car->speedMove = data.Param("speed", 0);
  AddKinematicBody(root);
  // A car model already sets the renderer, which is kept; this fills it in for a model that has a
  // selector but no renderer yet.
  if (auto* selector = root->GetComponent<MaterialSelector>(); selector && !selector->meshRenderer)
    if (GameObject* body = FindChild(root, "Model/Body")) selector->meshRenderer = body->GetComponent<engine::MeshRenderer>();
  return car;
}

Item* AddFallingObstacle(GameObject* root, const TrackItemTemplate& data) {
  auto* o = AddObstacle<VerticalObstacle>(root);
  o->speedMove = data.Param("speed", kFallExtraSpeed);
  // Of the item models, the safe is the one that has these three children. With another model the
  // pointers are null.
  o->particlesVerticalFalling = FindChild(root, "FallingTrail");
  o->particlesVerticalCrashing = FindChild(root, "CrashDust");
  o->textureVerticalCrashing = FindChild(root, "CrashMark");
  return o;
}

Item* AddCoinBag(GameObject* root, const TrackItemTemplate& data) {
  auto* bag = AddObstacle<VerticalCoins>(root);
  // Overrides the 1 that AddObstacle has just set, so it has to follow that call: the bag costs no
  // life.
  bag->decreaseLife = 0;
  bag->speedMove = data.Param("speed", kFallExtraSpeed);
  bag->itemValue = static_cast<int>(data.Param("value", 10));
  return bag;
}

Item* AddCrossingCar(GameObject* root, const TrackItemTemplate& data) {
  auto* car = AddObstacle<CrossMovingObstacle>(root);
  car->speedMove = data.Param("speed", kCrossingSpeed);
  AddKinematicBody(root);
  root->AddComponent<CrossCarFlash>();
  return car;
}

}  // namespace

// Writes straight into f because the table is still being built: a call to RegisterItemClass from
// here would re-enter the initialisation of the same static, which C++ leaves undefined.
void AddTrackItemKinds(std::map<std::string, ItemComponentFactory>& f) {
  f["Coin"] = AddCoin;
  f["Bill"] = AddBill;
  f["BillMultiply"] = Pickup<BillMultiply>();
  f["CoinMultiplier"] = AddCoinMultiplier;
  f["ScoreMultiplier"] = Pickup<ScoreMultiplier>();
  f["Sprint"] = Pickup<Sprint>();
  f["MagnetItem"] = Pickup<MagnetItem>();
  f["Shield"] = Pickup<Shield>();
  f["AbracadabraBooster"] = Pickup<AbracadabraBooster>();
  f["Booster"] = AddBooster;
  f["MagicBox"] = Pickup<MagicBox>();
  f["MissionItem"] = Pickup<MissionItem>();
  f["Collect"] = Pickup<Collect>();
  f["Obstacle"] = ObstacleOf<Obstacle>();
  f["Enemy"] = ObstacleOf<Enemy>();
  f["Barricade"] = ObstacleOf<Barricade>();
  f["TunnelWall"] = ObstacleOf<TunnelWall>();
  f["Bomb"] = ObstacleOf<Bomb>();
  f["MovingObstacle"] = AddMovingCar;
  f["CrossMovingObstacle"] = AddCrossingCar;
  f["VerticalObstacle"] = AddFallingObstacle;
  f["VerticalCoins"] = AddCoinBag;
  f["Throw"] = ObstacleOf<Throw>();
}

BoosterManager* BuildBoosterManager() {
  if (BoosterManager::Instance()) return BoosterManager::Instance();
  GameObject* holder = GameObject::Create("BoosterManager");
  auto* manager = holder->AddComponent<BoosterManager>();
  manager->boosterMinCooldown.assign(std::begin(kCooldowns), std::end(kCooldowns));
  manager->BuildTracker();
  return manager;
}

void AddItemSensors(GameObject* car) {
  auto* controller = car->GetComponent<Controller>();
  // The detector reaches 40 units ahead over all lanes: pick-ups start to spin as they come near.
  GameObject* detector = GameObject::Create("ItemDetector", car->transform());
  detector->SetLayer(car->layer());
  // Centred 20 ahead with a length of 40, the box covers z 0..40 from the car, x -3..3 and y
  // -0.5..2.5.
  auto* box = detector->AddComponent<engine::BoxCollider>(glm::vec3(6.0f, 3.0f, 40.0f), glm::vec3(0, 1.0f, 20.0f));
  box->SetIsTrigger(true);
  detector->AddComponent<CoinRotation>();
  // The controller's own reference comes first and the child named "Magnet" is the fallback.
  // Without either, the detector is still in place and just the magnet is skipped.
  GameObject* magnet = controller && controller->magnet ? controller->magnet.get() : nullptr;
  if (!magnet) magnet = car->transform()->Find("Magnet") ? car->transform()->Find("Magnet")->gameObject() : nullptr;
  if (!magnet) {
    engine::Log::Error(engine::Str("items: car '", car->name(), "' has no Magnet child; the magnet pulls nothing"));
    return;
  }
  // Coins of every lane, from a little behind the car to well ahead of it.
  auto* pull = magnet->AddComponent<engine::SphereCollider>(5.0f, glm::vec3(0, 0, 3.0f));
  pull->SetIsTrigger(true);
  magnet->AddComponent<Magnet>();
}

// One static material for the whole program: BuildCoin draws the multiplier coins with it and
// AddCoinMultiplier hands the same pointer to its pick-up, so both work on the same object.
const engine::MaterialPtr& MultiplierCoinMaterial() {
  static engine::MaterialPtr m = [] {
    auto mat = engine::Material::Create("Street", glm::vec4(1.0f, 0.5f, 0.2f, 1.0f));
    mat->name = "track_coin_multiplier";
    return mat;
  }();
  return m;
}

}  // namespace game
