/*
 * Turns a camera's settings and its object's transform into view and projection matrices, and uses
 * them to convert points between world, screen and viewport space. Enabled cameras add themselves
 * to a shared live list, which main() and allCameras() read. The pixel rectangle follows the
 * current screen size, and the aspect ratio, the projection and the point conversions build on it.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/scene_lists.h"
#include "engine/render/renderer.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* c : detail::LiveCameras().items)
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return detail::LiveCameras().items; }

void Camera::OnEnable() { detail::LiveCameras().Add(this); }
void Camera::OnDisable() { detail::LiveCameras().Remove(this); }

glm::vec4 Camera::pixelRect() const {
  glm::vec2 screen(Renderer::screenSize());
  // Both corners are clamped, not the width: x = -0.25 with w = 0.5 on an 800 pixel screen gives x
  // 0 and width 200. A rect wholly outside gets size 0.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
  return {x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x, std::max(0.0f, y1 - y0) * screen.y};
}

float Camera::aspect() const {
  glm::vec4 r = pixelRect();
  // An empty rectangle counts as square, so the projection never divides by zero.
  return r.w > 0.0f && r.z > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  glm::vec3 position = t->position();  // settles the transform, so the version below is current
  if (viewVersion_ == t->version()) return view_;
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(t->rotation());
  // The world is left-handed (+z ahead); GL views look down -z. Flipping z keeps +x on the right.
  view_ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
  viewVersion_ = t->version();
  return view_;
}

glm::mat4 Camera::projectionMatrix() const {
  // Keeps near above zero and far beyond near, as the projection divides by their difference.
  float nearZ = std::max(nearClipPlane, 1e-4f);
  float farZ = std::max(farClipPlane, nearZ + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearZ, farZ);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), aspect(), nearZ, farZ);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix() * view;
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  glm::vec4 r = pixelRect();
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec4 r = pixelRect();
  glm::vec2 ndc((r.z > 0 ? (screen.x - r.x) / r.z : 0.5f) * 2.0f - 1.0f,
                (r.w > 0 ? (screen.y - r.y) / r.w : 0.5f) * 2.0f - 1.0f);
  glm::mat4 p = projectionMatrix();
  float d = screen.z;
  glm::vec3 view;
  // Undoes the projection by hand. In perspective clip.w equals the distance d, so ndc is
  // multiplied by d before dividing by the matrix scale; orthographic has no such divide but may
  // have an offset.
  if (orthographic)
    view = {(ndc.x - p[3][0]) / p[0][0], (ndc.y - p[3][1]) / p[1][1], -d};
  else
    view = {ndc.x * d / p[0][0], ndc.y * d / p[1][1], -d};
  return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 s = WorldToScreenPoint(world);
  glm::vec4 r = pixelRect();
  return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  glm::vec4 r = pixelRect();
  return ScreenToWorldPoint({r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z});
}

}  // namespace engine
