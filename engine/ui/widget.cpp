// Widget rects, anchors and the geometry sink.
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/detail/draw_list.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {
constexpr float kFreeEdge = -1e30f;  // layout key of an edge without anchor
constexpr float kLayoutEpsilon = 1e-4f;  // virtual px; smaller moves are not changes
}  // namespace

// ---- geometry ---------------------------------------------------------------------------------

void WidgetGeometry::Begin() {
  texture_ = nullptr;
  open_ = false;
}

void WidgetGeometry::SetTexture(const Texture* texture) {
  if (texture == texture_) return;
  texture_ = texture;
  open_ = false;
}

void WidgetGeometry::EnsureCommand() {
  if (open_) return;
  DrawCommand cmd;
  cmd.texture = texture_;
  cmd.first = static_cast<uint32_t>(list->vertices.size());
  cmd.clipped = clipped;
  cmd.clip = clip;
  cmd.mask = mask;
  cmd.maskRect = maskRect;
  cmd.widget = widget;
  list->commands.push_back(cmd);
  open_ = true;
}

CanvasVertex WidgetGeometry::Transform(const CanvasVertex& v) const {
  glm::vec4 p = toCanvas * glm::vec4(v.position, 0.0f, 1.0f);
  return {glm::vec2(p), v.uv, v.color};
}

void WidgetGeometry::AddTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
  EnsureCommand();
  list->vertices.push_back(Transform(a));
  list->vertices.push_back(Transform(b));
  list->vertices.push_back(Transform(c));
  list->commands.back().count += 3;
}

void WidgetGeometry::AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c, bool snap) {
  EnsureCommand();
  CanvasVertex v[4] = {Transform({p0, uv0, c}), Transform({{p1.x, p0.y}, {uv1.x, uv0.y}, c}),
                       Transform({p1, uv1, c}), Transform({{p0.x, p1.y}, {uv0.x, uv1.y}, c})};
  if (snap && axisAligned) {
    glm::vec2 shift = glm::round(v[0].position) - v[0].position;
    for (CanvasVertex& x : v) x.position += shift;
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) list->vertices.push_back(v[i]);
  list->commands.back().count += 6;
}

// ---- rect -------------------------------------------------------------------------------------

void Widget::SetSize(glm::vec2 size) { size_ = glm::max(size, glm::vec2(0.0f)); }

glm::vec4 Widget::localRect() const { return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y}; }

glm::vec3 Widget::localCenter() const { return {(0.5f - pivot.x) * size_.x, (0.5f - pivot.y) * size_.y, 0.0f}; }

std::array<glm::vec3, 4> Widget::worldCorners() const {
  glm::vec4 r = localRect();
  const Transform* t = transform();
  return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.w, 0}),
          t->TransformPoint({r.x + r.z, r.y + r.w, 0}), t->TransformPoint({r.x + r.z, r.y, 0})};
}

glm::vec3 Widget::worldCenter() const { return transform()->TransformPoint(localCenter()); }

bool Widget::ContainsWorldPoint(const glm::vec3& world) const {
  glm::vec3 p = transform()->InverseTransformPoint(world);
  glm::vec4 r = localRect();
  return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

UIRoot* Widget::root() const { return GetComponentInParent<UIRoot>(); }

float Widget::finalAlpha() const {
  float a = 1.0f;
  for (const Transform* t = transform(); t; t = t->parent())
    if (const Widget* w = t->gameObject()->GetComponent<Widget>()) a *= w->color.a;
  return a;
}

// ---- anchors ----------------------------------------------------------------------------------

void Widget::OnEnable() { layoutDirty_ = true; }

void Widget::SetAnchors(Widget* target, float left, float bottom, float right, float top) {
  leftAnchor = {target, 0.0f, left};
  bottomAnchor = {target, 0.0f, bottom};
  rightAnchor = {target, 1.0f, right};
  topAnchor = {target, 1.0f, top};
  layoutDirty_ = true;
}

void Widget::UpdateAnchors() { ApplyAnchors(true); }

bool Widget::ApplyAnchors(bool force) {
  if (!HasAnchors()) return false;
  const Anchor* anchors[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
  UIRoot* r = root();
  const Transform* space = r ? r->transform() : nullptr;

  // The key holds each target's rect in root space, so moving this widget's parent (a sliding
  // panel) does not count as a change, while a resized screen or target does.
  std::array<float, 16> key;
  key.fill(kFreeEdge);
  for (int i = 0; i < 4; ++i) {
    const Anchor& a = *anchors[i];
    Widget* target = a.target.get();
    if (!target) continue;
    auto c = target->worldCorners();
    glm::vec3 lo = space ? space->InverseTransformPoint(c[0]) : c[0];
    glm::vec3 hi = space ? space->InverseTransformPoint(c[2]) : c[2];
    key[i * 4 + 0] = i < 2 ? lo.x : lo.y;
    key[i * 4 + 1] = i < 2 ? hi.x : hi.y;
    key[i * 4 + 2] = a.relative;
    key[i * 4 + 3] = a.absolute;
  }
  bool same = std::equal(key.begin(), key.end(), layoutKey_.begin(),
                         [](float a, float b) { return std::abs(a - b) <= kLayoutEpsilon; });
  if (same && !force && !layoutDirty_ && anchorUpdate == AnchorUpdate::OnChange) return false;
  layoutKey_ = key;
  layoutDirty_ = false;

  // Edge coordinates in the parent's space, where localPosition lives.
  const Transform* parent = transform()->parent();
  float edge[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const Anchor& a = *anchors[i];
    Widget* target = a.target.get();
    if (!target) continue;
    auto c = target->worldCorners();
    glm::vec3 lo = parent ? parent->InverseTransformPoint(c[0]) : c[0];
    glm::vec3 hi = parent ? parent->InverseTransformPoint(c[2]) : c[2];
    float l = i < 2 ? lo.x : lo.y, h = i < 2 ? hi.x : hi.y;
    edge[i] = l + (h - l) * a.relative + a.absolute;
  }

  glm::vec3 pos = transform()->localPosition();
  glm::vec3 scale = transform()->localScale();
  glm::vec2 size = size_;
  auto solve = [&](bool lowSet, bool highSet, float low, float high, float pivotT, float s, float& p, float& len) {
    if (std::abs(s) < 1e-6f) s = 1.0f;
    if (lowSet && highSet) {
      len = std::max(0.0f, (high - low) / s);
      p = low + pivotT * len * s;
    } else if (lowSet) {
      p = low + pivotT * len * s;
    } else if (highSet) {
      p = high - (1.0f - pivotT) * len * s;
    }
  };
  solve(leftAnchor.IsSet(), rightAnchor.IsSet(), edge[0], edge[1], pivot.x, scale.x, pos.x, size.x);
  solve(bottomAnchor.IsSet(), topAnchor.IsSet(), edge[2], edge[3], pivot.y, scale.y, pos.y, size.y);

  bool changed = false;
  if (glm::any(glm::greaterThan(glm::abs(size - size_), glm::vec2(kLayoutEpsilon)))) {
    SetSize(size);
    changed = true;
  }
  if (glm::any(glm::greaterThan(glm::abs(pos - transform()->localPosition()), glm::vec3(kLayoutEpsilon)))) {
    transform()->SetLocalPosition(pos);
    changed = true;
  }
  return changed;
}

}  // namespace engine
