// Gives a road item one of several looks (car paints, crate woods): a material drawn at
// random whenever the selector or its item is enabled.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class MaterialSelector : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> meshRenderer;
  // The engine has no skinned renderer; a second mesh renderer stands in for it.
  engine::Ref<engine::MeshRenderer> skinnedRenderer;
  std::vector<engine::MaterialPtr> materials;

  void OnEnable() override { SelectMaterial(); }
  // With no renderer or no materials nothing changes.
  void SelectMaterial();
};

}  // namespace game
