// The player's car template: a kinematic trigger box moved by script, the model under a
// "PlayerModel" child with its "Shadow", head and tail lights, roof lights for the nitro,
// loot props and the magnet effect.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
}

namespace game {

// Registers the template "PlayerCar" (once) and returns a fresh car in the scene.
engine::GameObject* CreatePlayerCar(const glm::vec3& position);

// A drop shadow under a car or prop: a dark translucent quad lying on the ground.
engine::GameObject* CreateShadow(engine::GameObject* parent, float width, float length);

}  // namespace game
