// Widget: the base of every 2D UI element. A widget is a component on an object of the one
// transform hierarchy, under a UIRoot; its rect is measured in virtual pixels of the root
// (local units of the hierarchy below the root). Also the pointer callbacks (UIEventReceiver)
// and the geometry sink widgets fill when the UI is drawn.
// Depends on engine/core and engine/render (canvas vertex, texture).
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/render/canvas.h"

namespace engine {

class Texture;
class UIRoot;
class Widget;
struct DrawList;

// ---- pointer callbacks ------------------------------------------------------------------------

// Implemented by any component that wants the pointer events of the widget on its object
// (a widget itself, a button, a game component). Events are delivered in BeforeLateUpdate.
class UIEventReceiver {
 public:
  virtual ~UIEventReceiver() = default;
  virtual void OnPress(bool /*down*/) {}
  virtual void OnClick() {}  // press and release on this widget without a drag taken by a scroll view
  virtual void OnDragStart() {}
  virtual void OnDrag(glm::vec2 /*deltaVirtual*/) {}  // virtual pixels since the last drag event
  virtual void OnDragEnd() {}
  // Also receive the drags begun on descendants (scroll views); such a drag cancels the click.
  virtual bool ReceivesChildDrags() const { return false; }
};

// ---- anchors ----------------------------------------------------------------------------------

// One edge pinned to a point of another widget: target's edge coordinate at `relative`
// (0 = its left/bottom edge, 1 = its right/top) plus `absolute` virtual pixels.
struct Anchor {
  Ref<Widget> target;  // empty: the edge is free
  float relative = 0.0f;
  float absolute = 0.0f;
  bool IsSet() const { return static_cast<bool>(target); }
};

// How often anchors are applied. OnChange re-applies when the anchor or its target's rect (in
// root space) changed, so tweens may move an anchored widget until the screen is resized.
enum class AnchorUpdate { OnChange, EveryFrame };

// ---- geometry ---------------------------------------------------------------------------------

// Where a widget puts its triangles while the UI is drawn. Positions are in the widget's local
// units; the sink moves them to canvas pixels. Valid only inside Widget::Fill.
class WidgetGeometry {
 public:
  glm::vec4 color{1.0f};        // the widget's colour with inherited alpha and button tint
  float pixelsPerUnit = 1.0f;   // canvas pixels per local unit (crisp text picks its size by it)
  float rootPixelsPerUnit = 1.0f;  // the same for the root: differs while the widget is scaled
  bool axisAligned = true;      // the widget is neither rotated nor mirrored on screen

  // Later triangles use `texture` (null: white); switching starts a new command.
  void SetTexture(const Texture* texture);
  void AddTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c);
  // An axis-aligned quad from (x0, y0) to (x1, y1) with uvs (u0, v0) .. (u1, v1). `snap` moves
  // it to whole canvas pixels (text drawn 1:1 from its atlas stays crisp).
  void AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color, bool snap = false);

  // ---- used by the draw builder
  DrawList* list = nullptr;
  glm::mat4 toCanvas{1.0f};
  const Widget* widget = nullptr;
  bool clipped = false;
  glm::vec4 clip{0.0f};
  const Texture* mask = nullptr;
  glm::vec4 maskRect{0.0f};
  void Begin();

 private:
  const Texture* texture_ = nullptr;
  bool open_ = false;
  CanvasVertex Transform(const CanvasVertex& v) const;
  void EnsureCommand();
};

// ---- widget -----------------------------------------------------------------------------------

class Widget : public Component, public UIEventReceiver {
 public:
  // ---- look (read when drawn; change any time)
  glm::vec4 color{1.0f};       // rgb tints this widget; alpha also multiplies every widget below it
  glm::vec2 pivot{0.5f, 0.5f}; // 0..1 inside the rect; the transform's origin sits there
  int depth = 0;               // draw and hit order among widgets of the same panel: higher on top
  bool raycastTarget = false;  // the rect takes pointer events (buttons switch it on)

  // ---- anchors (applied by the UI system; see AnchorUpdate)
  Anchor leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  AnchorUpdate anchorUpdate = AnchorUpdate::OnChange;

  // ---- rect (virtual pixels)
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  glm::vec2 size() const { return size_; }
  void SetWidth(float w) { SetSize({w, size_.y}); }
  void SetHeight(float h) { SetSize({size_.x, h}); }
  virtual void SetSize(glm::vec2 size);
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // x, y, w, h of the rect in local units (x, y: bottom-left corner relative to the pivot).
  glm::vec4 localRect() const;
  glm::vec3 localCenter() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> worldCorners() const;
  glm::vec3 worldCenter() const;
  // Whether a point in world space (projected along the local z axis) lies in the rect.
  bool ContainsWorldPoint(const glm::vec3& world) const;

  // ---- hierarchy queries
  UIRoot* root() const;  // nearest UIRoot at or above this object
  // Alpha multiplied down from the root to this widget.
  float finalAlpha() const;

  // ---- anchors
  // Pins all four edges to `target` (left/bottom to its left/bottom, right/top to its right/top)
  // with offsets in virtual pixels; a null target frees them.
  void SetAnchors(Widget* target, float left, float bottom, float right, float top);
  // Applies the anchors now (the UI system also does this at the start and middle of a frame).
  void UpdateAnchors();
  bool HasAnchors() const {
    return leftAnchor.IsSet() || rightAnchor.IsSet() || bottomAnchor.IsSet() || topAnchor.IsSet();
  }

  // ---- drawing
  // Adds this widget's triangles (local units). The base widget draws nothing (a container).
  virtual void Fill(WidgetGeometry& /*geometry*/) {}
  // What Fill brings up to date besides the geometry (a label's layout and size), for frames
  // that build no geometry because nothing draws it.
  virtual void PrepareFill() {}
  // Whether Fill uses the button tint of an enclosing button (sprites do, labels do not).
  virtual bool TakesButtonTint() const { return false; }

  void OnEnable() override;

  // Layout bookkeeping (UI system only): returns whether the widget moved or resized.
  bool ApplyAnchors(bool force);
  // The same with this widget's root() already known (the layout walk finds it on the way down).
  bool ApplyAnchors(bool force, UIRoot* root);

 protected:
  glm::vec2 size_{100.0f, 100.0f};

 private:
  // What the layout key was last computed from. While none of it changed the key cannot have
  // changed, so a settled widget skips the corner transforms.
  struct AnchorInput {
    Ref<Widget> target;
    uint64_t version = 0;  // of the target's transform
    glm::vec2 size{0.0f}, pivot{0.0f};
    float relative = 0.0f, absolute = 0.0f;
  };
  struct LayoutInputs {
    bool valid = false;
    Ref<UIRoot> root;
    uint64_t rootVersion = 0;
    AnchorInput anchors[4];
  };
  bool LayoutInputsUnchanged(UIRoot* root) const;
  void RecordLayoutInputs(UIRoot* root);

  bool layoutDirty_ = true;
  std::array<float, 16> layoutKey_{};
  LayoutInputs layoutInputs_;
};

}  // namespace engine
