// Matrix products for the per-frame hot loops (culling, UI layout and geometry), written out
// in glm's own order of operations so every result matches glm's to the bit, but always
// inlined: glm's operators are not inlined at -O2, and the call per product cost more than
// the arithmetic. Keep the order: float addition is not associative.
// Depends on glm only.
#pragma once

#include <glm/glm.hpp>

namespace engine::detail {

// m * v, as glm computes it: (m0 * x + m1 * y) + (m2 * z + m3 * w).
inline glm::vec4 MulInline(const glm::mat4& m, const glm::vec4& v) {
  glm::vec4 r;
  for (int i = 0; i < 4; ++i) r[i] = (m[0][i] * v.x + m[1][i] * v.y) + (m[2][i] * v.z + m[3][i] * v.w);
  return r;
}

// glm::vec3(m * glm::vec4(p, 1)).
inline glm::vec3 MulPointInline(const glm::mat4& m, const glm::vec3& p) {
  glm::vec3 r;
  for (int i = 0; i < 3; ++i) r[i] = (m[0][i] * p.x + m[1][i] * p.y) + (m[2][i] * p.z + m[3][i] * 1.0f);
  return r;
}

// a * b, as glm computes it: column j is ((a0 * bj0 + a1 * bj1) + a2 * bj2) + a3 * bj3.
inline glm::mat4 MulInline(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 r;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) r[j][i] = a[0][i] * b[j][0] + a[1][i] * b[j][1] + a[2][i] * b[j][2] + a[3][i] * b[j][3];
  return r;
}

}  // namespace engine::detail
