// Scroll view dragging, momentum, bounds and centring.
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 5.0f;     // px/s below which coasting stops
constexpr float kSnapDistance = 0.5f;  // px within which a spring has arrived
constexpr float kOverdragResistance = 0.5f;  // share of a drag applied past the ends
}  // namespace

Transform* ScrollView::Content() const {
  if (GameObject* c = content.get()) return c->transform();
  return transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
}

void ScrollView::Start() {
  if (Widget* w = GetComponent<Widget>()) w->raycastTarget = true;
}

glm::vec2 ScrollView::Constrain(glm::vec2 d) const {
  if (movement == ScrollMovement::Horizontal) d.y = 0.0f;
  if (movement == ScrollMovement::Vertical) d.x = 0.0f;
  return d;
}

glm::vec2 ScrollView::VirtualToLocal(glm::vec2 delta) const {
  Widget* w = GetComponent<Widget>();
  UIRoot* r = w ? w->root() : nullptr;
  if (!r) return delta;
  const Transform* t = transform();
  glm::vec3 a = t->InverseTransformPoint(r->transform()->TransformPoint({0, 0, 0}));
  glm::vec3 b = t->InverseTransformPoint(r->transform()->TransformPoint({delta, 0}));
  return glm::vec2(b - a);
}

void ScrollView::MoveContent(glm::vec2 delta) {
  Transform* c = Content();
  if (!c) return;
  delta = Constrain(delta);
  // The content is a child of the viewport, so viewport-local deltas are its local deltas.
  glm::vec3 p = c->localPosition();
  c->SetLocalPosition(p + glm::vec3(delta, 0.0f));
}

glm::vec4 ScrollView::ContentBounds() const {
  Transform* c = Content();
  if (!c) return glm::vec4(0.0f);
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  bool any = false;
  for (Widget* w : c->gameObject()->GetComponentsInChildren<Widget>()) {
    for (const glm::vec3& corner : w->worldCorners()) {
      glm::vec2 p(transform()->InverseTransformPoint(corner));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      any = true;
    }
  }
  return any ? glm::vec4(lo, hi - lo) : glm::vec4(0.0f);
}

glm::vec2 ScrollView::RestrictOffset() const {
  Widget* view = GetComponent<Widget>();
  glm::vec4 b = ContentBounds();
  if (!view || (b.z <= 0.0f && b.w <= 0.0f)) return glm::vec2(0.0f);
  glm::vec4 v = view->localRect();
  glm::vec2 off(0.0f);
  // Too small content rests at the left / top; larger content may not leave a gap at an end.
  if (b.z <= v.z) off.x = v.x - b.x;
  else if (b.x > v.x) off.x = v.x - b.x;
  else if (b.x + b.z < v.x + v.z) off.x = v.x + v.z - (b.x + b.z);
  if (b.w <= v.w) off.y = (v.y + v.w) - (b.y + b.w);
  else if (b.y + b.w < v.y + v.w) off.y = (v.y + v.w) - (b.y + b.w);
  else if (b.y > v.y) off.y = v.y - b.y;
  return Constrain(off);
}

glm::vec2 ScrollView::ChildOffset(const Transform* child) const {
  Widget* view = GetComponent<Widget>();
  glm::vec2 center = view ? glm::vec2(view->localCenter()) : glm::vec2(0.0f);
  glm::vec3 world = child->position();
  if (const Widget* w = child->gameObject()->GetComponent<Widget>()) world = w->worldCenter();
  return Constrain(center - glm::vec2(transform()->InverseTransformPoint(world)));
}

Transform* ScrollView::NearestChild(glm::vec2 viewPoint) const {
  Transform* c = Content();
  if (!c) return nullptr;
  Widget* view = GetComponent<Widget>();
  glm::vec2 center = view ? glm::vec2(view->localCenter()) : glm::vec2(0.0f);
  Transform* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (Transform* child : c->children()) {
    if (!child->gameObject()->activeSelf()) continue;
    // Where the child would be after coasting: its offset now, minus the travel.
    glm::vec2 d = Constrain(ChildOffset(child) + (viewPoint - center));
    float dist = glm::length(d);
    if (dist < bestDist) {
      bestDist = dist;
      best = child;
    }
  }
  return best;
}

void ScrollView::CenterOn(Transform* child, bool instant) {
  if (!child) return;
  target_ = child->gameObject();
  velocity_ = glm::vec2(0.0f);
  if (instant) {
    MoveContent(ChildOffset(child));
    target_.reset();
  }
  if (centered_.get() != child->gameObject()) {
    centered_ = child->gameObject();
    if (onCenter) onCenter(child->gameObject());
  }
}

// ---- pointer ----------------------------------------------------------------------------------

void ScrollView::OnPress(bool down) {
  if (down) {
    velocity_ = glm::vec2(0.0f);
    target_.reset();
  } else if (!dragging_ && centerOnChild) {
    Widget* view = GetComponent<Widget>();
    if (Transform* t = NearestChild(view ? glm::vec2(view->localCenter()) : glm::vec2(0.0f))) CenterOn(t);
  }
}

void ScrollView::OnDragStart() {
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  target_.reset();
}

void ScrollView::OnDrag(glm::vec2 deltaVirtual) {
  glm::vec2 d = Constrain(VirtualToLocal(deltaVirtual));
  if (restrictWithinBounds && !centerOnChild) {
    // Past an end the content follows the finger only part of the way.
    glm::vec2 off = RestrictOffset();
    if (off.x * d.x < 0.0f) d.x *= kOverdragResistance;
    if (off.y * d.y < 0.0f) d.y *= kOverdragResistance;
  }
  MoveContent(d);
  float dt = std::max(Time::unscaledDeltaTime, 1e-4f);
  velocity_ = glm::mix(velocity_, d / dt, 0.5f);
  lastDragFrame_ = Time::frameCount;
}

void ScrollView::OnDragEnd() {
  dragging_ = false;
  if (centerOnChild) {
    Widget* view = GetComponent<Widget>();
    glm::vec2 center = view ? glm::vec2(view->localCenter()) : glm::vec2(0.0f);
    // The distance a coast would cover: v / damping.
    glm::vec2 travel = momentumDamping > 0.0f ? velocity_ / momentumDamping : glm::vec2(0.0f);
    if (Transform* t = NearestChild(center - travel)) CenterOn(t);
  }
}

void ScrollView::Update() {
  if (dragging_) {
    // A finger held still stops the content: no fling when it lets go.
    if (Time::frameCount - lastDragFrame_ > 1) velocity_ *= 0.5f;
    return;
  }
  float dt = Time::unscaledDeltaTime;
  if (dt <= 0.0f) return;
  float spring = 1.0f - std::exp(-springStrength * dt);
  if (GameObject* goal = target_.get()) {
    glm::vec2 off = ChildOffset(goal->transform());
    if (glm::length(off) <= kSnapDistance) {
      MoveContent(off);
      target_.reset();
    } else {
      MoveContent(off * spring);
    }
    return;
  }
  if (glm::length(velocity_) > kStopSpeed) {
    MoveContent(velocity_ * dt);
    velocity_ *= std::exp(-momentumDamping * dt);
  } else {
    velocity_ = glm::vec2(0.0f);
  }
  // Centring keeps the content where the children are; bounds apply to free scrolling.
  if (restrictWithinBounds && !centerOnChild) {
    glm::vec2 off = RestrictOffset();
    if (glm::length(off) > 0.0f) {
      if (off.x * velocity_.x < 0.0f) velocity_.x = 0.0f;
      if (off.y * velocity_.y < 0.0f) velocity_.y = 0.0f;
      MoveContent(glm::length(off) <= kSnapDistance ? off : off * spring);
    }
  }
}

}  // namespace engine
