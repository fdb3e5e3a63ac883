/*
 * Resolves a theme number to a floor material, each getter passing Pick a pointer to the member it
 * wants so that the range check and the fallback exist once.
 */
#include "game/track/floor_material_selector.h"

namespace game {

engine::MaterialPtr FloorMaterialSelector::Pick(int theme, engine::MaterialPtr ThemeFloorMaterials::*which) const {
  if (theme >= 0 && theme < static_cast<int>(floorMaterialsByTheme.size())) {
    const engine::MaterialPtr& m = floorMaterialsByTheme[static_cast<size_t>(theme)].*which;
    // The fallback works per field: a listed theme with only its plain street set still gets
    // crossroad pieces from defaultFloor.
    if (m) return m;
  }
  return defaultFloor.*which;
}

engine::MaterialPtr FloorMaterialSelector::GetMaterialForTheme(int theme) const {
  return Pick(theme, &ThemeFloorMaterials::defaultMaterial);
}

engine::MaterialPtr FloorMaterialSelector::GetTransitionMaterialBetweenTunnelAndTheme(int theme) const {
  return Pick(theme, &ThemeFloorMaterials::transitionWithTunnelMaterial);
}

engine::MaterialPtr FloorMaterialSelector::GetCrossCenterMaterialForTheme(int theme) const {
  return Pick(theme, &ThemeFloorMaterials::crossCenterMaterial);
}

engine::MaterialPtr FloorMaterialSelector::GetCrossSideMaterialForTheme(int theme) const {
  return Pick(theme, &ThemeFloorMaterials::crossSideMaterial);
}

}  // namespace game
