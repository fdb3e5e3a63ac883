#include "game/track/wheel_rotation.h"

#include "engine/core/time.h"

namespace game {

void WheelRotation::Update() {
  if (rotating) transform()->Rotate({degreesPerSecond * speed * engine::Time::deltaTime, 0, 0}, engine::Space::Self);
}

}  // namespace game
