/*
 * Implements what road items share: kind names, first-frame set-up, placement and removal, and hit
 * boxes. Colliders and particle systems are looked up once found and then kept in the item, either
 * by ItemSetUp or earlier by the first call that needs them. Enable and Disable switch the item in
 * place, while HideObj detaches it and moves it to the parking spot.
 */
#include "game/track/item.h"

#include <array>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/track/booster.h"
#include "game/track/material_selector.h"
#include "game/track/ramp.h"

namespace game {

namespace {

// The position in this table is the enum value, so both must keep the same order: TunnelExit2L
// stands at index 26. A forgotten last entry would still compile and leave an empty name.
constexpr std::array<std::string_view, Item::kTypeItemCount> kNames = {
    "Null",           "Coin",
    "Bill",           "Obstacle",
    "ItemSprint",     "ItemMagnet",
    "ItemMultiplyX2", "Moving_Obstacle",
    "Obstacle_Barricade", "Tunnel",
    "Throw",          "Mission",
    "Cross_Moving_Obstacle", "Vertical_Obstacle",
    "Vertical_Coins", "TunnelEntrance",
    "TunnelCorridor", "TunnelExit",
    "Magic_Box",      "Collect",
    "TunnelWall",     "TunnelEntrance2R",
    "TunnelCorridor2R", "TunnelExit2R",
    "TunnelEntrance2L", "TunnelCorridor2L",
    "TunnelExit2L",   "ItemShield",
    "ItemCoinMultiplyX2", "ItemBillMultiply",
    "ItemBooster",    "ItemMultiplyX5",
    "ItemMultiplyX10", "ItemCoinMultiplyX5",
    "ItemCoinMultiplyX10",
};

}  // namespace

std::string_view TypeItemName(Item::TypeItem type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < Item::kTypeItemCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<Item::TypeItem> ParseTypeItem(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Item::TypeItem>(i);
  // The match is exact, including case; an unknown name gives no value, not Null, which is a kind
  // of its own.
  return std::nullopt;
}

// ---- set-up ------------------------------------------------------------------------------

void Item::ItemSetUp() {
  FindColliders();
  SetParticles();
  SetHasObstacleFall();
}

void Item::FindColliders() const {
  // Hit geometry may be asked before the first frame (a copy placed and touched at once).
  auto* self = const_cast<Item*>(this);
  // A collider that is absent stays null, so it is searched for again on every call.
  if (!self->boxCol) self->boxCol = GetComponent<engine::BoxCollider>();
  if (!self->meshCol) self->meshCol = GetComponent<engine::MeshCollider>();
}

void Item::SetParticles() {
  // Inactive objects must be included because ShowParticles switches them off, and a list without
  // them could not switch them back on.
  particles = GetComponentsInChildren<engine::ParticleSystem>(true);
  particlesFilled = true;
}

bool Item::SetHasObstacleFall() {
  hasObstacleFall = false;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->GetComponent<ObstacleFall>()) hasObstacleFall = true;
  return hasObstacleFall;
}

bool Item::IsGenericBooster() const {
  engine::Transform* parent = transform()->parent();
  return parent && parent->gameObject()->GetComponent<Booster>();
}

void Item::ShowParticles(bool shown) {
  for (engine::ParticleSystem* p : particles)
    if (p) p->gameObject()->SetActive(shown);
}

// ---- placement ---------------------------------------------------------------------------

void Item::SetItemActive(bool value) {
  itemActive = value;
  gameObject()->SetActive(value);
}

void Item::Enable() {
  SetItemActive(true);
  // Enable can run before Start, so the list is filled here if needed; the flag, unlike a test for
  // an empty list, also spares items without particles a repeated search.
  if (!particlesFilled) SetParticles();
  ShowParticles(true);
  if (auto* selector = GetComponent<MaterialSelector>()) selector->SelectMaterial();
}

void Item::Disable() { SetItemActive(false); }

// A picked-up item leaves the road but stays in its floor's list until the floor is recycled.
void Item::HideObj() {
  // A coin still flying to its magnet owner has to stay visible and attached.
  if (useAbsorb) return;
  if (IsGenericBooster()) {
    // The pick-up is a child of the crate, so moving the crate takes both off the road.
    engine::Transform* crate = transform()->parent();
    crate->SetParent(nullptr);
    crate->SetPosition(kParking);
    return;
  }
  transform()->SetParent(nullptr);
  transform()->SetPosition(kParking);
  ShowParticles(false);
}

// ---- hit geometry ------------------------------------------------------------------------

engine::Bounds Item::GetBoxBounds() const {
  FindColliders();
  // The box collider wins when both exist; with neither, the result is a zero-size box at the
  // world origin, not at the item.
  if (boxCol) return boxCol->bounds();
  if (meshCol) return meshCol->bounds();
  return engine::Bounds::FromMinMax(glm::vec3(0.0f), glm::vec3(0.0f));
}

glm::vec3 Item::GetBoxMin() const {
  FindColliders();
  if (boxCol) return boxCol->bounds().min;
  if (meshCol) return meshCol->bounds().min;
  return glm::vec3(0.0f);
}

glm::vec3 Item::GetBoxMax() const {
  FindColliders();
  if (boxCol) return boxCol->bounds().max;
  if (meshCol) return meshCol->bounds().max;
  return glm::vec3(0.0f);
}

glm::vec3 Item::GetBoxCenter() const {
  FindColliders();
  glm::vec3 scale = transform()->localScale();
  if (boxCol) return boxCol->center() * scale;
  if (meshCol) return meshCol->bounds().center * scale;
  return glm::vec3(0.0f);
}

glm::vec3 Item::GetBoxSize() const {
  FindColliders();
  glm::vec3 scale = transform()->localScale();
  // Only the item's own scale counts: a box 2 wide at local scale 1.5 gives 3, whatever the scale
  // of its parents.
  if (boxCol) return boxCol->size() * scale;
  if (meshCol) return meshCol->bounds().size * scale;
  return glm::vec3(0.0f);
}

}  // namespace game
