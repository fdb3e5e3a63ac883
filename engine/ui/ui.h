// The UI layer's entry point: installing its frame system, its settings and the pointer queries
// game code uses to ignore touches that widgets took. Including this header brings in every
// widget type.
//
// Keyframe clips: UI::Install registers the float properties "alpha", "width", "height"
// (widgets) and "fillAmount" (sprites) with engine/anim, so an Animation clip can fade, pop
// (through its localScale channels) or fill widgets.
//
// Frame order: FrameBegin lays out anchors (so Start and Update see placed widgets);
// BeforeLateUpdate delivers pointer events, advances tweens, lays out again and places models
// over widgets; Draw builds each root's draw list, which its 2D camera's onPostRender submits.
// Main thread only. Depends on engine/core, engine/input, engine/render, engine/anim.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/model_over_widget.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/texture_widget.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"

namespace engine {

struct Template;

struct UISettings {
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  float dragThreshold = 16.0f;  // virtual px a press must travel before it becomes a drag
};

struct UI {
  // ---- lifecycle
  // Registers the UI frame system (again: no effect). Install engine/input's system too.
  static void Install();
  static void Uninstall();
  static UISettings& settings();

  // ---- pointer queries (any time in the frame; they hit-test the current positions)
  // The topmost widget that takes the pointer at a screen point (pixels, origin bottom-left), or
  // null. A modal panel answers for every point it blocks.
  static Widget* WidgetAt(glm::vec2 screen);
  // Whether any current touch (or the mouse, when no button is down) is over such a widget.
  static bool PointerOverWidget();
  // Whether a touch that began this frame landed on a widget: game code skips its own handling.
  static bool ConsumedTouchThisFrame();
  // Whether the press of this finger (mouse: 0) began on a widget; stays true until it ends.
  static bool TouchStartedOnWidget(int fingerId);
  // Screen position of the pointer whose event is being delivered (valid inside UI callbacks).
  static glm::vec2 pointerPosition();

  // ---- helpers
  // Applies every root's anchors now (after building a screen, before reading positions).
  static void LayoutNow();
  // An instance of `source` under `parent` at the parent's origin (local position 0, scale 1),
  // on the parent's layer.
  static GameObject* InstantiateUnder(const Template* source, Transform* parent);
  // Moves `model` over the centre of `widget`: the widget's screen point in its root's 2D camera,
  // taken into the 3D UI camera at its near plane + `depthOffset` world units.
  static void PlaceModelOverWidget(Transform* model, const Widget* widget, float depthOffset = 2.0f);
};

}  // namespace engine
