/*
 * Each frame projects the children collected at creation to screen x, eases their scales and
 * records which one is centred. The list is not refreshed afterwards, so children added later take
 * no part.
 */
#include "game/screens/widgets/gui_grid.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_view.h"

namespace game {

// On a screen 1280 wide with a threshold of 426, x counts as centred between 214 and 1066, both
// ends excluded.
bool GUIGrid::IsCentred(float screenX, int screenWidth, float threshold) {
  const float fromCentre = static_cast<float>(screenWidth / 2) - screenX;
  return fromCentre > -threshold && fromCentre < threshold;
}

void GUIGrid::Awake() {
  thresholdTocenter = static_cast<float>(engine::Renderer::screenSize().x / 3);
  elements.clear();
  for (engine::Transform* child : transform()->children()) elements.push_back(child);
  uicenter = GetComponentInParent<engine::ScrollView>();
}

void GUIGrid::FocusOn(int i) {
  // An index outside the list is ignored.
  if (uicenter && i >= 0 && i < static_cast<int>(elements.size())) uicenter->CenterOn(elements[static_cast<size_t>(i)]);
}

void GUIGrid::Update() {
  const int width = engine::Renderer::screenSize().x;
  const float step = std::clamp(engine::Time::deltaTime * speedScale, 0.0f, 1.0f);
  for (size_t i = 0; i < elements.size(); ++i) {
    engine::Transform* e = elements[i];
    const float x = guiCamera ? guiCamera->WorldToScreenPoint(e->position()).x : 0.0f;
    const bool centred = IsCentred(x, width, thresholdTocenter);
    const glm::vec3 goal(centred ? 1.0f : minScale);
    e->SetLocalScale(e->localScale() + (goal - e->localScale()) * step);
    // If several elements are centred the last in order wins; if none is, the earlier focus stays.
    if (centred) focusedIndex = static_cast<int>(i);
  }
}

}  // namespace game
