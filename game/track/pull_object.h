// The component on every copy of a Pull: reports when the copy should be taken back, which is
// when it lies more than 5 units behind the player car, or 2 seconds of running play after its
// own renderer stopped being seen by every camera. The pool listens and deactivates it.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class PullObject : public engine::Component {
 public:
  using BecameInvisibleEventHandler = std::function<void(PullObject*)>;

  static constexpr float kBehindCarDistance = 5;  // units behind the car (along z)
  static constexpr float kInvisibleTime = 2;      // seconds of running play out of view

  // Raised with the copy to be freed; the pool subscribes to its copies.
  engine::Event<PullObject*> OnObjectBecameInvisible;
  void RaiseBecameInvisibleEvent();

  // ---- component hooks
  void FixedUpdate() override;        // behind the car -> raise
  void OnBecameInvisible() override;  // out of view -> one-shot timer that raises
  void OnBecameVisible() override;    // back in view -> that timer is dropped
  void OnDisable() override;          // taken back -> its timers go
};

}  // namespace game
