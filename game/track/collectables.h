// The pick-up kinds. Each acts only for the player's own car (exact class Controller) and only
// while placed, unless noted; the booster starts act on the race director's player car.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "game/track/collectable_type.h"

namespace game {

// Coins: picked up also while not marked active; police cars near the player take them away.
class Coin : public CollectableType {
 public:
  int value = 1;  // coins per pick-up (counted double by GameAttribute::AddCoins)
  engine::Ref<engine::GameObject> standardCoin, multiplierCoin;

  static constexpr float kPoliceTakesWithin = 50;  // units from the player's car
  // Coins in an arc over a bus or ramp beside the car fly at the chase camera's eye height
  // and would pass through the lens once the car is by; nearer than this (units) to the
  // main camera a coin is not drawn. The car never takes a coin that close to the camera.
  static constexpr float kCameraClearance = 2.5f;

  void Start() override;
  void Update() override;  // the idle spin, then the camera clearance
  void OnDestroy() override;
  void SetItemType() override { itemType = TypeItem::Coin; }
  void ItemGet(Controller* controller) override;

  void HitCoin();
  // Flight towards a magnet owner (the player's car or a random police car).
  engine::Routine UseAbsorb(engine::Ref<Controller> owner);
  void ChangeIconModelToMultiplier();
  void ChangeIconModelToStandard();

 private:
  bool subscribedToPlay_ = false;
};

class Bill : public CollectableType {
 public:
  int value = 1;  // bills per pick-up

  void SetItemType() override { itemType = TypeItem::Bill; }
  void ItemGet(Controller* controller) override;
  void Enable() override;
  void HitBill();
};

class BillMultiply : public CollectableType {
 public:
  void SetItemType() override { itemType = TypeItem::ItemBillMultiply; }
  void ItemGet(Controller* controller) override;
};

class CoinMultiplier : public CollectableType {
 public:
  engine::MaterialPtr coinMaterial;         // the shared material of the multiplier coins
  glm::vec4 multiplierColor{1, 0.5f, 0.2f, 1};
  static engine::Event<> OnCoinMultiplierActive;

  void SetItemType() override;
  void ItemGet(Controller* controller) override;
};

class ScoreMultiplier : public CollectableType {
 public:
  void SetItemType() override;
  void ItemGet(Controller* controller) override;
};

class Sprint : public CollectableType {
 public:
  void SetItemType() override { itemType = TypeItem::ItemSprint; }
  void ItemGet(Controller* controller) override;
};

class MagnetItem : public CollectableType {
 public:
  void SetItemType() override { itemType = TypeItem::ItemMagnet; }
  void ItemGet(Controller* controller) override;
};

class Shield : public CollectableType {
 public:
  void SetItemType() override { itemType = TypeItem::ItemShield; }
  void ItemGet(Controller* controller) override;
  void Enable() override;  // a pattern's shield shows only in the tutorial
};

// Keeps its template's kind; only the base pick-up.
class AbracadabraBooster : public CollectableType {};

class MagicBox : public CollectableType {
 public:
  void SetItemType() override { itemType = TypeItem::Magic_Box; }
  void ItemGet(Controller* controller) override;
  void Enable() override;
};

class MissionItem : public CollectableType {
 public:
  void SetItemType() override { itemType = TypeItem::Mission; }
  void ItemGet(Controller* controller) override;
  void Enable() override;
  std::string Symbol() const { return std::to_string(itemEffectValue); }
};

class Collect : public CollectableType {
 public:
  void SetItemType() override { itemType = TypeItem::Collect; }
  void ItemGet(Controller* controller) override;
  void Enable() override;
};

}  // namespace game
