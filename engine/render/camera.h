// Camera component: what part of the world is drawn where on the screen, and the hook the UI
// layer draws in (onPostRender). World convention: y up, +z forward, +x right; the view mirrors
// nothing the player sees (+x stays on the right of the screen).
// Depends on engine/core.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  // ---- settings (read every frame; change them any time)
  bool orthographic = false;
  float fieldOfView = 60.0f;      // degrees, vertical (perspective)
  float orthographicSize = 5.0f;  // world units, half the view height (orthographic)
  float nearClipPlane = 0.3f;     // world units
  float farClipPlane = 1000.0f;   // world units
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalized viewport x, y, w, h; clipped to the screen
  uint32_t cullingMask = 0xffffffffu;      // bit n draws layer n
  float depth = 0.0f;                      // cameras draw in increasing depth
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool blurEnabled = false;  // blur what this camera drew (before onPostRender)

  // Called after the camera drew its layers, by both back ends; Canvas calls are valid inside.
  std::function<void(Camera&)> onPostRender;

  // ---- queries
  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras of active objects, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  glm::vec4 pixelRect() const;  // x, y, w, h in pixels, origin bottom-left of the screen
  float aspect() const;         // width / height of pixelRect
  // World to view space (GL convention: looking down -z, x right, y up). Ignores the object's scale.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;  // view space to clip space (GL, depth -1..1)

  // Screen points are pixels from the bottom-left of the screen; z is the distance in world units
  // in front of the camera (along its forward axis). Viewport points are 0..1 over `rect`.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

  size_t liveSlot = static_cast<size_t>(-1);  // renderer bookkeeping: place in the live list

 private:
  // worldToCameraMatrix() of the transform at viewVersion_ (cameras are asked many times a frame).
  mutable glm::mat4 view_{1.0f};
  mutable uint64_t viewVersion_ = 0;  // 0: not computed (versions start at 1)
};

}  // namespace engine
