// Rigidbody component: settings, velocities, forces and torques on the Bullet body.
// Depends on Bullet 3, engine/core, engine/physics/detail.
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

namespace {

// Bullet treats a body of zero mass as static, so the smallest accepted mass stays above zero.
constexpr float kMinMass = 1.0e-3f;  // kilograms

detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }
btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

// The record behind rec_ belongs to the world, so nothing is deleted here; the world is told to
// let go of this component instead.
Rigidbody::~Rigidbody() { W().ForgetBody(this); }

void Rigidbody::OnEnable() { W().AddBody(this); }
void Rigidbody::OnDisable() { W().RemoveBody(this); }

// ---- settings -------------------------------------------------------------------------------

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  // Stored before the call below, because the world receives only this pointer and whatever it
  // reads from it must already be new. The other setters keep the same order.
  isKinematic_ = kinematic;
  W().BodyModeChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  W().BodySettingsChanged(this);
}

void Rigidbody::SetMass(float kilograms) {
  // Written as a negated >= so that NaN, which fails every ordered comparison, is raised to the
  // minimum too. Masses of 0 and -5 both become 0.001.
  if (!(kilograms >= kMinMass)) {
    Log::WarningOnce("physics:mass:" + name(), Str("physics: mass ", kilograms, " on ", name(), " raised to ", kMinMass));
    kilograms = kMinMass;
  }
  mass_ = kilograms;
  W().BodySettingsChanged(this);
}

void Rigidbody::SetDrag(float perSecond) {
  // With 0.0f as the first argument, NaN becomes 0 just as negative values do: std::max returns
  // its first argument when the comparison is false.
  drag_ = std::max(0.0f, perSecond);
  W().BodySettingsChanged(this);
}

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = std::max(0.0f, perSecond);
  W().BodySettingsChanged(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  W().BodySettingsChanged(this);
}

// ---- motion ---------------------------------------------------------------------------------

glm::vec3 Rigidbody::velocity() const {
  // Bullet changes the velocity of a dynamic body as it steps, so the live value is read rather
  // than velocity_.
  if (btRigidBody* body = W().DynamicBody(this)) return ToGlm(body->getLinearVelocity());
  return W().KinematicVelocity(this);
}

void Rigidbody::SetVelocity(const glm::vec3& unitsPerSecond) {
  velocity_ = unitsPerSecond;  // also kept for when a kinematic body turns dynamic
  if (btRigidBody* body = W().DynamicBody(this)) {
    body->setLinearVelocity(ToBt(unitsPerSecond));
    // Bullet does not integrate a sleeping body, so without waking it the new velocity would not
    // move it.
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* body = W().DynamicBody(this)) return ToGlm(body->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (btRigidBody* body = W().DynamicBody(this)) {
    body->setAngularVelocity(ToBt(radiansPerSecond));
    body->activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* body = W().DynamicBody(this);
  if (!body) return;
  body->activate(true);
  switch (mode) {
    case ForceMode::Force: body->applyCentralForce(ToBt(force)); break;
    // Multiplying by the mass cancels Bullet's division by it: with mass 2, an acceleration of 3
    // becomes a force of 6, which again speeds the body up by 3 units/s^2.
    case ForceMode::Acceleration: body->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
      // Unlike the force and impulse calls, setLinearVelocity does not apply the linear factor, so
      // it is multiplied in here to keep locked axes still.
      body->setLinearVelocity(body->getLinearVelocity() + ToBt(force) * body->getLinearFactor());
      break;
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* body = W().DynamicBody(this);
  if (!body) return;
  body->activate(true);
  switch (mode) {
    case ForceMode::Force: body->applyTorque(ToBt(torque)); break;
    case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::Acceleration:  // inertia-free: the spin changes by a * dt over the step
      // Bullet's torque calls go through the inertia tensor, so the spin is written directly. With
      // a step of 0.02 s, 10 radians/s^2 adds 0.2 radians/s per call.
      body->setAngularVelocity(body->getAngularVelocity() +
                               ToBt(torque) * Time::fixedDeltaTime * body->getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque) * body->getAngularFactor());
      break;
  }
}

// Only the transform is written; no Bullet call is made here.
void Rigidbody::MovePosition(const glm::vec3& position) { transform()->SetPosition(position); }
void Rigidbody::MoveRotation(const glm::quat& rotation) { transform()->SetRotation(rotation); }

}  // namespace engine
