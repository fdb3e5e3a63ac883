// The curved-world bend of the street shader, on the CPU (culling, tests, game code that needs to
// know where a bent point shows up). Render-only: physics never sees it.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/bounds.h"

namespace engine {

// A view-space point (GL convention: looking down -z) moved as the street shader moves it:
// zOff = viewPos.z / dist; viewPos.xyz += qOffset.xyz * zOff * zOff. dist 0 means no bend.
glm::vec3 BendPoint(const glm::vec3& viewPos, const glm::vec4& qOffset, float dist);

// A box around every bent point of a view-space box (exact for the quadratic bend).
Aabb BendBounds(const Aabb& viewBox, const glm::vec4& qOffset, float dist);

}  // namespace engine
