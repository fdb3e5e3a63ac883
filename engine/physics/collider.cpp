// Collider components and the Bullet shapes they build.
// Depends on Bullet 3, engine/core, engine/physics/detail.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/log.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace {

constexpr float kMinHalfExtent = 1.0e-4f;  // units; flat or zero-size shapes are clamped to this
constexpr float kEmptyHalfExtent = 5.0e-4f;  // units; the 1 mm box of a mesh collider without points
constexpr float kHullMargin = 0.01f;       // units Bullet keeps around a hull (it grows the hull by this)

detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

btCollisionShape* MakeBox(const glm::vec3& halfExtents) {
  // The clamp works per axis: half extents (0.5, 0, 0.5) become (0.5, 0.0001, 0.5).
  return new btBoxShape(ToBt(glm::max(halfExtents, glm::vec3(kMinHalfExtent))));
}

}  // namespace

// ---- Collider -------------------------------------------------------------------------------

Collider::~Collider() { W().ForgetCollider(this); }

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // Takes effect at once, unlike a new centre or size: the collider is placed again, or its
  // dynamic body rebuilt. The flag is stored first because TriggerChanged reads it.
  W().TriggerChanged(this);
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  // Only marks the pose as dirty; the world reads the new centre at its next sync.
  W().CenterChanged(this);
}

// A registered collider is synced first, so a change of parent made this frame already counts.
Rigidbody* Collider::attachedRigidbody() const { return W().AttachedBody(this); }
Bounds Collider::bounds() const { return W().ColliderBounds(this); }

bool Collider::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                       RaycastHit* outHit) const {
  return W().ColliderRaycast(this, origin, direction, maxDistance, outHit);
}

void Collider::OnEnable() { W().AddCollider(this); }
// Removal resets the registration id, so remembered pairs no longer match. Enabling again assigns
// a new id, and overlaps then enter afresh.
void Collider::OnDisable() { W().RemoveCollider(this); }
// Only sets a flag, so several changes before the next sync cost one rebuild.
void Collider::MarkShapeDirty() { W().ShapeChanged(this); }

// ---- BoxCollider ----------------------------------------------------------------------------

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : size_(glm::abs(size)) {
  // No physics record exists yet during construction, so this just stores the centre.
  SetCenter(center);
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  MarkShapeDirty();
}

// size_ holds full edges and Bullet takes halves: size (2, 1, 4) at scale (1, 2, 1) gives (1, 1,
// 2).
btCollisionShape* BoxCollider::CreateShape(const glm::vec3& scale) const { return MakeBox(0.5f * size_ * scale); }

// Not clamped like the shape: a flat box returns 0, which BuildDynamic raises to a tiny weight.
float BoxCollider::Volume(const glm::vec3& scale) const {
  glm::vec3 s = size_ * scale;
  return s.x * s.y * s.z;
}

// ---- SphereCollider -------------------------------------------------------------------------

SphereCollider::SphereCollider(float radius, const glm::vec3& center) : radius_(std::fabs(radius)) {
  SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  MarkShapeDirty();
}

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& scale) const {
  // A sphere cannot stretch per axis, so the largest one wins: radius 0.5 at scale (1, 3, 2)
  // becomes 1.5.
  float s = std::max({scale.x, scale.y, scale.z});
  return new btSphereShape(std::max(radius_ * s, kMinHalfExtent));
}

float SphereCollider::Volume(const glm::vec3& scale) const {
  float r = radius_ * std::max({scale.x, scale.y, scale.z});
  return 4.18879f * r * r * r;  // 4/3 pi r^3
}

// ---- MeshCollider ---------------------------------------------------------------------------

MeshCollider::MeshCollider(std::vector<glm::vec3> points) : points_(std::move(points)) {}

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  MarkShapeDirty();
}

void MeshCollider::SetUseBox(bool useBox) {
  useBox_ = useBox;
  MarkShapeDirty();
}

btCollisionShape* MeshCollider::CreateShape(const glm::vec3& scale) const {
  if (points_.empty()) {
    Log::ErrorOnce("physics:mesh:" + name(), Str("physics: mesh collider on ", name(), " has no points; using a 1 mm box"));
    // The fallback ignores the scale, so it stays the same size on any object.
    return MakeBox(glm::vec3(kEmptyHalfExtent));
  }
  auto* hull = new btConvexHullShape();
  if (useBox_) {
    // The points' box as a hull of its corners, so an off-centre box keeps its place.
    glm::vec3 lo(points_[0] * scale), hi(lo);
    // Both corners start at the first scaled point, not at zero, so points far from the origin do
    // not stretch the box towards it.
    for (const glm::vec3& p : points_) {
      lo = glm::min(lo, p * scale);
      hi = glm::max(hi, p * scale);
    }
    // The bits of i choose low or high per axis: i = 5 gives (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i)
      hull->addPoint(btVector3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z), false);
  } else {
    for (const glm::vec3& p : points_) hull->addPoint(ToBt(p * scale), false);
  }
  // The points were added without updating the bounds, so these are computed once here.
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();  // keeps only the hull's vertices: cheaper support queries
  hull->setMargin(kHullMargin);
  return hull;
}

// Uses the bounding box even for a hull, which is enough for a weight: a tetrahedron with unit
// edges along the axes counts as 1, not 1/6.
float MeshCollider::Volume(const glm::vec3& scale) const {
  if (points_.empty()) return 0.0f;
  glm::vec3 lo(points_[0] * scale), hi(lo);
  for (const glm::vec3& p : points_) {
    lo = glm::min(lo, p * scale);
    hi = glm::max(hi, p * scale);
  }
  glm::vec3 s = hi - lo;
  return s.x * s.y * s.z;
}

}  // namespace engine
