// Axis-aligned bounding box used by meshes, renderers and culling.
#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace engine {

struct Aabb {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{-std::numeric_limits<float>::max()};

  static Aabb FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Aabb& b) {
    if (b.IsEmpty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  bool Intersects(const Aabb& b) const {
    return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y && min.z <= b.max.z &&
           max.z >= b.min.z;
  }
  // The box around this one moved by `m` (an affine matrix).
  Aabb Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return *this;
    glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    glm::vec3 e = extents();
    glm::vec3 r(0.0f);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i] += std::abs(m[j][i]) * e[j];
    return {c - r, c + r};
  }
};

}  // namespace engine
