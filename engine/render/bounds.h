// Axis-aligned bounding box used by meshes, renderers and culling.
#pragma once

#include <cmath>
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
  // The box around this one moved by `m` (an affine matrix). Culling calls this for every
  // renderer and camera, so the product is written out (in glm's order: the same bits).
  Aabb Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return *this;
    const glm::vec3 c = center(), e = extents();
    Aabb out;
    for (int i = 0; i < 3; ++i) {
      float moved = (m[0][i] * c.x + m[1][i] * c.y) + (m[2][i] * c.z + m[3][i] * 1.0f);
      float r = 0.0f;
      for (int j = 0; j < 3; ++j) r += std::abs(m[j][i]) * e[j];
      out.min[i] = moved - r;
      out.max[i] = moved + r;
    }
    return out;
  }
};

}  // namespace engine
