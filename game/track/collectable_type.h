// The pick-up family of road items: coins, bills, boosters, multipliers, magic boxes, mission
// symbols and collect items. The base gives the shared pick-up (item effect, HUD icon, sound,
// the item bonus, off the road) and the idle animations a pick-up plays once a car's detector
// has seen it: the model spins, the backdrop turns and pulses.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "game/track/item.h"

namespace game {

class CollectableType : public Item {
 public:
  // ---- template data (no code writes these)
  float duration = 0;       // seconds of the booster effect
  int itemEffectValue = 0;  // added speed, multiplier factor or symbol number, by kind
  bool itemRotate = false, itemBackRotate = false, itemBackScale = false;
  engine::Ref<engine::GameObject> model;  // spins
  engine::Ref<engine::GameObject> back;   // turns and pulses

  // ---- idle animation state
  bool rotatingItem = false, rotatingBack = false, scalingBack = false;
  glm::vec3 iniScaleBack{1.0f};
  bool scaleUp = false;
  float scaleUpTime = 0;  // engine seconds the backdrop last reached full size
  // The model's rest rotation (local). All zeros until recorded: no valid rotation, so a
  // reset before the first record leaves the model as it is.
  glm::quat iniRot{0, 0, 0, 0};

  static constexpr float kSpinDegreesPerSecond = 60;
  static constexpr float kBackPulse = 1.04f;  // per frame, not scaled by the frame time

  // ---- component hooks
  void Start() override;
  void Update() override;

  // ---- Item
  void ItemGet(Controller* controller) override;
  void Enable() override;
  void Disable() override;

  // ---- idle animations
  void SetBackScale(const glm::vec3& scale);
  void ItemRotating();
  void ItemBackRotating();
  void ItemBackScaling();
  void ItemInitRotate();
  void ItemResetRotate();
  void ItemBackInitRotate();
  void ItemBackResetRotate();
  void ItemBackInitScale();
  void ItemBackResetScale();

 protected:
  // The first-frame set-up every pick-up kind runs: Item's, the backdrop scale, the kind.
  void CollectableSetUp();
  // The base pick-up: steps 1 to 5 (effect, HUD icon, "GetItem", the item bonus, hide).
  void BasePickUp(Controller* player);
  void SetChildRenderers(bool enabled);
  // The touching car is the player's getaway car itself, not a police kind.
  static bool IsPlayer(const Controller* controller);
  // Shows the item when `shown`, else keeps it invisible on its slot.
  void EnableIf(bool shown);
};

}  // namespace game
