// The curved-world bend of the street shader, on the CPU (culling, tests, game code that needs to
// know where a bent point shows up). Render-only: physics never sees it.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine {

// A view-space point (GL convention: looking down -z) moved as the street shader moves it:
// zOff = viewPos.z / dist; viewPos.xyz += qOffset.xyz * zOff * zOff. dist 0 means no bend.
glm::vec3 BendPoint(const glm::vec3& viewPos, const glm::vec4& qOffset, float dist);

// A box around every bent point of a view-space box (exact for the quadratic bend). Inline:
// culling bends every renderer's box for every camera.
inline Aabb BendBounds(const Aabb& viewBox, const glm::vec4& qOffset, float dist) {
  if (viewBox.IsEmpty() || dist == 0.0f || !std::isfinite(dist)) return viewBox;
  const float invD2 = 1.0f / (dist * dist);
  float z0 = viewBox.min.z, z1 = viewBox.max.z;
  // s = z^2 / dist^2 over the box's depth range; every bent x and y is linear in s.
  float s0 = std::min(z0 * z0, z1 * z1) * invD2;
  float s1 = std::max(z0 * z0, z1 * z1) * invD2;
  if (z0 <= 0.0f && z1 >= 0.0f) s0 = 0.0f;
  Aabb out;
  for (int i = 0; i < 2; ++i) {
    float a = qOffset[i] * s0, b = qOffset[i] * s1;
    out.min[i] = viewBox.min[i] + std::min(a, b);
    out.max[i] = viewBox.max[i] + std::max(a, b);
  }
  // z bends by a parabola of z itself: its ends and, when inside, its turning point.
  auto fz = [&](float z) { return z + qOffset.z * z * z * invD2; };
  float lo = std::min(fz(z0), fz(z1)), hi = std::max(fz(z0), fz(z1));
  if (qOffset.z != 0.0f) {
    float turn = -0.5f / (qOffset.z * invD2);
    if (turn > z0 && turn < z1) {
      lo = std::min(lo, fz(turn));
      hi = std::max(hi, fz(turn));
    }
  }
  out.min.z = lo;
  out.max.z = hi;
  return out;
}

}  // namespace engine
