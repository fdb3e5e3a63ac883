// Physics: settings, layer matrix and names, world queries, and the fixed-step system.
// Depends on engine/core and engine/physics/detail (no Bullet here).
#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

namespace {

// Looks the world up on each use, so nothing here holds its own pointer to it or copies of its
// settings.
detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }

class PhysicsSystem final : public FrameSystem {
 public:
  void PhysicsStep(float dt) override { W().Step(dt); }
};

// The layer is used below as an array index and as a shift count on a 32-bit mask, so callers must
// bail out on false before touching either. `call` only names the public function in the log line.
bool ValidLayer(int layer, const char* call) {
  if (layer >= 0 && layer < kLayerCount) return true;
  Log::Error(Str("physics: ", call, ": no layer ", layer, " (layers are 0..31)"));
  return false;
}

// An explicit choice by the caller beats the world-wide setting. The setting is read at query
// time, so changing it affects the next UseGlobal query.
bool HitTriggers(QueryTriggers q) {
  return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && W().queriesHitTriggers);
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void Physics::Install() {
  // Function-local static: the pointer handed over stays good after this returns, and repeated
  // calls pass the same address.
  static PhysicsSystem system;
  World::Get().AddSystem(&system);
}

void Physics::Reset() { W().ResetSettings(); }
// Runs the same step as the installed system, so a call made while that system is also running
// advances the world an extra time.
void Physics::Simulate(float dt) { W().Step(dt); }
void Physics::SyncTransforms() { W().Sync(); }

// ---- layers ---------------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
  auto& m = W().ignoreMask;
  // Both rows are written to keep the matrix symmetric: for layers 3 and 5, row 3 gets bit 5 and
  // row 5 gets bit 3. GetIgnoreLayerCollision reads a single row and relies on this.
  if (ignore) {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  } else {
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  }
  // Only raises a flag in the world; no pair is re-examined during this call.
  W().MatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) return false;
  return (W().ignoreMask[layerA] >> layerB) & 1u;
}

void Physics::SetLayerName(int layer, const std::string& name) {
  if (ValidLayer(layer, "SetLayerName")) W().layerNames[layer] = name;
}

std::string Physics::LayerToName(int layer) {
  // Unlike the setters, a bad index is not logged; it gives the same empty string as an unnamed
  // layer.
  return layer >= 0 && layer < kLayerCount ? W().layerNames[layer] : std::string();
}

int Physics::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  // Names need not be unique; the lowest layer with the name wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (W().layerNames[i] == name) return i;
  return -1;
}

int Physics::GetMask(const std::vector<std::string>& layerNames) {
  uint32_t mask = 0;
  // Unknown names are skipped silently, and if none match the mask is 0. Names on layers 2 and 4
  // give 4 | 16 = 20.
  for (const std::string& name : layerNames)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  // Built unsigned because layer 31 uses the top bit; such a mask comes out as a negative int.
  return static_cast<int>(mask);
}

// ---- settings -------------------------------------------------------------------------------

glm::vec3 Physics::gravity() { return W().gravity; }

void Physics::SetGravity(const glm::vec3& unitsPerSecond2) {
  W().gravity = unitsPerSecond2;
  // Takes no argument, so the new value has to be stored first.
  W().ApplyGravity();
}

bool Physics::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }

// ---- queries --------------------------------------------------------------------------------

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit* outHit, QueryTriggers triggers) {
  return W().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), outHit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* outHit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  return W().Raycast(origin, direction, maxDistance, layerMask, HitTriggers(triggers), outHit);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask, RaycastHit* outHit,
                       QueryTriggers triggers) {
  // The length carries the segment's end: from (0,0,0) to (3,0,4) the ray stops at 5 units.
  return W().Raycast(start, end - start, glm::length(end - start), layerMask, HitTriggers(triggers), outHit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
  return W().RaycastAll(origin, direction, maxDistance, layerMask, HitTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
  return W().OverlapSphere(center, radius, layerMask, HitTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, int layerMask, QueryTriggers triggers) {
  return W().OverlapBox(center, halfExtents, rotation, layerMask, HitTriggers(triggers));
}

int Physics::WorldObjectCount() { return W().WorldObjectCount(); }

}  // namespace engine
