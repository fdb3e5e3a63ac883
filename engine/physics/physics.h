// Physics: the world-wide half of engine/physics. Layer collision matrix and names, gravity,
// rays and overlap queries, and the fixed-step hook that steps Bullet and sends trigger and
// collision events. Include this one header to get colliders and rigid bodies as well.
//
// Each fixed step (after every FixedUpdate): transforms moved by scripts are pushed to
// Bullet (unmoved ones are skipped by Transform::version()), the world is stepped, dynamic
// bodies are written back to their transforms, and the overlapping pairs are compared with
// the previous step's:
//   - either collider a trigger:   OnTriggerEnter, then OnTriggerStay each step, OnTriggerExit
//   - both solid, one body dynamic: OnCollisionEnter
// Events go to every live component on each collider's own object, with the other collider.
// A pair needs a Rigidbody on at least one side. Deactivating, disabling or destroying a
// collider removes it without exit events (and bringing it back gives a new enter).
// Touching counts as overlapping (flush faces too; spheres and hulls also within 1 cm).
// A kinematic collider moved more than half its own depth in one step is swept from its
// last pose, so a thin trigger crossed within one step still gives enter (that step) and
// exit (the next); a move longer than 5 units is a teleport and is not swept.
//
// Depends on engine/core; Bullet stays in the .cpp files.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"

namespace engine {

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // ---- lifecycle
  // Registers the fixed-step system with the world (once; later calls do nothing).
  static void Install();
  // Back to default settings (matrix, names, gravity, trigger queries) and no remembered
  // contacts. Colliders of live objects stay in the world. For tests.
  static void Reset();
  // One physics step of `dt` seconds now: what the installed system runs each fixed step.
  static void Simulate(float dt);
  // Pushes script-moved transforms to Bullet now. Queries do this themselves.
  static void SyncTransforms();

  // ---- layers (0..31; masks are ints with bit n for layer n)
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void SetLayerName(int layer, const std::string& name);
  static std::string LayerToName(int layer);          // "" for an unnamed layer
  static int NameToLayer(const std::string& name);    // -1 when no layer has the name
  static int GetMask(const std::vector<std::string>& layerNames);

  // ---- settings
  static glm::vec3 gravity();  // units/s^2, (0, -9.81, 0) by default
  static void SetGravity(const glm::vec3& unitsPerSecond2);
  // What QueryTriggers::UseGlobal means (false: queries skip triggers).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // ---- queries (see the top of the file for what is never hit)
  // Nearest hit along `direction` (normalised here) within `maxDistance` units. A collider
  // containing the origin is not hit.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                      int layerMask = kAllLayers, RaycastHit* outHit = nullptr,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* outHit,
                      float maxDistance = kInfinity, int layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Ray from `start` to `end`.
  static bool Linecast(const glm::vec3& start, const glm::vec3& end, int layerMask = kAllLayers,
                       RaycastHit* outHit = nullptr, QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider along the ray (its nearest point), nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, int layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Colliders overlapping a sphere or a box (half extents in units) right now.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                           int layerMask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::UseGlobal);

  // ---- debug
  // Bullet objects currently in the world (inactive colliders are not).
  static int WorldObjectCount();
};

}  // namespace engine
