/*
 * Looks up the components once at start and then copies sizes every frame, so a resized widget is
 * followed without any event. A missing mask, sprite or widget turns the update into a no-op.
 */
#include "game/screens/widgets/gui_masks.h"

#include "engine/render/camera.h"
#include "engine/ui/mask.h"
#include "engine/ui/sprite.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui.h"

namespace game {

void GUISpriteMask::Start() {
  mask = GetComponent<engine::Mask>();
  sprite = GetComponent<engine::Sprite>();
}

void GUISpriteMask::Update() {
  if (mask && sprite) mask->SetSize(sprite->size());
}

void AdaptMaskToWidget::Start() { mask = GetComponent<engine::Mask>(); }

void AdaptMaskToWidget::Update() {
  // A 200 by 100 widget with percentages {50, 100} gives a 100 by 100 mask.
  if (mask && widget) mask->SetSize(widget->size() * sizePercentage / 100.0f);
}

void GUISparkMask::Start() {
  mask = GetComponent<engine::Mask>();
  engine::Transform* parent = transform()->parent();
  sprite = parent ? parent->gameObject()->GetComponent<engine::Sprite>() : nullptr;
  // Stops at the first child that has a position tween; with none, only the mask is sized.
  for (engine::Transform* child : transform()->children())
    if ((tween = child->gameObject()->GetComponent<engine::TweenPosition>())) break;
}

void GUISparkMask::Update() {
  if (!mask || !sprite) return;
  mask->SetSize(sprite->size() * sizePercentage / 100.0f);
  if (!tween) return;
  // Read after SetSize so that the sweep follows this frame's mask. A 200 by 100 mask with factor
  // 1 sweeps from (-200, 100) to (200, -100); z is left alone.
  const glm::vec2 s = mask->size() * distFactor;
  tween->from.x = -s.x;
  tween->from.y = s.y;
  tween->to.x = s.x;
  tween->to.y = -s.y;
}

void AnchorModelToWidget::OnEnable() {
  if (engine::GameObject* cam = engine::GameObject::FindWithTag("GUICamera")) cameraGUI = cam->GetComponent<engine::Camera>();
}

void AnchorModelToWidget::FixedUpdate() {
  // The model sits at the 3D UI camera's near plane + 2, as every model over a widget.
  if (anchoredWidget) engine::UI::PlaceModelOverWidget(transform(), anchoredWidget, 2.0f);
}

}  // namespace game
