// Collider components: box, sphere and convex mesh, each solid or a trigger, on its object's
// layer. A collider joins the physics world while it is active and enabled, and leaves it
// (without exit events) when deactivated, disabled or destroyed.
// Depends on engine/core. Bullet stays in the .cpp files (btCollisionShape is only named).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;

namespace engine {

namespace detail {
class PhysicsWorld;
struct ColliderRec;
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  // ---- state
  bool isTrigger() const { return isTrigger_; }
  // Triggers report overlaps and push nothing. Switchable at any time.
  void SetIsTrigger(bool trigger);
  // Offset of the shape in the object's local space (units, scaled with the object).
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  // ---- queries
  // The nearest active Rigidbody on this object or a parent, or null (a static collider).
  Rigidbody* attachedRigidbody() const;
  // World AABB of the shape at the transform's current pose, moved this frame or not.
  Bounds bounds() const;
  // Ray against this collider only (ignores layers and the trigger flag). False when the
  // collider is inactive or disabled, or the origin lies inside it.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit* outHit) const;

  // ---- lifecycle (registration with the physics world)
  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider() = default;
  // Size, radius or points changed: the shape is rebuilt at the next use.
  void MarkShapeDirty();
  // A new Bullet shape for this collider at the given absolute world scale (caller owns it).
  virtual btCollisionShape* CreateShape(const glm::vec3& scale) const = 0;
  // Volume in units^3 at the given scale; weights the centre of mass of a compound body.
  virtual float Volume(const glm::vec3& scale) const = 0;

 private:
  friend class detail::PhysicsWorld;
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  detail::ColliderRec* rec_ = nullptr;  // owned by the physics world; lives as long as this
};

// Box of `size` (units, default 1x1x1) around `center`.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& size);  // negative components are made positive

 protected:
  btCollisionShape* CreateShape(const glm::vec3& scale) const override;
  float Volume(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

// Sphere of `radius` (units, default 0.5) around `center`; scaled by the largest scale axis.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f));
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  btCollisionShape* CreateShape(const glm::vec3& scale) const override;
  float Volume(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

// Convex hull of a point set in local space (e.g. a mesh's vertices), or, with SetUseBox,
// the points' bounding box. With no points it is a 1 mm box and logs an error once.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::vector<glm::vec3> points);
  const std::vector<glm::vec3>& points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> points);
  bool useBox() const { return useBox_; }
  void SetUseBox(bool useBox);

 protected:
  btCollisionShape* CreateShape(const glm::vec3& scale) const override;
  float Volume(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> points_;
  bool useBox_ = false;
};

}  // namespace engine
