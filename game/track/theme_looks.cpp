/*
 * Applies the track's current theme to floors and objects when their components are enabled, with
 * theme 0 standing in when there is no track. Only the starting floor also listens for later theme
 * changes, from OnEnable to OnDisable.
 */
#include "game/track/theme_looks.h"

#include <algorithm>

#include "game/track/pattern_system.h"

namespace game {

namespace {
int Theme() {
  PatternSystem* track = PatternSystem::Instance();
  return track ? track->theme : 0;
}
}  // namespace

void SetStartingFloorMaterial::OnEnable() {
  // Catches up with a theme that changed while this was disabled and not listening.
  Paint();
  if (PatternSystem* track = PatternSystem::Instance()) {
    // Removing first keeps a single subscription if one is already there.
    track->OnThemeChanged.Remove(this, &SetStartingFloorMaterial::Paint);
    track->OnThemeChanged.Add(this, &SetStartingFloorMaterial::Paint);
  }
}

void SetStartingFloorMaterial::OnDisable() {
  if (PatternSystem* track = PatternSystem::Instance()) track->OnThemeChanged.Remove(this, &SetStartingFloorMaterial::Paint);
}

void SetStartingFloorMaterial::Paint() {
  if (!floorMaterialSelector) return;
  engine::MaterialPtr m = floorMaterialSelector->GetMaterialForTheme(Theme());
  // Inactive or disabled renderers are passed over and keep their material.
  for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
    if (r->enabled() && r->gameObject()->activeInHierarchy()) r->SetSharedMaterial(m);
}

void SelectCrossMaterialsAccordingToTheme::OnEnable() {
  if (!floorMaterialSelector) return;
  const int theme = Theme();
  for (auto& r : centerRenderers)
    if (r) r->SetSharedMaterial(floorMaterialSelector->GetCrossCenterMaterialForTheme(theme));
  for (auto& r : sideRenderers)
    if (r) r->SetSharedMaterial(floorMaterialSelector->GetCrossSideMaterialForTheme(theme));
}

void EnableDependingOnTheme::OnEnable() {
  // Without a track the targets keep the state they have.
  if (!PatternSystem::Instance()) return;
  const int theme = Theme();
  const bool on = std::find(themesWhereTargetsWillBeEnabled.begin(), themesWhereTargetsWillBeEnabled.end(), theme) !=
                  themesWhereTargetsWillBeEnabled.end();
  for (auto& o : targetObjects)
    if (o) o->SetActive(on);
}

}  // namespace game
