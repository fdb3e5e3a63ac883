/*
 * Draws one entry of the material list at random and sets it on the first renderer assigned,
 * meshRenderer before skinnedRenderer.
 */
#include "game/track/material_selector.h"

#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void MaterialSelector::SelectMaterial() {
  engine::MeshRenderer* target = meshRenderer ? meshRenderer.get() : skinnedRenderer.get();
  if (!target || materials.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(materials.size()));
  target->SetSharedMaterial(materials[static_cast<size_t>(pick)]);
}

}  // namespace game
