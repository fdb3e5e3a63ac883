// Floor materials by theme: the plain street, the transition strip at a tunnel mouth and the
// crossroad pieces, with a default set for themes that have none.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"

namespace game {

class FloorMaterialSelector {
 public:
  struct ThemeFloorMaterials {
    engine::MaterialPtr defaultMaterial;
    engine::MaterialPtr transitionWithTunnelMaterial;
    engine::MaterialPtr crossCenterMaterial;
    engine::MaterialPtr crossSideMaterial;
  };

  engine::MaterialPtr tunnelFloorMaterial;
  ThemeFloorMaterials defaultFloor;
  std::vector<ThemeFloorMaterials> floorMaterialsByTheme;

  // The material of floorMaterialsByTheme[theme] when the theme is listed and it is set, else defaultFloor's.
  engine::MaterialPtr GetMaterialForTheme(int theme) const;
  engine::MaterialPtr GetTransitionMaterialBetweenTunnelAndTheme(int theme) const;
  engine::MaterialPtr GetCrossCenterMaterialForTheme(int theme) const;
  engine::MaterialPtr GetCrossSideMaterialForTheme(int theme) const;
  engine::MaterialPtr TunnelFloorMaterial() const { return tunnelFloorMaterial; }

 private:
  engine::MaterialPtr Pick(int theme, engine::MaterialPtr ThemeFloorMaterials::*which) const;
};

}  // namespace game
