/*
 * Keeps a value in 0..1 and shows it by sizing or filling the foreground and moving the thumb.
 * Start and both setters end in ApplyValue, which lays everything out from value_, fullWidth_ and
 * leftEdge_. Pointer input passes through SetValue as well, so it is clamped and reported like a
 * change made by code.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>

#include "engine/ui/sprite.h"
#include "engine/ui/ui.h"

namespace engine {

void ProgressBar::SetValue(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  bool changed = value != value_;
  value_ = value;
  ApplyValue();
  if (changed && onChange) onChange(value_);
}

void ProgressBar::SetFullWidth(float width) {
  Widget* fg = foreground.get();
  if (!fg) return;
  fullWidth_ = std::max(width, 0.0f);
  leftEdge_ = fg->transform()->localPosition().x - fg->pivot.x * fg->width();
  ApplyValue();
}

void ProgressBar::Start() {
  if (interactive)
    if (Widget* w = GetComponent<Widget>()) w->raycastTarget = true;
  ApplyValue();
}

void ProgressBar::ApplyValue() {
  Widget* fg = foreground.get();
  if (fg) {
    if (auto* s = dynamic_cast<Sprite*>(fg); s && s->type == SpriteType::Filled) {
      s->fillAmount = value_;
    } else {
      // A negative fullWidth_ means not measured yet. The width is taken once, before the first
      // resize, since later it already includes the value. With width 200, left edge -100 and
      // pivot 0.5, value 0.25 gives w = 50 and x = -75, so the left edge stays at -100.
      if (fullWidth_ < 0.0f) {
        fullWidth_ = fg->width();
        leftEdge_ = fg->transform()->localPosition().x - fg->pivot.x * fg->width();
      }
      float w = fullWidth_ * value_;
      fg->SetWidth(w);
      glm::vec3 p = fg->transform()->localPosition();
      p.x = leftEdge_ + fg->pivot.x * w;
      fg->transform()->SetLocalPosition(p);
    }
  }
  Widget* th = thumb.get();
  Widget* track = fg ? fg : GetComponent<Widget>();
  // leftEdge_ is in the parent's coordinates, so the thumb can use it only as a sibling of the
  // track.
  if (th && track && th->transform()->parent() == track->transform()->parent()) {
    float full = fullWidth_ >= 0.0f ? fullWidth_ : track->width();
    float left = fullWidth_ >= 0.0f ? leftEdge_ : track->transform()->localPosition().x - track->pivot.x * track->width();
    glm::vec3 p = th->transform()->localPosition();
    p.x = left + full * value_;
    th->transform()->SetLocalPosition(p);
  }
}

void ProgressBar::SetFromPointer() {
  Widget* w = GetComponent<Widget>();
  UIRoot* r = w ? w->root() : nullptr;
  if (!w || !r) return;
  glm::vec3 local = w->transform()->InverseTransformPoint(r->ScreenToWorld(UI::pointerPosition()));
  glm::vec4 rect = w->localRect();
  if (rect.z > 0.0f) SetValue((local.x - rect.x) / rect.z);
}

void ProgressBar::OnPress(bool down) {
  if (interactive && down) SetFromPointer();
}

void ProgressBar::OnDrag(glm::vec2) {
  if (interactive) SetFromPointer();
}

}  // namespace engine
