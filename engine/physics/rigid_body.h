// Rigidbody component: kinematic (moved by script, pushes dynamic bodies, gets trigger
// events) or dynamic (gravity, forces, torques, read back into the transform each step).
// It owns the colliders on its object and its children that have no nearer Rigidbody.
// Depends on engine/core; Bullet stays in the .cpp files.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyRec;
}  // namespace detail

enum class ForceMode {
  Force,          // mass * units/s^2, applied over the next step
  Acceleration,   // units/s^2, ignores mass
  Impulse,        // mass * units/s, applied at once
  VelocityChange  // units/s, ignores mass
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  // ---- settings (any time, any number of times; kept while the object is inactive)
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float mass() const { return mass_; }
  void SetMass(float kilograms);  // clamped to >= 0.001
  // Linear and angular drag, 1/s (0 and 0.05 by default).
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // ---- motion
  // Units/s. A kinematic body reports how fast the script moved it over the last step.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& unitsPerSecond);  // ignored by kinematic bodies
  glm::vec3 angularVelocity() const;                  // radians/s, world axes
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  // Forces and torques act on dynamic bodies in the world only; otherwise they are dropped.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // Moves the object (a kinematic body is swept from its last step's pose to here).
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // ---- lifecycle
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class detail::PhysicsWorld;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  glm::vec3 velocity_{0.0f};         // kept while no Bullet body exists
  glm::vec3 angularVelocity_{0.0f};
  detail::BodyRec* rec_ = nullptr;   // owned by the physics world; lives as long as this
};

}  // namespace engine
