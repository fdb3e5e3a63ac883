// Small value types shared by colliders, rigid bodies and world queries.
// Depends only on glm; no Bullet types appear here.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

constexpr int kLayerCount = 32;
constexpr int kAllLayers = -1;  // layer mask with every bit set

// Whether a query reports trigger colliders. UseGlobal reads Physics::queriesHitTriggers()
// (false unless changed, so by default queries see solid colliders only).
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// World-space axis-aligned box. All four fields are filled; extents() is half of size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return {(lo + hi) * 0.5f, hi - lo, lo, hi};
  }
  glm::vec3 extents() const { return size * 0.5f; }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  bool Intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
  }
};

// One ray hit. Pointers stay valid until the hit object is destroyed (end of frame at the
// earliest); hold a Ref if the hit is kept longer.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};     // unit, pointing out of the hit surface
  float distance = 0.0f;      // units from the ray origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;   // the collider's attached body, or null
  Transform* transform = nullptr;   // the body's transform if attached, else the collider's
};

}  // namespace engine
