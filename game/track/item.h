// Base of every road item the track generator lays: obstacles, ramps, tunnel pieces, coins,
// bills, boosters and the rest. This is the part the generator relies on (kind, template
// number, placement state and the five virtual operations); the item kinds derive from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace engine {
class BoxCollider;
class MeshCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

class Controller;

class Item : public engine::Component {
 public:
  // Every item kind; stored as an int in data and reports.
  enum class TypeItem {
    Null = 0,
    Coin = 1,
    Bill = 2,
    Obstacle = 3,
    ItemSprint = 4,
    ItemMagnet = 5,
    ItemMultiplyX2 = 6,
    Moving_Obstacle = 7,
    Obstacle_Barricade = 8,
    Tunnel = 9,
    Throw = 10,
    Mission = 11,
    Cross_Moving_Obstacle = 12,
    Vertical_Obstacle = 13,
    Vertical_Coins = 14,
    TunnelEntrance = 15,
    TunnelCorridor = 16,
    TunnelExit = 17,
    Magic_Box = 18,
    Collect = 19,
    TunnelWall = 20,
    TunnelEntrance2R = 21,
    TunnelCorridor2R = 22,
    TunnelExit2R = 23,
    TunnelEntrance2L = 24,
    TunnelCorridor2L = 25,
    TunnelExit2L = 26,
    ItemShield = 27,
    ItemCoinMultiplyX2 = 28,
    ItemBillMultiply = 29,
    ItemBooster = 30,
    ItemMultiplyX5 = 31,
    ItemMultiplyX10 = 32,
    ItemCoinMultiplyX5 = 33,
    ItemCoinMultiplyX10 = 34,
  };
  static constexpr int kTypeItemCount = 35;

  // ---- placement state (reset when the item goes back to its pool)
  int itemID = 0;                      // 1-based template number in the generator's list
  bool itemActive = false;             // placed and live
  TypeItem itemType = TypeItem::Null;  // template value; kinds may set theirs at the first frame
  bool useAbsorb = false;              // a coin is flying to a magnet owner
  float detectedTime = -100;           // engine seconds of the last spin start
  int currentPatternIndex = -1;        // item pattern that placed the item

  // ---- parts found at the first frame (either collider may be missing)
  engine::BoxCollider* boxCol = nullptr;
  engine::MeshCollider* meshCol = nullptr;
  bool hasObstacleFall = false;                     // a direct child carries an ObstacleFall
  std::vector<engine::ParticleSystem*> particles;  // the whole hierarchy, inactive ones too
  bool particlesFilled = false;

  // Where picked-up and pooled items wait off the road.
  static constexpr glm::vec3 kParking{-100, -100, -100};

  // ---- component hooks
  void Start() override { ItemSetUp(); }

  // ---- virtual operations, in slot order
  virtual void SetItemType() {}
  virtual void ItemGet(Controller* /*controller*/) {}
  virtual void HideObj();
  virtual void Enable();
  virtual void Disable();

  // ---- state
  void SetItemActive(bool value);
  bool IsItemActive() const { return itemActive; }
  int CurrentPatternIndex() const { return currentPatternIndex; }
  void SetParticles();
  bool SetHasObstacleFall();
  bool HasObstacleFall() const { return hasObstacleFall; }
  // True when the item is the pick-up inside a booster crate.
  bool IsGenericBooster() const;

  // ---- hit geometry (world corners; local centre and size times the local scale)
  engine::Bounds GetBoxBounds() const;  // GetBoxMin and GetBoxMax in one look-up
  glm::vec3 GetBoxMin() const;
  glm::vec3 GetBoxMax() const;
  glm::vec3 GetBoxCenter() const;
  glm::vec3 GetBoxSize() const;
  static bool LookRight(const glm::vec3& fw, const glm::vec3& right) { return glm::dot(fw, right) > 0.9f; }
  static bool LookLeft(const glm::vec3& fw, const glm::vec3& right) { return glm::dot(fw, right) < -0.9f; }

 protected:
  // The shared first-frame set-up: colliders, particles, the fall marker.
  void ItemSetUp();
  void FindColliders() const;
  void ShowParticles(bool shown);
};

// Name of a kind as written in data ("Coin", "TunnelEntrance2L"); empty for a value out of range.
std::string_view TypeItemName(Item::TypeItem type);
std::optional<Item::TypeItem> ParseTypeItem(std::string_view name);

}  // namespace game
