#include "game/track/obstacle_type.h"

#include "game/content/layers.h"
#include "game/track/pattern_system.h"
#include "game/track/ramp.h"

namespace game {

bool Obstacle::SetIsRamp() {
  isRamp = false;
  ramp = nullptr;
  for (engine::Transform* child : transform()->children()) {
    if (child->gameObject()->layer() != layers::Ramp) continue;
    isRamp = true;
    ramp = child->gameObject()->GetComponent<Ramp>();
    break;
  }
  return isRamp;
}

void Obstacle::Enable() {
  Item::Enable();
  if (PatternSystem::instance) PatternSystem::instance->AddActiveObstacle(gameObject());
}

void Obstacle::Disable() {
  Item::Disable();
  if (PatternSystem::instance) PatternSystem::instance->RemoveActiveObstacle(gameObject());
}

}  // namespace game
