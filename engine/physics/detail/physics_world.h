// Internal: the one Bullet world behind engine/physics, and the records that tie colliders
// and rigid bodies to Bullet objects. Not for game code.
//
// Placement of a collider in Bullet:
//   - no Rigidbody:                 its own static object
//   - kinematic Rigidbody:          its own kinematic object (swept when moved far)
//   - dynamic Rigidbody, trigger:   its own kinematic object that follows the body
//   - dynamic Rigidbody, solid:     a child of the body's compound shape
// Event pairs are keyed by registration ids, never pointers, so a collider that leaves the
// world mid-step leaves nothing dangling; delivery goes through Ref handles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

class btCollisionDispatcher;
struct btBroadphasePair;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTransform;

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

struct ColliderRec;
struct BodyRec;

// What a Bullet object's user pointer leads to: one collider, or a dynamic body's compound.
struct Proxy {
  ColliderRec* collider = nullptr;
  BodyRec* body = nullptr;
};

struct ColliderRec {
  Collider* owner = nullptr;
  Proxy proxy;
  uint32_t id = 0;               // new on each registration; 0 while not registered
  bool registered = false;
  int activeSlot = -1;           // index in PhysicsWorld::active_
  btCollisionShape* shape = nullptr;  // owned; shared with the compound when a child
  glm::vec3 shapeScale{0.0f};    // scale baked into `shape`
  bool shapeDirty = true;
  btRigidBody* object = nullptr; // own Bullet object (owned), null until first placed
  bool inWorld = false;          // own object added to Bullet
  BodyRec* body = nullptr;       // attached body record while registered
  int childIndex = -1;           // index in body's compound while a compound child
  // Values last pushed to Bullet.
  uint64_t version = 0;
  bool poseDirty = true;         // centre changed: push even if the transform did not move
  int layer = 0;
  bool trigger = false;
  glm::vec3 position{0.0f};      // world pose of the shape (centre applied)
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.0f};         // absolute world scale of the object
  // Pose at the last step, the start of a sweep. Reset on teleports.
  glm::vec3 stepPosition{0.0f};
  glm::quat stepRotation{1, 0, 0, 0};
  bool movedSinceStep = false;
  bool teleported = true;
  // The world box last worked out for bounds(), and the shape and pose it was worked out for
  // (game code asks many times a frame, mostly of things that did not move).
  uint64_t shapeBuild = 0;       // bumped whenever `shape` is rebuilt
  uint64_t boundsShapeBuild = 0; // shapeBuild the box was worked out for; 0: none yet
  glm::vec3 boundsPosition{0.0f};
  glm::quat boundsRotation{1, 0, 0, 0};
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
  // FindBody's last answer for a moved collider, and the hierarchy and body registrations it
  // was found under (a moving collider is asked each time it syncs).
  BodyRec* nearestBody = nullptr;
  uint64_t nearestHierarchy = 0, nearestBodies = 0;
};

struct BodyRec {
  Rigidbody* owner = nullptr;
  Proxy proxy;
  bool registered = false;
  bool dynamic = false;          // placement built for a dynamic body
  std::vector<ColliderRec*> colliders;  // every collider attached
  std::vector<ColliderRec*> children;   // compound children, in child-index order
  btRigidBody* body = nullptr;   // dynamic only (owned)
  btCompoundShape* compound = nullptr;  // dynamic only (owned)
  glm::vec3 centerOfMass{0.0f};  // body-local offset of the Bullet body from the object
  uint64_t version = 0;          // object's transform version after the last push/readback
  bool childPosesDirty = false;  // a child collider moved relative to the body
  // Kinematic motion over the last step, for Rigidbody::velocity().
  glm::vec3 lastStepPosition{0.0f};
  glm::vec3 kinematicVelocity{0.0f};
  bool hasLastStep = false;
};

enum class PairKind : uint8_t { None, Trigger, Collision };

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();

  // ---- registration (component hooks)
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ForgetCollider(Collider* c);   // destructor
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void ForgetBody(Rigidbody* rb);     // destructor

  // ---- changes from components
  void TriggerChanged(Collider* c);
  void ShapeChanged(Collider* c);
  void CenterChanged(Collider* c);
  void BodyModeChanged(Rigidbody* rb);
  void BodySettingsChanged(Rigidbody* rb);  // gravity, mass, drag, rotation lock
  btRigidBody* DynamicBody(const Rigidbody* rb) const;  // null unless dynamic in the world
  glm::vec3 KinematicVelocity(const Rigidbody* rb) const;

  // ---- collider queries
  Rigidbody* AttachedBody(const Collider* c);
  Bounds ColliderBounds(const Collider* c);
  bool ColliderRaycast(const Collider* c, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                       RaycastHit* outHit);

  // ---- world
  void Step(float dt);
  void Sync();
  void ResetSettings();
  bool Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int mask, bool triggers,
               RaycastHit* outHit);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int mask,
                                     bool triggers);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int mask, bool triggers);
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rot,
                                    int mask, bool triggers);
  int WorldObjectCount() const;

  // ---- settings
  uint32_t ignoreMask[kLayerCount] = {};  // bit b of row a: layers a and b do not interact
  std::string layerNames[kLayerCount];
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = false;
  void MatrixChanged() { refreshAll_ = true; }
  void ApplyGravity();

  // ---- used by the Bullet callbacks
  PairKind Classify(const ColliderRec* a, const ColliderRec* b) const;
  bool ShouldPair(const Proxy* a, const Proxy* b) const;
  static bool IsRegistered(const Collider* c, uint32_t id);
  // A broadphase pair of two boxes, or of a box and a sphere, one of them a trigger: notes
  // whether they overlap, with no contact points. False for any other pair (Bullet's
  // narrowphase takes it).
  bool TakeTriggerBoxPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
  struct Impl;

 private:
  PhysicsWorld();
  ~PhysicsWorld() = delete;  // lives for the whole process (destructors of late objects use it)

  ColliderRec* Rec(const Collider* c);
  BodyRec* Rec(const Rigidbody* rb);
  BodyRec* FindBody(const Collider* c) const;
  void RefreshPose(ColliderRec* r);
  void EnsureShape(ColliderRec* r);
  bool ShapeStale(const ColliderRec* r) const;
  void PlaceOwn(ColliderRec* r);
  void UnplaceOwn(ColliderRec* r);
  void Attach(ColliderRec* r, BodyRec* body, bool rebuild);
  void Detach(ColliderRec* r);
  void SaveVelocity(BodyRec* b);
  void RebuildBody(BodyRec* b);
  void DestroyDynamic(BodyRec* b);
  void BuildDynamic(BodyRec* b);
  void ApplySettings(BodyRec* b);
  void Refresh(ColliderRec* r);
  void SyncCollider(ColliderRec* r);
  void SyncBody(BodyRec* b);
  void SweepMovers();
  void ReadBack();
  void GatherPairs();
  void DiffPairs();
  void Deliver();
  std::vector<Collider*> Overlap(btCollisionShape* shape, const btTransform& pose, int mask, bool triggers);

  std::unique_ptr<Impl> impl_;
  std::vector<ColliderRec*> active_;  // registered colliders
  std::vector<BodyRec*> bodies_;      // registered bodies
  uint64_t bodyRegistrations_ = 1;    // bumped whenever a body registers or leaves
  uint32_t nextId_ = 1;
  bool refreshAll_ = false;
};

}  // namespace engine::detail
