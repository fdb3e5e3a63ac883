// Small components that act on pick-ups from the cars' side: the detector that starts a
// pick-up's idle animations, the coin magnet, and the coin props on police cars.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Collider;
}

namespace game {

// A trigger (on a child of the car, reaching ahead): starts the idle animations of every
// pick-up it meets, at most once per 10 s of engine time per pick-up.
class CoinRotation : public engine::Component {
 public:
  static constexpr float kRedetectSeconds = 10;
  void OnTriggerEnter(engine::Collider* other) override;
};

// A trigger child of the player's car or of a random police car, switched on by the magnet
// booster: coins it meets fly to its parent car.
class Magnet : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
};

// The coin props on a police car show the multiplier coin while a coin multiplier runs.
class PoliceCoin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> standardCoin, multiplierCoin;
  void Start() override;
  void OnDestroy() override;
  void ChangeIconModelToMultiplier();
  void ChangeIconModelToStandard();

 private:
  bool subscribedToPlay_ = false;
};

}  // namespace game
