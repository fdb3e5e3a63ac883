// Widget rects, anchors and the geometry sink.
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/detail/glm_inline.h"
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
  // Only closes the command; EnsureCommand opens the next one when a triangle arrives, so a switch
  // without triangles leaves no empty command.
  open_ = false;
}

void WidgetGeometry::EnsureCommand() {
  if (open_) return;
  DrawCommand cmd;
  cmd.texture = texture_;
  cmd.first = static_cast<uint32_t>(list->vertices.size());
  // Clip, mask and widget are copied when the command opens: changing these fields while it is
  // open has no effect on triangles added to it.
  cmd.clipped = clipped;
  cmd.clip = clip;
  cmd.mask = mask;
  cmd.maskRect = maskRect;
  cmd.widget = widget;
  list->commands.push_back(cmd);
  open_ = true;
}

namespace {
// Every glyph and sprite corner goes through here.
glm::vec2 ToCanvas(const glm::mat4& m, glm::vec2 p) { return glm::vec2(detail::MulInline(m, glm::vec4(p, 0.0f, 1.0f))); }
}  // namespace

CanvasVertex WidgetGeometry::Transform(const CanvasVertex& v) const {
  return {ToCanvas(toCanvas, v.position), v.uv, v.color};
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
  glm::vec2 q[4] = {ToCanvas(toCanvas, p0), ToCanvas(toCanvas, {p1.x, p0.y}), ToCanvas(toCanvas, p1),
                    ToCanvas(toCanvas, {p0.x, p1.y})};
  if (snap && axisAligned) {
    // One shift, taken from the first corner, moves all four, so the size stays. Corners at x 10.4
    // and 20.6 go to 10 and 20.2; rounding each alone would give 10 and 21 and stretch the
    // texture.
    glm::vec2 shift = glm::round(q[0]) - q[0];
    for (glm::vec2& x : q) x += shift;
  }
  const glm::vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  std::vector<CanvasVertex>& out = list->vertices;
  const size_t first = out.size();
  out.resize(first + 6);
  for (int k = 0; k < 6; ++k) out[first + static_cast<size_t>(k)] = {q[order[k]], uv[order[k]], c};
  list->commands.back().count += 6;
}

// ---- rect -------------------------------------------------------------------------------------

void Widget::SetSize(glm::vec2 size) { size_ = glm::max(size, glm::vec2(0.0f)); }

// The origin is the pivot: size 100 x 40 with pivot (0.5, 0) gives (-50, 0, 100, 40).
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
  // Goes up to the top of the hierarchy on each call; objects without a Widget leave the product
  // unchanged.
  for (const Transform* t = transform(); t; t = t->parent())
    if (const Widget* w = t->gameObject()->GetComponent<Widget>()) a *= w->color.a;
  return a;
}

// ---- anchors ----------------------------------------------------------------------------------

void Widget::OnEnable() { layoutDirty_ = true; }

void Widget::SetAnchors(Widget* target, float left, float bottom, float right, float top) {
  leftAnchor = {target, 0.0f, left};
  bottomAnchor = {target, 0.0f, bottom};
  // Offsets add along +x and +y on all sides: an inset of 10 is left 10 but right -10.
  rightAnchor = {target, 1.0f, right};
  topAnchor = {target, 1.0f, top};
  layoutDirty_ = true;
}

// Forced: the solved rect is written even when no input changed, which puts back a widget that a
// tween has moved.
void Widget::UpdateAnchors() { ApplyAnchors(true); }

bool Widget::ApplyAnchors(bool force) { return ApplyAnchors(force, root()); }

namespace {

// Bottom-left and top-right corners of the rect in world space (worldCorners()[0] and [2]).
void WorldLowHigh(const Widget* w, glm::vec3& lo, glm::vec3& hi) {
  glm::vec4 r = w->localRect();
  const Transform* t = w->transform();
  lo = t->TransformPoint({r.x, r.y, 0});
  hi = t->TransformPoint({r.x + r.z, r.y + r.w, 0});
}

}  // namespace

// False does not mean the layout changed, only that ApplyAnchors has to compute the key again. It
// compares against what RecordLayoutInputs stored, so an input added to one must be added to the
// other.
bool Widget::LayoutInputsUnchanged(UIRoot* r) const {
  const LayoutInputs& in = layoutInputs_;
  if (!in.valid || in.root.get() != r) return false;
  // Reading the matrix first settles the transform: any later move bumps its version.
  if (r && (r->transform()->localToWorldMatrix(), r->transform()->version() != in.rootVersion)) return false;
  const Anchor* anchors[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
  const Widget* checked = nullptr;  // edges mostly share one target: its rect is compared once
  for (int i = 0; i < 4; ++i) {
    const AnchorInput& a = in.anchors[i];
    Widget* target = anchors[i]->target.get();
    if (a.target.get() != target) return false;
    if (!target) continue;
    if (anchors[i]->relative != a.relative || anchors[i]->absolute != a.absolute) return false;
    if (target == checked) continue;
    const Transform* t = target->transform();
    t->localToWorldMatrix();
    if (t->version() != a.version || target->size_ != a.size || target->pivot != a.pivot) return false;
    checked = target;
  }
  return true;
}

void Widget::RecordLayoutInputs(UIRoot* r) {
  LayoutInputs& in = layoutInputs_;
  in.valid = true;
  if (in.root.get() != r) in.root = r;
  if (r) {
    r->transform()->localToWorldMatrix();
    in.rootVersion = r->transform()->version();
  }
  const Anchor* anchors[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
  for (int i = 0; i < 4; ++i) {
    AnchorInput& a = in.anchors[i];
    Widget* target = anchors[i]->target.get();
    if (a.target.get() != target) a.target = target;
    // The old numbers of a free edge do not matter: LayoutInputsUnchanged skips edges without a
    // target as well.
    if (!target) continue;
    target->transform()->localToWorldMatrix();
    a.version = target->transform()->version();
    a.size = target->size_;
    a.pivot = target->pivot;
    a.relative = anchors[i]->relative;
    a.absolute = anchors[i]->absolute;
  }
}

// Works in three steps: decide whether anything changed, place each set edge in the parent's
// space, then solve position and size per axis. OnChange can stop early twice, first on the
// recorded inputs and then on the key; a forced or dirty call and EveryFrame run through. The
// order left, right, bottom, top matters: i < 2 means the x axis.
bool Widget::ApplyAnchors(bool force, UIRoot* r) {
  if (!HasAnchors()) return false;
  const bool onChangeOnly = !force && !layoutDirty_ && anchorUpdate == AnchorUpdate::OnChange;
  if (onChangeOnly && LayoutInputsUnchanged(r)) return false;

  const Anchor* anchors[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
  const Transform* space = r ? r->transform() : nullptr;

  // World corners per anchor; edges usually share one target, whose corners are read once.
  glm::vec3 los[4], his[4];
  for (int i = 0; i < 4; ++i) {
    Widget* target = anchors[i]->target.get();
    if (!target) continue;
    int same = -1;
    for (int j = 0; j < i && same < 0; ++j)
      if (anchors[j]->target.get() == target) same = j;
    if (same >= 0) {
      los[i] = los[same];
      his[i] = his[same];
    } else {
      WorldLowHigh(target, los[i], his[i]);
    }
  }

  // The key holds each target's rect in root space, so moving this widget's parent (a sliding
  // panel) does not count as a change, while a resized screen or target does.
  std::array<float, 16> key;
  key.fill(kFreeEdge);
  for (int i = 0; i < 4; ++i) {
    const Anchor& a = *anchors[i];
    if (!a.target.get()) continue;
    glm::vec3 lo = space ? space->InverseTransformPoint(los[i]) : los[i];
    glm::vec3 hi = space ? space->InverseTransformPoint(his[i]) : his[i];
    key[i * 4 + 0] = i < 2 ? lo.x : lo.y;
    key[i * 4 + 1] = i < 2 ? hi.x : hi.y;
    key[i * 4 + 2] = a.relative;
    key[i * 4 + 3] = a.absolute;
  }
  // Recorded before the compare, so that when versions moved but the key did not (root and target
  // moved together), the next call already stops at LayoutInputsUnchanged.
  RecordLayoutInputs(r);
  bool same = std::equal(key.begin(), key.end(), layoutKey_.begin(),
                         [](float a, float b) { return std::abs(a - b) <= kLayoutEpsilon; });
  // Leaves layoutKey_ at the last applied layout, so slow drift adds up against it: a step of
  // 0.00006 is skipped once and applied the second time, at 0.00012.
  if (same && onChangeOnly) return false;
  layoutKey_ = key;
  layoutDirty_ = false;

  // Edge coordinates in the parent's space, where localPosition lives.
  const Transform* parent = transform()->parent();
  float edge[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const Anchor& a = *anchors[i];
    if (!a.target.get()) continue;
    glm::vec3 lo = parent ? parent->InverseTransformPoint(los[i]) : los[i];
    glm::vec3 hi = parent ? parent->InverseTransformPoint(his[i]) : his[i];
    float l = i < 2 ? lo.x : lo.y, h = i < 2 ? hi.x : hi.y;
    // With target edges at -50 and 50, relative 1 and absolute -10 give 50 - 10 = 40. The offset
    // is added in the parent's units, so a scaled parent scales it.
    edge[i] = l + (h - l) * a.relative + a.absolute;
  }

  glm::vec3 pos = transform()->localPosition();
  glm::vec3 scale = transform()->localScale();
  glm::vec2 size = size_;
  auto solve = [&](bool lowSet, bool highSet, float low, float high, float pivotT, float s, float& p, float& len) {
    // A scale near zero would blow up the division below; such a widget is solved as if at scale
    // 1.
    if (std::abs(s) < 1e-6f) s = 1.0f;
    if (lowSet && highSet) {
      // Two set edges fix the length: low -40, high 40 and scale 2 give 40, and pivot 0.5 puts p
      // at 0. Crossed edges give length 0 with p at the low edge.
      len = std::max(0.0f, (high - low) / s);
      p = low + pivotT * len * s;
    } else if (lowSet) {
      // One set edge keeps the length and moves the widget: in the branch below, high 40, length
      // 20, scale 1 and pivot 0.5 give p = 30.
      p = low + pivotT * len * s;
    } else if (highSet) {
      p = high - (1.0f - pivotT) * len * s;
    }
  };
  solve(leftAnchor.IsSet(), rightAnchor.IsSet(), edge[0], edge[1], pivot.x, scale.x, pos.x, size.x);
  solve(bottomAnchor.IsSet(), topAnchor.IsSet(), edge[2], edge[3], pivot.y, scale.y, pos.y, size.y);

  bool changed = false;
  if (glm::any(glm::greaterThan(glm::abs(size - size_), glm::vec2(kLayoutEpsilon)))) {
    // Virtual: pos was solved for this size and is not solved again if an override settles on
    // another.
    SetSize(size);
    changed = true;
  }
  // Differences within kLayoutEpsilon are not written, so rounding does not bump the transform's
  // version and make widgets anchored to this one compute their keys again.
  if (glm::any(glm::greaterThan(glm::abs(pos - transform()->localPosition()), glm::vec3(kLayoutEpsilon)))) {
    transform()->SetLocalPosition(pos);
    changed = true;
  }
  return changed;
}

}  // namespace engine
