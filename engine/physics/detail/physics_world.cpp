// The Bullet world behind engine/physics: placement of colliders and bodies, the per-step
// push / step / read-back, contact pairs and their events, and world queries.
// Depends on Bullet 3 (single precision), engine/core.
#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine::detail {

namespace {

// ---- tuning --------------------------------------------------------------------------------
constexpr float kTouchDistance = 0.01f;    // units: shapes closer than this touch (triggers too); Bullet
                                           // keeps points up to 0.02 apart, so flush contacts stay put
constexpr float kSweepShare = 0.5f;        // sweep a kinematic collider that moves more than this share
                                           // of its own depth (along the motion) in one step
constexpr float kTeleportDistance = 5.0f;  // units per step; a longer move is a teleport: no sweep,
                                           // and no push velocity given to what it lands on
constexpr float kMaxRayDistance = 1.0e5f;  // units; longer rays are cut to this
constexpr float kPoseEpsilon = 1.0e-5f;    // units / quaternion components

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool LayerIn(int mask, int layer) { return ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0; }

Proxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }
Proxy* ProxyOf(const btBroadphaseProxy* p) {
  return p ? ProxyOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

// The collider behind a Bullet object; `child` picks the child of a compound body.
ColliderRec* RecOf(const btCollisionObject* o, int child) {
  Proxy* p = ProxyOf(o);
  if (!p) return nullptr;
  if (p->collider) return p->collider;
  if (p->body && child >= 0 && child < static_cast<int>(p->body->children.size())) return p->body->children[child];
  return nullptr;
}

// World pose of a registered collider's shape as Bullet holds it.
btTransform BulletPose(const ColliderRec* r) {
  if (r->childIndex >= 0 && r->body && r->body->body)
    return r->body->body->getWorldTransform() * r->body->compound->getChildTransform(r->childIndex);
  return ToBt(r->position, r->rotation);
}

uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

}  // namespace

// ---- Bullet callbacks -----------------------------------------------------------------------

namespace {

// Broadphase pairs: only those that can give events or contacts (see Classify).
struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    Proxy* a = ProxyOf(p0);
    Proxy* b = ProxyOf(p1);
    return a && b && world->ShouldPair(a, b);
  }
};

// Bullet's box-box detector (dBoxBox2) starts with this separating-axis test and reports
// contact points only for boxes it finds overlapping; a trigger needs nothing more. Same axes,
// sums and tolerances, in the same order, so the answer is the detector's.
bool BoxesOverlap(const btBoxShape* box1, const btTransform& t1, const btBoxShape* box2, const btTransform& t2) {
  // R[r + 4 * c]: row c of the basis, as the detector lays it out.
  btScalar R1[12], R2[12];
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 3; ++k) {
      R1[k + 4 * j] = t1.getBasis()[j][k];
      R2[k + 4 * j] = t2.getBasis()[j][k];
    }
  }
  auto dot44 = [](const btScalar* a, const btScalar* b) { return a[0] * b[0] + a[4] * b[4] + a[8] * b[8]; };
  auto dot41 = [](const btScalar* a, const btVector3& b) { return a[0] * b[0] + a[4] * b[1] + a[8] * b[2]; };
  const btVector3 side1 = 2.f * box1->getHalfExtentsWithMargin(), side2 = 2.f * box2->getHalfExtentsWithMargin();
  const btVector3 p = t2.getOrigin() - t1.getOrigin();
  const btScalar pp[3] = {dot41(R1 + 0, p), dot41(R1 + 1, p), dot41(R1 + 2, p)};
  const btScalar A[3] = {side1[0] * btScalar(0.5), side1[1] * btScalar(0.5), side1[2] * btScalar(0.5)};
  const btScalar B[3] = {side2[0] * btScalar(0.5), side2[1] * btScalar(0.5), side2[2] * btScalar(0.5)};
  const btScalar R11 = dot44(R1 + 0, R2 + 0), R12 = dot44(R1 + 0, R2 + 1), R13 = dot44(R1 + 0, R2 + 2);
  const btScalar R21 = dot44(R1 + 1, R2 + 0), R22 = dot44(R1 + 1, R2 + 1), R23 = dot44(R1 + 1, R2 + 2);
  const btScalar R31 = dot44(R1 + 2, R2 + 0), R32 = dot44(R1 + 2, R2 + 1), R33 = dot44(R1 + 2, R2 + 2);
  btScalar Q11 = btFabs(R11), Q12 = btFabs(R12), Q13 = btFabs(R13);
  btScalar Q21 = btFabs(R21), Q22 = btFabs(R22), Q23 = btFabs(R23);
  btScalar Q31 = btFabs(R31), Q32 = btFabs(R32), Q33 = btFabs(R33);
  // The face axes of both boxes.
  if (btFabs(pp[0]) - (A[0] + B[0] * Q11 + B[1] * Q12 + B[2] * Q13) > 0) return false;
  if (btFabs(pp[1]) - (A[1] + B[0] * Q21 + B[1] * Q22 + B[2] * Q23) > 0) return false;
  if (btFabs(pp[2]) - (A[2] + B[0] * Q31 + B[1] * Q32 + B[2] * Q33) > 0) return false;
  if (btFabs(dot41(R2 + 0, p)) - (A[0] * Q11 + A[1] * Q21 + A[2] * Q31 + B[0]) > 0) return false;
  if (btFabs(dot41(R2 + 1, p)) - (A[0] * Q12 + A[1] * Q22 + A[2] * Q32 + B[1]) > 0) return false;
  if (btFabs(dot41(R2 + 2, p)) - (A[0] * Q13 + A[1] * Q23 + A[2] * Q33 + B[2]) > 0) return false;
  // The nine edge-edge axes, with the detector's slack against parallel edges.
  const btScalar fudge = btScalar(1.0e-5f);
  Q11 += fudge, Q12 += fudge, Q13 += fudge, Q21 += fudge, Q22 += fudge, Q23 += fudge;
  Q31 += fudge, Q32 += fudge, Q33 += fudge;
  const btScalar edge[9][2] = {
      {pp[2] * R21 - pp[1] * R31, A[1] * Q31 + A[2] * Q21 + B[1] * Q13 + B[2] * Q12},
      {pp[2] * R22 - pp[1] * R32, A[1] * Q32 + A[2] * Q22 + B[0] * Q13 + B[2] * Q11},
      {pp[2] * R23 - pp[1] * R33, A[1] * Q33 + A[2] * Q23 + B[0] * Q12 + B[1] * Q11},
      {pp[0] * R31 - pp[2] * R11, A[0] * Q31 + A[2] * Q11 + B[1] * Q23 + B[2] * Q22},
      {pp[0] * R32 - pp[2] * R12, A[0] * Q32 + A[2] * Q12 + B[0] * Q23 + B[2] * Q21},
      {pp[0] * R33 - pp[2] * R13, A[0] * Q33 + A[2] * Q13 + B[0] * Q22 + B[1] * Q21},
      {pp[1] * R11 - pp[0] * R21, A[0] * Q21 + A[1] * Q11 + B[1] * Q33 + B[2] * Q32},
      {pp[1] * R12 - pp[0] * R22, A[0] * Q22 + A[1] * Q12 + B[0] * Q33 + B[2] * Q31},
      {pp[1] * R13 - pp[0] * R23, A[0] * Q23 + A[1] * Q13 + B[0] * Q32 + B[1] * Q31},
  };
  for (const auto& e : edge)
    if (btFabs(e[0]) - e[1] > SIMD_EPSILON) return false;
  return true;
}

// Bullet meets a sphere and a box with its general convex test (GJK, and EPA when they
// overlap), which sees the box as its inner box grown by its margin, edges rounded, and the
// sphere as its centre grown by its radius; a trigger needs only whether they come closer
// than the touch distance.
bool SphereTouchesBox(const btSphereShape* sphere, const btTransform& ts, const btBoxShape* box, const btTransform& tb) {
  const btVector3 c = tb.invXform(ts.getOrigin());
  const btVector3& inner = box->getHalfExtentsWithoutMargin();
  const btVector3 out(btMax(btFabs(c.x()) - inner.x(), btScalar(0)), btMax(btFabs(c.y()) - inner.y(), btScalar(0)),
                      btMax(btFabs(c.z()) - inner.z(), btScalar(0)));
  return out.length() - sphere->getRadius() - box->getMargin() < kTouchDistance;
}

bool TriggerShapesOverlap(const btCollisionObject* o0, const btCollisionObject* o1) {
  const btCollisionShape* s0 = o0->getCollisionShape();
  const btCollisionShape* s1 = o1->getCollisionShape();
  if (s0->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return SphereTouchesBox(static_cast<const btSphereShape*>(s0), o0->getWorldTransform(),
                            static_cast<const btBoxShape*>(s1), o1->getWorldTransform());
  if (s1->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    return SphereTouchesBox(static_cast<const btSphereShape*>(s1), o1->getWorldTransform(),
                            static_cast<const btBoxShape*>(s0), o0->getWorldTransform());
  return BoxesOverlap(static_cast<const btBoxShape*>(s0), o0->getWorldTransform(), static_cast<const btBoxShape*>(s1),
                      o1->getWorldTransform());
}

// A compound body may hold children on different layers: drop contact points between
// children whose layers ignore each other, before the solver sees them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (PhysicsWorld::Get().TakeTriggerBoxPair(pair, dispatcher)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (!pair.m_algorithm) return;
  Proxy* a = ProxyOf(pair.m_pProxy0);
  Proxy* b = ProxyOf(pair.m_pProxy1);
  if (!a || !b || (!a->body && !b->body)) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  const PhysicsWorld& world = PhysicsWorld::Get();
  for (int m = 0; m < manifolds.size(); ++m) {
    btPersistentManifold* manifold = manifolds[m];
    for (int i = manifold->getNumContacts() - 1; i >= 0; --i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      ColliderRec* ra = RecOf(manifold->getBody0(), pt.m_index0);
      ColliderRec* rb = RecOf(manifold->getBody1(), pt.m_index1);
      if (!ra || !rb || world.Classify(ra, rb) == PairKind::None) manifold->removeContactPoint(i);
    }
  }
}

// Which colliders a query accepts.
struct QueryFilter {
  int mask = kAllLayers;
  bool triggers = false;
  bool Accept(const ColliderRec* r) const { return r && LayerIn(mask, r->layer) && (triggers || !r->trigger); }
  bool AcceptProxy(const btBroadphaseProxy* p) const {
    Proxy* px = ProxyOf(p);
    if (!px) return false;
    if (px->collider) return Accept(px->collider);
    for (const ColliderRec* c : px->body->children)
      if (Accept(c)) return true;
    return false;
  }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  bool all = false;
  // Nearest hit, or with `all` the nearest hit per collider.
  struct Hit {
    ColliderRec* rec;
    float fraction;
    btVector3 normal;
  };
  std::vector<Hit>& hits;  // empty on entry
  explicit RayCallback(std::vector<Hit>& out) : hits(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.AcceptProxy(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* r = RecOf(result.m_collisionObject, child);
    // No test for an origin inside the collider: Bullet's default (subsimplex) ray cast
    // reports nothing for a ray that starts inside a convex shape, which is what we want.
    if (!filter.Accept(r)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (all) {
      auto it = std::find_if(hits.begin(), hits.end(), [r](const Hit& h) { return h.rec == r; });
      if (it == hits.end())
        hits.push_back({r, result.m_hitFraction, n});
      else if (result.m_hitFraction < it->fraction)
        *it = {r, result.m_hitFraction, n};
      return m_closestHitFraction;  // stays 1 so every object along the ray is tested
    }
    if (result.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      hits.assign(1, {r, result.m_hitFraction, n});
    }
    return m_closestHitFraction;
  }
};

struct ContactCallback : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* query = nullptr;
  std::vector<Collider*> found;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.AcceptProxy(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    bool queryIsFirst = w0->getCollisionObject() == query;
    const btCollisionObject* other = queryIsFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderRec* r = RecOf(other, queryIsFirst ? index1 : index0);
    if (cp.getDistance() <= 0.0f && filter.Accept(r) &&
        std::find(found.begin(), found.end(), r->owner) == found.end())
      found.push_back(r->owner);
    return 0.0f;
  }
};

// Every trigger pair a kinematic collider passes through between two poses.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld* world = nullptr;
  ColliderRec* mover = nullptr;
  std::vector<std::pair<ColliderRec*, ColliderRec*>>* out = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Proxy* p = ProxyOf(proxy);
    return p && p != &mover->proxy && world->ShouldPair(&mover->proxy, p);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* other = RecOf(result.m_hitCollisionObject, child);
    if (other && world->Classify(mover, other) == PairKind::Trigger) out->emplace_back(mover, other);
    return m_closestHitFraction;  // stays 1: we want everything along the path
  }
};

enum class EventType : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  struct Pair {
    uint64_t key;
    PairKind kind;
    ColliderRec* ra;  // valid during the gather only
    ColliderRec* rb;
    Ref<Collider> a;
    Ref<Collider> b;
    bool operator<(const Pair& o) const { return key != o.key ? key < o.key : kind < o.kind; }
    bool Same(const Pair& o) const { return key == o.key && kind == o.kind; }
  };
  std::vector<Pair> previous;  // overlapping pairs of the last step, sorted
  std::vector<Pair> current;
  std::vector<std::pair<ColliderRec*, ColliderRec*>> swept;  // this step's sweep hits
  std::vector<std::pair<ColliderRec*, ColliderRec*>> boxOverlaps;  // this step's overlapping trigger boxes

  struct Event {
    EventType type;
    Ref<Collider> a;
    Ref<Collider> b;
  };
  std::vector<Event> events;
  std::vector<Event> delivering;  // the snapshot Deliver walks, kept for its capacity
  std::vector<RayCallback::Hit> rayHits;  // the ray queries', kept for their capacity
};

// ---- construction ---------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: colliders of objects that outlive main() still unregister safely.
  static PhysicsWorld* world = new PhysicsWorld();
  return *world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->filter.world = this;
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->dispatcher.setNearCallback(NearCallback);
  // Static colliders are re-boxed when a script moves them, not every step.
  impl_->world.setForceUpdateAllAabbs(false);
  ResetSettings();
}

void PhysicsWorld::ResetSettings() {
  for (auto& row : ignoreMask) row = 0;
  for (auto& name : layerNames) name.clear();
  layerNames[0] = "Default";
  gravity = glm::vec3(0.0f, -9.81f, 0.0f);
  queriesHitTriggers = false;
  ApplyGravity();
  MatrixChanged();
  impl_->previous.clear();
  impl_->current.clear();
}

void PhysicsWorld::ApplyGravity() {
  // Bodies with gravity off carry BT_DISABLE_WORLD_GRAVITY and are left alone.
  impl_->world.setGravity(ToBt(gravity));
}

int PhysicsWorld::WorldObjectCount() const { return impl_->world.getNumCollisionObjects(); }

// ---- pair rules -----------------------------------------------------------------------------

PairKind PhysicsWorld::Classify(const ColliderRec* a, const ColliderRec* b) const {
  if (!a->body && !b->body) return PairKind::None;
  if (a->body == b->body) return PairKind::None;
  if ((ignoreMask[a->layer] >> b->layer) & 1u) return PairKind::None;
  if (a->trigger || b->trigger) return PairKind::Trigger;
  bool dynamic = (a->body && a->body->dynamic) || (b->body && b->body->dynamic);
  return dynamic ? PairKind::Collision : PairKind::None;
}

bool PhysicsWorld::ShouldPair(const Proxy* a, const Proxy* b) const {
  if (a->collider && b->collider) return Classify(a->collider, b->collider) != PairKind::None;
  if (a->body && a->body == b->body) return false;
  auto each = [](const Proxy* p, auto&& fn) {
    if (p->collider) return fn(p->collider);
    for (const ColliderRec* c : p->body->children)
      if (fn(c)) return true;
    return false;
  };
  return each(a, [&](const ColliderRec* ra) {
    return each(b, [&](const ColliderRec* rb) { return Classify(ra, rb) != PairKind::None; });
  });
}

// ---- records --------------------------------------------------------------------------------

ColliderRec* PhysicsWorld::Rec(const Collider* c) {
  auto* mut = const_cast<Collider*>(c);
  if (!mut->rec_) {
    mut->rec_ = new ColliderRec();
    mut->rec_->owner = mut;
    mut->rec_->proxy.collider = mut->rec_;
  }
  return mut->rec_;
}

BodyRec* PhysicsWorld::Rec(const Rigidbody* rb) {
  auto* mut = const_cast<Rigidbody*>(rb);
  if (!mut->rec_) {
    mut->rec_ = new BodyRec();
    mut->rec_->owner = mut;
    mut->rec_->proxy.body = mut->rec_;
  }
  return mut->rec_;
}

BodyRec* PhysicsWorld::FindBody(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = engine::detail::CachedCast<Rigidbody>(comp.get()); rb && rb->rec_ && rb->rec_->registered)
        return rb->rec_;
  return nullptr;
}

// Reads the shape's world pose and scale from the transform (this clears the transform's
// dirty flag, so a later move of it or a parent bumps its version again).
void PhysicsWorld::RefreshPose(ColliderRec* r) {
  Transform* t = r->owner->transform();
  r->version = t->version();
  r->position = t->TransformPoint(r->owner->center_);
  r->rotation = t->rotation();
  r->scale = glm::abs(t->lossyScale());
  r->poseDirty = false;
}

// Rebuilds the shape when its size or scale changed. The caller makes sure nothing in
// Bullet still uses the old one.
void PhysicsWorld::EnsureShape(ColliderRec* r) {
  if (!ShapeStale(r)) return;
  delete r->shape;
  r->shape = r->owner->CreateShape(r->scale);
  ++r->shapeBuild;
  r->shapeScale = r->scale;
  r->shapeDirty = false;
}

bool PhysicsWorld::ShapeStale(const ColliderRec* r) const {
  if (r->shapeDirty || !r->shape) return true;
  glm::vec3 diff = glm::abs(r->scale - r->shapeScale);
  float tolerance = kPoseEpsilon * std::max(1.0f, glm::length(r->scale));
  return diff.x > tolerance || diff.y > tolerance || diff.z > tolerance;
}

// ---- placement ------------------------------------------------------------------------------

// The collider as its own Bullet object: static without a body, kinematic with one.
void PhysicsWorld::PlaceOwn(ColliderRec* r) {
  RefreshPose(r);
  EnsureShape(r);
  if (!r->object) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r->shape);
    r->object = new btRigidBody(info);
    r->object->setUserPointer(&r->proxy);
  }
  btRigidBody* o = r->object;
  o->setCollisionShape(r->shape);
  bool kinematic = r->body != nullptr;
  int flags = o->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (r->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  btTransform pose = ToBt(r->position, r->rotation);
  o->setWorldTransform(pose);
  o->setInterpolationWorldTransform(pose);
  o->setLinearVelocity(btVector3(0, 0, 0));
  o->setAngularVelocity(btVector3(0, 0, 0));
  o->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  o->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  o->forceActivationState(ACTIVE_TAG);
  impl_->world.addRigidBody(o);  // sets static objects asleep, which is what we want
  if (kinematic) o->forceActivationState(DISABLE_DEACTIVATION);
  impl_->world.updateSingleAabb(o);
  r->inWorld = true;
  r->stepPosition = r->position;
  r->stepRotation = r->rotation;
  r->movedSinceStep = true;
  r->teleported = true;
}

void PhysicsWorld::UnplaceOwn(ColliderRec* r) {
  if (!r->inWorld) return;
  impl_->world.removeRigidBody(r->object);
  r->inWorld = false;
}

void PhysicsWorld::Attach(ColliderRec* r, BodyRec* body, bool rebuild) {
  r->body = body;
  if (body) body->colliders.push_back(r);
  if (body && body->dynamic && !r->trigger) {
    if (rebuild) RebuildBody(body);
  } else {
    PlaceOwn(r);
  }
}

void PhysicsWorld::Detach(ColliderRec* r) {
  BodyRec* b = r->body;
  bool wasChild = r->childIndex >= 0;
  if (!wasChild) UnplaceOwn(r);
  if (b) {
    std::erase(b->colliders, r);
    r->body = nullptr;
    if (wasChild) RebuildBody(b);
  }
  r->childIndex = -1;
}

void PhysicsWorld::SaveVelocity(BodyRec* b) {
  if (!b->body) return;
  b->owner->velocity_ = ToGlm(b->body->getLinearVelocity());
  b->owner->angularVelocity_ = ToGlm(b->body->getAngularVelocity());
}

void PhysicsWorld::DestroyDynamic(BodyRec* b) {
  if (b->body) {
    impl_->world.removeRigidBody(b->body);
    delete b->body;
    b->body = nullptr;
  }
  delete b->compound;
  b->compound = nullptr;
  for (ColliderRec* r : b->children) r->childIndex = -1;
  b->children.clear();
}

// Places every collider of the body again for its current mode.
void PhysicsWorld::RebuildBody(BodyRec* b) {
  SaveVelocity(b);
  DestroyDynamic(b);
  for (ColliderRec* r : b->colliders) UnplaceOwn(r);
  bool dynamic = !b->owner->isKinematic_;
  if (b->dynamic && !dynamic) {  // turning kinematic stops it
    b->owner->velocity_ = glm::vec3(0.0f);
    b->owner->angularVelocity_ = glm::vec3(0.0f);
  }
  b->dynamic = dynamic;
  b->hasLastStep = false;
  if (dynamic) {
    BuildDynamic(b);
  } else {
    for (ColliderRec* r : b->colliders) PlaceOwn(r);
  }
}

void PhysicsWorld::BuildDynamic(BodyRec* b) {
  Rigidbody* rb = b->owner;
  Transform* t = rb->transform();
  glm::vec3 objPos = t->position();
  glm::quat objRot = t->rotation();
  glm::quat toLocal = glm::conjugate(objRot);
  b->version = t->version();

  for (ColliderRec* r : b->colliders)
    if (!r->trigger) b->children.push_back(r);
  // Centre of mass: the volume-weighted centre of the solid colliders.
  glm::vec3 com(0.0f);
  float total = 0.0f;
  for (ColliderRec* r : b->children) {
    RefreshPose(r);
    EnsureShape(r);
    float volume = std::max(r->owner->Volume(r->scale), 1e-9f);
    com += volume * (toLocal * (r->position - objPos));
    total += volume;
  }
  b->centerOfMass = total > 0.0f ? com / total : glm::vec3(0.0f);

  b->compound = new btCompoundShape(true, static_cast<int>(b->children.size()));
  for (size_t i = 0; i < b->children.size(); ++i) {
    ColliderRec* r = b->children[i];
    glm::vec3 lp = toLocal * (r->position - objPos) - b->centerOfMass;
    b->compound->addChildShape(ToBt(lp, toLocal * r->rotation), r->shape);
    r->childIndex = static_cast<int>(i);
  }
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, b->compound, btVector3(0, 0, 0));
  b->body = new btRigidBody(info);
  b->body->setUserPointer(&b->proxy);
  btTransform pose = ToBt(objPos + objRot * b->centerOfMass, objRot);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->body->setLinearVelocity(ToBt(rb->velocity_));
  b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
  ApplySettings(b);
  impl_->world.addRigidBody(b->body);
  // Sleeping bodies would not notice a floor removed under them; we have few of them.
  b->body->forceActivationState(DISABLE_DEACTIVATION);
  ApplySettings(b);  // addRigidBody resets gravity for bodies that use it

  for (ColliderRec* r : b->colliders)
    if (r->trigger) PlaceOwn(r);
}

void PhysicsWorld::ApplySettings(BodyRec* b) {
  btRigidBody* body = b->body;
  if (!body) return;
  const Rigidbody* rb = b->owner;
  btVector3 inertia(0, 0, 0);
  if (b->compound->getNumChildShapes() > 0) b->compound->calculateLocalInertia(rb->mass_, inertia);
  body->setMassProps(rb->mass_, inertia);
  body->updateInertiaTensor();
  if (rb->useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity));
  } else {
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  // Drag d per second maps to Bullet's damping as the same decay: v' = v * exp(-d t).
  body->setDamping(1.0f - std::exp(-rb->drag_), 1.0f - std::exp(-rb->angularDrag_));
  body->setAngularFactor(rb->freezeRotation_ ? 0.0f : 1.0f);
  if (b->compound->getNumChildShapes() > 0) {
    btVector3 lo, hi;
    b->compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 size = hi - lo;
    float half = 0.5f * std::min({size.x(), size.y(), size.z()});
    body->setCcdMotionThreshold(half);
    body->setCcdSweptSphereRadius(0.9f * half);
  }
  body->activate(true);
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  ColliderRec* r = Rec(c);
  if (r->registered) return;
  r->registered = true;
  r->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  r->activeSlot = static_cast<int>(active_.size());
  active_.push_back(r);
  r->layer = c->gameObject()->layer();
  r->trigger = c->isTrigger_;
  Attach(r, FindBody(c), true);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderRec* r = c->rec_;
  if (!r || !r->registered) return;
  Detach(r);
  int slot = r->activeSlot;
  active_[slot] = active_.back();
  active_[slot]->activeSlot = slot;
  active_.pop_back();
  r->activeSlot = -1;
  r->registered = false;
  r->id = 0;  // pairs that remember the old id see it gone: no exit event
}

void PhysicsWorld::ForgetCollider(Collider* c) {
  ColliderRec* r = c->rec_;
  if (!r) return;
  if (r->registered) {
    // Only reached when an object dies without being disabled (process exit): drop the
    // collider without touching transforms, which may already be gone.
    UnplaceOwn(r);
    if (BodyRec* b = r->body) {
      std::erase(b->colliders, r);
      if (r->childIndex >= 0) {
        int i = r->childIndex;
        b->compound->removeChildShapeByIndex(i);  // moves the last child into slot i
        b->children[i] = b->children.back();
        b->children.pop_back();
        if (i < static_cast<int>(b->children.size())) b->children[i]->childIndex = i;
      }
    }
    int slot = r->activeSlot;
    active_[slot] = active_.back();
    active_[slot]->activeSlot = slot;
    active_.pop_back();
  }
  delete r->object;
  delete r->shape;
  delete r;
  c->rec_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  BodyRec* b = Rec(rb);
  if (b->registered) return;
  b->registered = true;
  ++bodyRegistrations_;
  b->dynamic = !rb->isKinematic_;
  b->hasLastStep = false;
  bodies_.push_back(b);
  // Take over the colliders below that now have this as their nearest body.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
    ColliderRec* r = c->rec_;
    if (!r || !r->registered) continue;
    BodyRec* nearest = FindBody(c);
    if (nearest == r->body) continue;
    Detach(r);
    Attach(r, nearest, nearest != b);
  }
  RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  BodyRec* b = rb->rec_;
  if (!b || !b->registered) return;
  // A body that comes back (a pooled object reused) starts at rest.
  rb->velocity_ = glm::vec3(0.0f);
  rb->angularVelocity_ = glm::vec3(0.0f);
  b->registered = false;
  ++bodyRegistrations_;
  std::erase(bodies_, b);
  DestroyDynamic(b);
  std::vector<ColliderRec*> orphans = std::move(b->colliders);
  b->colliders.clear();
  for (ColliderRec* r : orphans) {
    UnplaceOwn(r);
    r->body = nullptr;
  }
  for (ColliderRec* r : orphans) Attach(r, FindBody(r->owner), true);
}

void PhysicsWorld::ForgetBody(Rigidbody* rb) {
  BodyRec* b = rb->rec_;
  if (!b) return;
  if (b->registered) {
    // Process exit only (see ForgetCollider): release without re-homing the colliders.
    b->registered = false;
    ++bodyRegistrations_;
    std::erase(bodies_, b);
    DestroyDynamic(b);
    for (ColliderRec* r : b->colliders) {
      UnplaceOwn(r);
      r->body = nullptr;
    }
  }
  delete b;
  rb->rec_ = nullptr;
}

// ---- changes from components ----------------------------------------------------------------

void PhysicsWorld::TriggerChanged(Collider* c) {
  ColliderRec* r = c->rec_;
  if (!r || !r->registered || r->trigger == c->isTrigger_) return;
  r->trigger = c->isTrigger_;
  if (r->body && r->body->dynamic) {
    RebuildBody(r->body);  // moves between the compound and an own object
  } else {
    UnplaceOwn(r);
    PlaceOwn(r);
  }
}

void PhysicsWorld::ShapeChanged(Collider* c) {
  if (c->rec_) c->rec_->shapeDirty = true;
}

void PhysicsWorld::CenterChanged(Collider* c) {
  if (c->rec_) c->rec_->poseDirty = true;
}

void PhysicsWorld::BodyModeChanged(Rigidbody* rb) {
  if (rb->rec_ && rb->rec_->registered && rb->rec_->dynamic == rb->isKinematic_) RebuildBody(rb->rec_);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
  if (rb->rec_ && rb->rec_->body) ApplySettings(rb->rec_);
}

btRigidBody* PhysicsWorld::DynamicBody(const Rigidbody* rb) const {
  return rb->rec_ && rb->rec_->registered ? rb->rec_->body : nullptr;
}

glm::vec3 PhysicsWorld::KinematicVelocity(const Rigidbody* rb) const {
  return rb->rec_ && rb->rec_->registered && !rb->rec_->dynamic ? rb->rec_->kinematicVelocity : rb->velocity_;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider* c) {
  ColliderRec* r = c->rec_;
  if (!r || !r->registered) return c->GetComponentInParent<Rigidbody>();
  SyncCollider(r);  // it may have been moved under another body this frame
  return r->body ? r->body->owner : nullptr;
}

// ---- sync -----------------------------------------------------------------------------------

void PhysicsWorld::Refresh(ColliderRec* r) {
  btCollisionObject* o = nullptr;
  if (r->childIndex >= 0)
    o = r->body->body;
  else if (r->inWorld)
    o = r->object;
  if (!o) return;
  // New proxy, so the pair filter runs again for everything it overlaps.
  impl_->world.refreshBroadphaseProxy(o);
  impl_->world.updateSingleAabb(o);
}

void PhysicsWorld::SyncCollider(ColliderRec* r) {
  GameObject* go = r->owner->gameObject();
  if (go->layer() != r->layer) {
    r->layer = go->layer();
    Refresh(r);
  }
  Transform* t = go->transform();
  if (t->version() == r->version && !r->poseDirty && !r->shapeDirty) return;
  RefreshPose(r);
  if (!Finite(r->position)) {
    Log::ErrorOnce("physics:nan:" + go->name(), Str("physics: ", go->name(), " has a non-finite position; not moved"));
    return;
  }
  if (r->nearestHierarchy != detail::hierarchyVersion || r->nearestBodies != bodyRegistrations_) {
    r->nearestBody = FindBody(r->owner);
    r->nearestHierarchy = detail::hierarchyVersion;
    r->nearestBodies = bodyRegistrations_;
  }
  BodyRec* nearest = r->nearestBody;
  if (nearest != r->body) {  // re-parented under another body, or out from under one
    Detach(r);
    Attach(r, nearest, true);
    return;
  }
  if (ShapeStale(r)) {
    if (r->childIndex >= 0) {
      RebuildBody(r->body);
    } else {
      UnplaceOwn(r);
      PlaceOwn(r);
    }
    return;
  }
  if (r->childIndex >= 0) {
    r->body->childPosesDirty = true;
    return;
  }
  if (!r->inWorld) return;
  btTransform pose = ToBt(r->position, r->rotation);
  r->object->setWorldTransform(pose);
  if (glm::length(r->position - r->stepPosition) > kTeleportDistance) {
    // No velocity for a jump across the map, and no sweep through everything between.
    r->object->setInterpolationWorldTransform(pose);
    r->teleported = true;
  }
  impl_->world.updateSingleAabb(r->object);
  r->movedSinceStep = true;
}

void PhysicsWorld::SyncBody(BodyRec* b) {
  Transform* t = b->owner->transform();
  if (t->version() != b->version) {  // a script moved the dynamic body
    glm::vec3 p = t->position();
    glm::quat q = t->rotation();
    b->version = t->version();
    if (Finite(p)) {
      btTransform pose = ToBt(p + q * b->centerOfMass, q);
      b->body->setWorldTransform(pose);
      b->body->setInterpolationWorldTransform(pose);
      b->body->activate(true);
      impl_->world.updateSingleAabb(b->body);
    }
    b->childPosesDirty = true;
  }
  if (!b->childPosesDirty) return;
  b->childPosesDirty = false;
  glm::vec3 objPos = t->position();
  glm::quat toLocal = glm::conjugate(t->rotation());
  bool changed = false;
  for (size_t i = 0; i < b->children.size(); ++i) {
    ColliderRec* r = b->children[i];
    btTransform local = ToBt(toLocal * (r->position - objPos) - b->centerOfMass, toLocal * r->rotation);
    const btTransform& old = b->compound->getChildTransform(static_cast<int>(i));
    if ((local.getOrigin() - old.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon ||
        !(local.getRotation() == old.getRotation())) {
      b->compound->updateChildTransform(static_cast<int>(i), local, false);
      changed = true;
    }
  }
  if (changed) {
    b->compound->recalculateLocalAabb();
    impl_->world.updateSingleAabb(b->body);
  }
}

void PhysicsWorld::Sync() {
  if (refreshAll_) {
    refreshAll_ = false;
    for (ColliderRec* r : active_)
      if (r->inWorld) Refresh(r);
    for (BodyRec* b : bodies_)
      if (b->body) {
        impl_->world.refreshBroadphaseProxy(b->body);
        impl_->world.updateSingleAabb(b->body);
      }
  }
  for (size_t i = 0; i < active_.size(); ++i) SyncCollider(active_[i]);
  for (BodyRec* b : bodies_)
    if (b->body) SyncBody(b);
}

// ---- step -----------------------------------------------------------------------------------

void PhysicsWorld::SweepMovers() {
  impl_->swept.clear();
  SweepCallback cb;
  cb.world = this;
  cb.out = &impl_->swept;
  for (ColliderRec* r : active_) {
    if (!r->movedSinceStep) continue;
    r->movedSinceStep = false;
    bool sweepable = r->inWorld && !r->teleported && r->body && !r->body->dynamic && r->shape->isConvex();
    r->teleported = false;
    glm::vec3 from = r->stepPosition;
    glm::quat fromRot = r->stepRotation;
    r->stepPosition = r->position;
    r->stepRotation = r->rotation;
    if (!sweepable) continue;
    glm::vec3 motion = r->position - from;
    float distance = glm::length(motion);
    if (distance < kPoseEpsilon) continue;
    // Depth of the collider along the motion; a step shorter than half of it cannot skip
    // over anything the regular overlap test would miss.
    btVector3 lo, hi;
    r->shape->getAabb(ToBt(r->position, r->rotation), lo, hi);
    glm::vec3 size = ToGlm(hi - lo);
    glm::vec3 dir = glm::abs(motion / distance);
    if (distance <= kSweepShare * glm::dot(dir, size)) continue;
    cb.mover = r;
    cb.m_closestHitFraction = 1.0f;
    impl_->world.convexSweepTest(static_cast<const btConvexShape*>(r->shape), ToBt(from, fromRot),
                                 ToBt(r->position, r->rotation), cb);
  }
}

void PhysicsWorld::ReadBack() {
  for (BodyRec* b : bodies_) {
    if (!b->body) continue;
    const btTransform& pose = b->body->getWorldTransform();
    glm::quat q = ToGlm(pose.getRotation());
    glm::vec3 p = ToGlm(pose.getOrigin()) - q * b->centerOfMass;
    Transform* t = b->owner->transform();
    t->SetPositionAndRotation(p, q);
    (void)t->localToWorldMatrix();
    b->version = t->version();
    // The compound's colliders moved with it: note their poses so they are not pushed back.
    for (size_t i = 0; i < b->children.size(); ++i) {
      ColliderRec* r = b->children[i];
      Transform* ct = r->owner->transform();
      (void)ct->localToWorldMatrix();
      r->version = ct->version();
      btTransform child = pose * b->compound->getChildTransform(static_cast<int>(i));
      r->position = ToGlm(child.getOrigin());
      r->rotation = ToGlm(child.getRotation());
    }
  }
}

void PhysicsWorld::Step(float dt) {
  Sync();
  SweepMovers();
  for (BodyRec* b : bodies_) {
    if (b->dynamic) continue;
    glm::vec3 p = b->owner->transform()->position();
    b->kinematicVelocity = b->hasLastStep && dt > 0.0f ? (p - b->lastStepPosition) / dt : glm::vec3(0.0f);
    b->lastStepPosition = p;
    b->hasLastStep = true;
  }
  impl_->boxOverlaps.clear();
  impl_->world.stepSimulation(dt, 0, dt);
  ReadBack();
  GatherPairs();
  DiffPairs();
  Deliver();
}

bool PhysicsWorld::TakeTriggerBoxPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
  Proxy* a = ProxyOf(pair.m_pProxy0);
  Proxy* b = ProxyOf(pair.m_pProxy1);
  if (!a || !b || !a->collider || !b->collider) return false;
  ColliderRec* ra = a->collider;
  ColliderRec* rb = b->collider;
  const int ta = ra->shape->getShapeType(), tb = rb->shape->getShapeType();
  const bool shapes = (ta == BOX_SHAPE_PROXYTYPE && (tb == BOX_SHAPE_PROXYTYPE || tb == SPHERE_SHAPE_PROXYTYPE)) ||
                      (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE);
  if (!(ra->trigger || rb->trigger) || !shapes) return false;
  if (pair.m_algorithm) {  // from before the pair was trigger-only
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
  }
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!dispatcher.needsCollision(o0, o1) || Classify(ra, rb) != PairKind::Trigger) return true;
  if (TriggerShapesOverlap(o0, o1)) impl_->boxOverlaps.emplace_back(ra, rb);
  return true;
}

// ---- events ---------------------------------------------------------------------------------

namespace {

void Send(Collider* self, const Ref<Collider>& other, EventType type) {
  // The handles of the object's components, in lists kept between events (every stay of every
  // pair sends); a handler whose work sends again (nested) gets a list of its own.
  static std::vector<std::unique_ptr<std::vector<Ref<Component>>>> lists;
  static size_t depth = 0;
  if (depth == lists.size()) lists.push_back(std::make_unique<std::vector<Ref<Component>>>());
  std::vector<Ref<Component>>& components = *lists[depth];
  struct Release {
    std::vector<Ref<Component>>& list;
    ~Release() {
      list.clear();
      --depth;
    }
  } release{components};
  ++depth;
  // Only classes with a contact hook: the others' calls would do nothing.
  for (auto& c : self->gameObject()->components())
    if (c->hooks() & kHookContacts) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.get();
    Collider* o = other.get();
    if (!o) return;
    if (!c || !c->live()) continue;
    switch (type) {
      case EventType::TriggerEnter: c->OnTriggerEnter(o); break;
      case EventType::TriggerStay: c->OnTriggerStay(o); break;
      case EventType::TriggerExit: c->OnTriggerExit(o); break;
      case EventType::CollisionEnter: c->OnCollisionEnter(o); break;
    }
  }
}

}  // namespace

bool PhysicsWorld::IsRegistered(const Collider* c, uint32_t id) {
  return c && c->rec_ && c->rec_->registered && c->rec_->id == id;
}

// This step's touching pairs, from Bullet's manifolds plus the sweeps, sorted and unique.
void PhysicsWorld::GatherPairs() {
  using Pair = Impl::Pair;
  auto& current = impl_->current;
  current.clear();
  auto add = [&current](ColliderRec* a, ColliderRec* b, PairKind kind) {
    if (a->id > b->id) std::swap(a, b);
    current.push_back({PairKey(a->id, b->id), kind, a, b, {}, {}});
  };
  btCollisionDispatcher& dispatcher = impl_->dispatcher;
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // A manifold's points mostly join the same two colliders: one entry is enough for them
    // (the sort and unique below would drop the copies anyway).
    const ColliderRec* lastA = nullptr;
    const ColliderRec* lastB = nullptr;
    for (int j = 0, points = m->getNumContacts(); j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() >= kTouchDistance) continue;
      ColliderRec* ra = RecOf(m->getBody0(), pt.m_index0);
      ColliderRec* rb = RecOf(m->getBody1(), pt.m_index1);
      if (!ra || !rb || (ra == lastA && rb == lastB)) continue;
      lastA = ra;
      lastB = rb;
      if (PairKind kind = Classify(ra, rb); kind != PairKind::None) add(ra, rb, kind);
    }
  }
  for (auto& [mover, other] : impl_->swept) add(mover, other, PairKind::Trigger);
  impl_->swept.clear();
  for (auto& [x, y] : impl_->boxOverlaps) add(x, y, PairKind::Trigger);
  impl_->boxOverlaps.clear();
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.Same(y); }),
                current.end());
}

// Walks this step's and the last step's sorted pairs: new pairs enter, kept pairs stay, and
// vanished pairs exit when both colliders are still in the world under the same registration
// (one that left, or left and came back, gets no exit).
void PhysicsWorld::DiffPairs() {
  using Pair = Impl::Pair;
  auto& current = impl_->current;
  auto& previous = impl_->previous;
  auto& events = impl_->events;
  events.clear();
  auto exit = [&events](const Pair& gone) {
    if (gone.kind == PairKind::Trigger && IsRegistered(gone.a.get(), static_cast<uint32_t>(gone.key >> 32)) &&
        IsRegistered(gone.b.get(), static_cast<uint32_t>(gone.key)))
      events.push_back({EventType::TriggerExit, gone.a, gone.b});
  };
  size_t p = 0;
  for (Pair& pair : current) {
    while (p < previous.size() && previous[p] < pair) exit(previous[p++]);
    if (p < previous.size() && previous[p].Same(pair)) {
      pair.a = std::move(previous[p].a);
      pair.b = std::move(previous[p].b);
      ++p;
      if (pair.kind == PairKind::Trigger) events.push_back({EventType::TriggerStay, pair.a, pair.b});
    } else {
      pair.a = Ref<Collider>(pair.ra->owner);
      pair.b = Ref<Collider>(pair.rb->owner);
      EventType type = pair.kind == PairKind::Trigger ? EventType::TriggerEnter : EventType::CollisionEnter;
      events.push_back({type, pair.a, pair.b});
    }
  }
  for (; p < previous.size(); ++p) exit(previous[p]);
  std::swap(previous, current);
  current.clear();
}

// Handlers may move, deactivate or destroy anything, even run queries: deliver from a
// snapshot. An event whose collider left the world during an earlier one is dropped; within
// one event, each side is told only while it is itself still active.
void PhysicsWorld::Deliver() {
  std::vector<Impl::Event>& snapshot = impl_->delivering;
  snapshot.swap(impl_->events);
  struct Release {
    std::vector<Impl::Event>& list;
    ~Release() { list.clear(); }
  } release{snapshot};
  for (auto& e : snapshot) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    Send(a, e.b, e.type);
    if (Collider* again = e.b.get(); again && again->isActiveAndEnabled() && e.a) Send(again, e.a, e.type);
  }
}

// ---- queries --------------------------------------------------------------------------------

namespace {

RaycastHit MakeHit(const ColliderRec* r, const btVector3& from, const btVector3& to, float fraction,
                   const btVector3& normal) {
  RaycastHit hit;
  hit.point = ToGlm(from.lerp(to, fraction));
  hit.normal = glm::normalize(ToGlm(normal));
  hit.distance = fraction * (to - from).length();
  hit.collider = r->owner;
  hit.rigidbody = r->body ? r->body->owner : nullptr;
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : r->owner->transform();
  return hit;
}

// Normalises the ray; false for a zero direction or a non-positive length.
bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, btVector3* from,
                btVector3* to) {
  float len = glm::length(direction);
  if (!(len > 1e-9f) || !(maxDistance > 0.0f) || !Finite(origin)) return false;
  float distance = std::min(maxDistance, kMaxRayDistance);
  *from = ToBt(origin);
  *to = ToBt(origin + direction / len * distance);
  return true;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int mask, bool triggers,
                           RaycastHit* outHit) {
  btVector3 from, to;
  if (!PrepareRay(origin, dir, maxDistance, &from, &to)) return false;
  Sync();
  impl_->rayHits.clear();
  RayCallback cb(impl_->rayHits);
  cb.filter = {mask, triggers};
  impl_->world.rayTest(from, to, cb);
  if (cb.hits.empty()) return false;
  if (outHit) *outHit = MakeHit(cb.hits[0].rec, from, to, cb.hits[0].fraction, cb.hits[0].normal);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                                 int mask, bool triggers) {
  std::vector<RaycastHit> out;
  btVector3 from, to;
  if (!PrepareRay(origin, dir, maxDistance, &from, &to)) return out;
  Sync();
  impl_->rayHits.clear();
  RayCallback cb(impl_->rayHits);
  cb.filter = {mask, triggers};
  cb.all = true;
  impl_->world.rayTest(from, to, cb);
  for (auto& h : cb.hits) out.push_back(MakeHit(h.rec, from, to, h.fraction, h.normal));
  std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return out;
}

bool PhysicsWorld::ColliderRaycast(const Collider* c, const glm::vec3& origin, const glm::vec3& dir,
                                   float maxDistance, RaycastHit* outHit) {
  ColliderRec* r = c->rec_;
  if (!r || !r->registered) return false;
  btVector3 from, to;
  if (!PrepareRay(origin, dir, maxDistance, &from, &to)) return false;
  SyncCollider(r);
  if (r->childIndex >= 0 && r->body->childPosesDirty) SyncBody(r->body);
  btCollisionObject* object = r->childIndex >= 0 ? static_cast<btCollisionObject*>(r->body->body) : r->object;
  btCollisionWorld::ClosestRayResultCallback cb(from, to);
  btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
  btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, r->shape, BulletPose(r), cb);
  if (!cb.hasHit()) return false;
  if (outHit) *outHit = MakeHit(r, from, to, cb.m_closestHitFraction, cb.m_hitNormalWorld);
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int mask, bool triggers) {
  if (!(radius >= 0.0f) || !Finite(center)) return {};
  btSphereShape shape(radius);
  return Overlap(&shape, ToBt(center, glm::quat(1, 0, 0, 0)), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rot, int mask, bool triggers) {
  if (!Finite(center) || !Finite(halfExtents)) return {};
  btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
  return Overlap(&shape, ToBt(center, glm::normalize(rot)), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape* shape, const btTransform& pose, int mask,
                                             bool triggers) {
  Sync();
  btCollisionObject query;
  query.setCollisionShape(shape);
  query.setWorldTransform(pose);
  ContactCallback cb;
  cb.filter = {mask, triggers};
  cb.query = &query;
  impl_->world.contactTest(&query, cb);
  return cb.found;
}

Bounds PhysicsWorld::ColliderBounds(const Collider* c) {
  ColliderRec* r = Rec(c);
  if (r->registered) {
    SyncCollider(r);
  } else {
    RefreshPose(r);
    EnsureShape(r);  // not in Bullet, so the old shape may go
  }
  if (r->boundsShapeBuild != r->shapeBuild || r->boundsPosition != r->position || r->boundsRotation != r->rotation) {
    btVector3 lo, hi;
    r->shape->getAabb(ToBt(r->position, r->rotation), lo, hi);
    r->boundsMin = ToGlm(lo);
    r->boundsMax = ToGlm(hi);
    r->boundsShapeBuild = r->shapeBuild;
    r->boundsPosition = r->position;
    r->boundsRotation = r->rotation;
  }
  return Bounds::FromMinMax(r->boundsMin, r->boundsMax);
}

}  // namespace engine::detail
