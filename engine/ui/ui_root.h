// UIRoot: the top widget of a 2D UI tree. It spans the 2D UI camera's viewport in virtual pixels
// (a fixed virtual height, 1280 by default; the width follows the aspect), so anchors to the root
// are anchors to the screen edges. Its helper builds the orthographic 2D camera (draws the widgets
// in its onPostRender) and a perspective 3D UI camera that draws models of one layer over them.
// Depends on engine/core, engine/render (Camera).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/detail/draw_list.h"
#include "engine/ui/widget.h"

namespace engine {

class Camera;

enum class UIScaling {
  FixedHeight,  // virtual height = manualHeight on every screen
  PixelPerfect  // virtual height = screen pixels, clamped to minimumHeight .. maximumHeight
};

struct UIRootDef {
  std::string name = "UI Root";
  float manualHeight = 1280.0f;          // virtual pixels from the bottom to the top of the viewport
  int layer = 5;                         // layer of the root's objects
  int layer3D = 15;                      // the only layer the 3D UI camera draws
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalized x, y, w, h of both cameras
  float cameraDepth = 10.0f;             // above the game's cameras
  bool with3DCamera = true;
  float camera3DDepth = 11.0f;           // over the widgets
  float fieldOfView3D = 60.0f;           // degrees, vertical
  std::string cameraTag;                 // tag of the 2D camera's object (empty: untagged)
  // Far from the game world so nothing of it is near the UI cameras.
  glm::vec3 position{0.0f, -5000.0f, 0.0f};
};

class UIRoot : public Widget {
 public:
  // ---- lifecycle
  // Builds the root object with its 2D camera (child "UICamera") and, when asked, the 3D UI
  // camera (child "UICamera3D").
  static UIRoot* Create(const UIRootDef& def = UIRootDef());

  // ---- scaling (read every frame)
  UIScaling scaling = UIScaling::FixedHeight;
  float manualHeight = 1280.0f;  // virtual px
  float minimumHeight = 320.0f;  // virtual px (PixelPerfect)
  float maximumHeight = 4096.0f; // virtual px (PixelPerfect)

  // ---- cameras
  Camera* camera() const { return camera_.get(); }
  Camera* camera3D() const { return camera3D_.get(); }
  // Uses these cameras (the 2D one gets the draw callback). Either may be null.
  void SetCameras(Camera* camera2D, Camera* camera3D);
  // Normalized viewport of both cameras (x, y, w, h); e.g. {0, 0.07, 1, 0.93} above a banner ad.
  void SetViewport(glm::vec4 rect);
  glm::vec4 viewport() const;

  // ---- queries (valid after the UI system ran this frame, or after Refresh)
  float activeHeight() const { return height(); }  // virtual px
  float pixelsPerUnit() const { return pixelsPerUnit_; }  // screen px per virtual px
  // Screen pixels (origin bottom-left of the screen) to the root's local virtual px (origin at
  // the centre of the viewport), and back.
  glm::vec2 ScreenToLocal(glm::vec2 screen) const;
  glm::vec2 LocalToScreen(glm::vec2 local) const;
  // A screen point on the root's plane in world space.
  glm::vec3 ScreenToWorld(glm::vec2 screen) const;
  // World to screen pixels through the 2D camera (z: distance in front of it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Whether a screen point lies inside the viewport.
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // Fits the root's size and the 2D camera to the current viewport and scaling.
  void Refresh();

  // ---- drawing
  // Rebuilds this frame's draw list now (the UI system does this once per frame).
  void BuildDrawList();
  const DrawList& drawList() const { return drawList_; }
  int64_t drawListFrame() const { return drawListFrame_; }

  // Live roots, in the order they were enabled.
  static const std::vector<UIRoot*>& all();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<Camera> camera_;
  Ref<Camera> camera3D_;
  float pixelsPerUnit_ = 1.0f;
  DrawList drawList_;
  int64_t drawListFrame_ = -1;
};

}  // namespace engine
