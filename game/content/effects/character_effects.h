// The car effects' content: the twenty effect templates ("Effects/<Name>"), the scene's pool
// that instances them, and the anchors every driveable car carries for them.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

// Where the effects sit on a car, in the car root's space (units).
struct CarEffectFrame {
  float halfWidth = 0.5f;   // body side
  float frontZ = 1.0f;      // nose
  float rearZ = -1.0f;      // tail
  float exhaustX = 0.3f;    // the right tail pipe; the left mirrors it
  float exhaustY = 0.2f;
  float height = 0.9f;      // roof
};

// Registers the effect templates (once; later calls keep them).
void RegisterCharacterEffectTemplates();
// The play scene's pool of effect objects (registers the templates first).
engine::GameObject* BuildCharacterParticlesPool();
// The anchors and the CharacterParticlesController of a driveable car, on a child "Particles".
void AddCharacterEffectAnchors(engine::GameObject* carRoot, const CarEffectFrame& frame);

}  // namespace game
