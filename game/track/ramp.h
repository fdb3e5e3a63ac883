// A piece of a ramp obstacle (entry trigger, exit trigger, inclined ground or platform) and
// the ramp geometry cars read while climbing and leaving it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Ramp : public engine::Component {
 public:
  bool ini = false;             // this trigger starts a ramp
  bool fin = false;             // this trigger ends it
  bool groundRamp = false;      // this piece is the inclined ground
  bool groundPlatform = false;  // this piece is the platform after the ramp
  engine::Ref<engine::GameObject> ramp;      // sibling flagged groundRamp
  engine::Ref<engine::GameObject> platform;  // sibling flagged groundPlatform

  void Awake() override { FindSiblings(); }
  void Start() override { FindSiblings(); }

  glm::quat GetRampRot() const;
  glm::quat GetRampInvRot() const;
  bool PlatformAfterRamp() const { return static_cast<bool>(platform); }
  glm::vec3 GetBoxCenter(const engine::BoxCollider* box = nullptr) const;
  glm::vec3 GetBoxSize(const engine::BoxCollider* box = nullptr) const;
  glm::vec3 GetBoxMax(const engine::BoxCollider* box = nullptr) const;
  glm::vec3 GetBoxMin(const engine::BoxCollider* box = nullptr) const;
  glm::vec3 GetGroundRampMax() const;
  glm::vec3 GetGroundRampMin() const;
  float GetPlatformHeight() const;
  engine::Transform* GetRamp() const { return ramp ? ramp->transform() : nullptr; }
  engine::Transform* GetPlatform() const { return platform ? platform->transform() : nullptr; }

 private:
  void FindSiblings();
  const engine::BoxCollider* OwnBox(const engine::BoxCollider* box) const;
};

// Marker on a direct child of an item: a car falls over such an item, tilted by fallRot.
class ObstacleFall : public engine::Component {
 public:
  glm::vec3 fallRot{25, 0, 0};  // degrees
};

}  // namespace game
