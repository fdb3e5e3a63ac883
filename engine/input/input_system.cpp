/*
 * Hooks Input::Update into the start of the frame, so a frame's queries see events fed before it.
 */
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {
namespace {
class InputFrameSystem final : public FrameSystem {
 public:
  void FrameBegin() override { Input::Update(); }
};
}  // namespace

void InstallInputSystem() {
  static InputFrameSystem system;
  World::Get().AddSystem(&system);
}

}  // namespace engine
