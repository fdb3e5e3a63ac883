// Small looks that follow the district: the fixed starting floor, a crossroad's floor pieces
// and objects that exist only in some districts.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/floor_material_selector.h"

namespace game {

// Paints every active renderer of its object and children with the district's floor.
class SetStartingFloorMaterial : public engine::Component {
 public:
  std::shared_ptr<FloorMaterialSelector> floorMaterialSelector;

  void OnEnable() override;
  void OnDisable() override;
  void Paint();
};

class SelectCrossMaterialsAccordingToTheme : public engine::Component {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> centerRenderers, sideRenderers;
  std::shared_ptr<FloorMaterialSelector> floorMaterialSelector;

  void OnEnable() override;
};

class EnableDependingOnTheme : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> targetObjects;
  std::vector<int> themesWhereTargetsWillBeEnabled;

  void OnEnable() override;
};

// A marker on floors whose material the generator picks by district (no behaviour of its own).
class SelectFloorMaterialAccordingToTheme : public engine::Component {};

}  // namespace game
