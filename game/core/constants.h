// Constants: the few shared values many components read.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game::Constants {

inline constexpr glm::vec3 VectorZero{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 VectorOne{1.0f, 1.0f, 1.0f};
inline const glm::quat RotationZero{1.0f, 0.0f, 0.0f, 0.0f};  // the identity rotation

}  // namespace game::Constants
