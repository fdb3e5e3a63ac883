// The ordered walk of a root's widgets and the draw list built from it.
// Order: panel depth, then widget depth, then hierarchy (pre-order); the same order decides
// which widget is on top for the pointer.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/detail/glm_inline.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/detail/component_cast.h"
#include "engine/ui/detail/draw_list.h"
#include "engine/ui/detail/ui_internal.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_root.h"

namespace engine::detail {

namespace {

constexpr float kInvisibleAlpha = 1.0f / 512.0f;  // below this a widget is not drawn

struct WalkContext {
  float alpha = 1.0f;
  glm::vec4 tint{1.0f};
  int panelDepth = 0;
  int maskNode = -1;
};

// `forDrawing` false: only what decides whether a widget is drawn (no button tints).
void Walk(Transform* t, WalkContext ctx, WalkResult& out, int& order, bool forDrawing) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf()) return;
  Widget* w = FindComponent<Widget>(go);
  if (w) ctx.alpha *= w->color.a;
  // The walk only enters active objects, so "active and enabled" is "enabled" here.
  if (forDrawing)
    if (Button* b = FindComponent<Button>(go); b && b->enabled()) ctx.tint = b->tint();
  if (w && w->enabled()) {
    if (CachedCast<Panel>(w)) ctx.panelDepth = w->depth;
    out.items.push_back({w, ctx.alpha, ctx.tint, ctx.panelDepth, w->depth, order++, ctx.maskNode});
    if (auto* m = CachedCast<Mask>(w)) {
      out.masks.push_back({m, ctx.maskNode});
      ctx.maskNode = static_cast<int>(out.masks.size()) - 1;
    }
  }
  for (Transform* child : t->children()) Walk(child, ctx, out, order, forDrawing);
}

struct Clip {
  bool clipped = false;
  glm::vec4 rect{0.0f};
  const Texture* mask = nullptr;
  glm::vec4 maskRect{0.0f};
};

glm::vec4 CanvasBounds(const Widget* w, const glm::mat4& canvasFromWorld) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& c : w->worldCorners()) {
    glm::vec2 p = glm::vec2(MulPointInline(canvasFromWorld, c));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
  glm::vec2 lo = glm::max(glm::vec2(a), glm::vec2(b));
  glm::vec2 hi = glm::min(glm::vec2(a) + glm::vec2(a.z, a.w), glm::vec2(b) + glm::vec2(b.z, b.w));
  return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// Canvas pixels (origin bottom-left of the camera's pixelRect) from world space.
glm::mat4 CanvasFromWorld(UIRoot* root) {
  Camera* cam = root->camera();
  glm::vec2 size;
  glm::mat4 clip;
  if (cam) {
    glm::vec4 pr = cam->pixelRect();
    size = {pr.z, pr.w};
    clip = cam->projectionMatrix() * cam->worldToCameraMatrix();
  } else {
    size = root->size() * root->pixelsPerUnit();
    glm::vec2 half = root->size() * 0.5f;
    clip = glm::mat4(1.0f);
    clip[0][0] = 1.0f / std::max(half.x, 1e-3f);
    clip[1][1] = 1.0f / std::max(half.y, 1e-3f);
    clip = clip * root->transform()->worldToLocalMatrix();
  }
  glm::mat4 viewport(1.0f);
  viewport[0][0] = 0.5f * size.x;
  viewport[1][1] = 0.5f * size.y;
  viewport[3][0] = 0.5f * size.x;
  viewport[3][1] = 0.5f * size.y;
  glm::mat4 m = viewport * clip;
  // Drop z so every widget lands on the canvas whatever its depth in front of the camera.
  m[0][2] = m[1][2] = m[2][2] = m[3][2] = 0.0f;
  return m;
}

}  // namespace

namespace {

// The walk in hierarchy order (not yet sorted).
void WalkUnsorted(UIRoot* root, WalkResult& out, bool forDrawing) {
  out.items.clear();
  out.masks.clear();
  if (!root || !root->gameObject()->activeInHierarchy()) return;
  int order = 0;
  WalkContext ctx;
  ctx.panelDepth = root->depth;
  Walk(root->transform(), ctx, out, order, forDrawing);
}

}  // namespace

void WalkRoot(UIRoot* root, WalkResult& out) {
  WalkUnsorted(root, out, true);
  // `order` is unique, so no two items tie and a plain sort gives the stable order (without
  // the stable sort's buffer).
  std::sort(out.items.begin(), out.items.end(), [](const WalkItem& a, const WalkItem& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
}

bool InsideMasks(const WalkResult& walk, int node, const glm::vec3& world) {
  for (; node >= 0; node = walk.masks[static_cast<size_t>(node)].parent)
    if (!walk.masks[static_cast<size_t>(node)].mask->ContainsWorldPoint(world)) return false;
  return true;
}

void BuildDrawList(UIRoot* root, DrawList& out) {
  out.Clear();
  root->Refresh();
  static WalkResult walk;  // reused: the UI runs on the main thread only
  // Frames that draw nothing need neither the drawing order nor the tints.
  const bool drawing = !Renderer::visibilityOnly();
  if (drawing)
    WalkRoot(root, walk);
  else
    WalkUnsorted(root, walk, false);
  if (walk.items.empty()) return;

  glm::mat4 canvasFromWorld = CanvasFromWorld(root);
  std::vector<Clip> clips(walk.masks.size());
  for (size_t i = 0; i < walk.masks.size(); ++i) {
    const MaskNode& n = walk.masks[i];
    Clip c = n.parent >= 0 ? clips[static_cast<size_t>(n.parent)] : Clip{};
    glm::vec4 r = CanvasBounds(n.mask, canvasFromWorld);
    c.rect = c.clipped ? Intersect(c.rect, r) : r;
    c.clipped = true;
    if (n.mask->alphaTexture) {
      c.mask = n.mask->alphaTexture.get();
      c.maskRect = r;
    }
    clips[i] = c;
  }

  if (!drawing) {
    // Nothing draws the list: only what Fill would have brought up to date.
    for (const WalkItem& item : walk.items) {
      if (item.alpha < kInvisibleAlpha) continue;
      const Clip clip = item.maskNode >= 0 ? clips[static_cast<size_t>(item.maskNode)] : Clip{};
      if (clip.clipped && (clip.rect.z <= 0.0f || clip.rect.w <= 0.0f)) continue;
      item.widget->PrepareFill();
    }
    return;
  }

  WidgetGeometry geo;
  geo.list = &out;
  geo.rootPixelsPerUnit = root->pixelsPerUnit();
  for (const WalkItem& item : walk.items) {
    if (item.alpha < kInvisibleAlpha) continue;
    Widget* w = item.widget;
    geo.toCanvas = MulInline(canvasFromWorld, w->transform()->localToWorldMatrix());
    glm::vec2 ax(geo.toCanvas[0]), ay(geo.toCanvas[1]);
    geo.pixelsPerUnit = std::sqrt(std::abs(ax.x * ay.y - ax.y * ay.x));
    geo.axisAligned = std::abs(ax.y) < 1e-4f && std::abs(ay.x) < 1e-4f && ax.x > 0.0f && ay.y > 0.0f;
    glm::vec4 color = w->color;
    color.a = item.alpha;
    if (w->TakesButtonTint()) color *= item.tint;
    geo.color = color;
    geo.widget = w;
    const Clip clip = item.maskNode >= 0 ? clips[static_cast<size_t>(item.maskNode)] : Clip{};
    geo.clipped = clip.clipped;
    geo.clip = clip.rect;
    geo.mask = clip.mask;
    geo.maskRect = clip.maskRect;
    // Fully clipped away: nothing to draw.
    if (clip.clipped && (clip.rect.z <= 0.0f || clip.rect.w <= 0.0f)) continue;
    geo.Begin();
    w->Fill(geo);
  }
}

}  // namespace engine::detail
