// Objects that go away once the player's car is 5 past them, or when the player revives,
// starts or ends a run: destroyed (DestroyWhenPlayerPasses) or deactivated
// (DisableWhenPlayerPasses).
#pragma once

#include "engine/core/object.h"

namespace game {

class PlayerPassRemoval : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 protected:
  virtual void Remove() = 0;

 private:
  void OnRunEvent() { Remove(); }
};

class DestroyWhenPlayerPasses : public PlayerPassRemoval {
 public:
  void destroySelf();

 protected:
  void Remove() override { destroySelf(); }
};

class DisableWhenPlayerPasses : public PlayerPassRemoval {
 public:
  void disableSelf();

 protected:
  void Remove() override { disableSelf(); }
};

}  // namespace game
