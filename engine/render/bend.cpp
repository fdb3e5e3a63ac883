/*
 * Shifts a view-space point by qOffset.xyz times the square of z / dist, ignoring w.
 */
#include "engine/render/bend.h"

#include <cmath>

namespace engine {

glm::vec3 BendPoint(const glm::vec3& viewPos, const glm::vec4& qOffset, float dist) {
  if (dist == 0.0f || !std::isfinite(dist)) return viewPos;
  float zOff = viewPos.z / dist;
  return viewPos + glm::vec3(qOffset) * (zOff * zOff);
}

}  // namespace engine
