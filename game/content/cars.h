// The catalogue's cars as low-poly models, and their templates:
//   "CarModels/<Kind>"  the model alone (shop and menu previews)
//   "SkinModels/<id>"   the sedan wearing that skin (skin previews)
//   "Vehicles/<Kind>"   the driveable car: collider, body, Controller and the model
// Kinds: Sedan, Muscle, Pickup, Taxi, Van, Sports, Armored. Painted panels share one
// material, "Materials/CarPaint", whose main texture is the selected skin.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

// What a car model is made of; the lights and the loot start as the run set-up expects
// (head and tail lights on, police lights and loot hidden).
struct CarModelParts {
  engine::GameObject* model = nullptr;  // "Model", tagged "PlayerModel"
  std::vector<engine::GameObject*> headLights;
  engine::GameObject* tailLights = nullptr;
  engine::GameObject* policeLights = nullptr;
  engine::GameObject* money = nullptr;
  glm::vec3 colliderSize{1.0f};  // units: the box a car body of this kind should use
};

// The kinds there are models for, in catalogue order.
const std::vector<std::string>& CarKinds();
// "Vehicles/Van" -> "Van"; anything else gives "".
std::string CarKindOfPath(const std::string& resourcePath);

// The shared paint material (made and registered on first use).
std::shared_ptr<engine::Material> CarPaintMaterial();

// Builds the model of `kind` under `parent`; an unknown kind is logged and gives a sedan.
CarModelParts BuildCarModel(const std::string& kind, engine::Transform* parent,
                            std::shared_ptr<engine::Material> paint = nullptr);

// A drop shadow under a car or prop: a dark translucent quad lying on the ground, tagged
// "Shadow".
engine::GameObject* CreateShadow(engine::GameObject* parent, float width, float length);

// Registers the three template families for every entry of the catalogue (a template that
// exists already is kept) and puts skin 0 on the paint material.
void RegisterCarTemplates();

}  // namespace game
