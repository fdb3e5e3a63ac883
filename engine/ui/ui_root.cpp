// UI roots: scaling to the viewport, camera setup, draw list ownership.
#include "engine/ui/ui_root.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/detail/ui_internal.h"

namespace engine {

namespace {

// The 2D camera sits this many virtual px in front of the widgets (which live near z = 0).
constexpr float kCameraDistance = 1000.0f;

// Built on first use, so a root may be enabled at whatever point in start-up. OnEnable and
// OnDisable keep it, and its order is the order of enabling, which RootsTopFirst falls back on for
// ties.
std::vector<UIRoot*>& LiveRoots() {
  static std::vector<UIRoot*> roots;
  return roots;
}

// Stands in for a camera's pixelRect when the root has no 2D camera: x, y, width, height in
// pixels.
glm::vec4 ScreenRect() {
  glm::ivec2 s = Renderer::screenSize();
  return {0.0f, 0.0f, static_cast<float>(s.x), static_cast<float>(s.y)};
}

}  // namespace

// The root and its cameras are built inside one deferred section. Refresh comes last because it
// sizes the root from the 2D camera's pixelRect, so the camera and its rect must be in place
// first.
UIRoot* UIRoot::Create(const UIRootDef& def) {
  World::Get().BeginDeferred();
  GameObject* go = GameObject::Create(def.name);
  go->SetLayer(def.layer);
  go->transform()->SetPosition(def.position);
  UIRoot* root = go->AddComponent<UIRoot>();
  root->manualHeight = def.manualHeight;

  GameObject* camGo = GameObject::Create("UICamera", go->transform());
  camGo->SetLayer(def.layer);
  if (!def.cameraTag.empty()) camGo->SetTag(def.cameraTag);
  camGo->transform()->SetLocalPosition({0.0f, 0.0f, -kCameraDistance});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->nearClipPlane = 1.0f;
  // Widgets near z = 0 are 1000 units away, so with an unscaled root a widget may sit at local z
  // from -999 to 2000 before the clip planes cut it.
  cam->farClipPlane = 3.0f * kCameraDistance;
  cam->cullingMask = 0;  // the widgets are drawn by onPostRender, not as meshes
  cam->clearFlags = CameraClearFlags::Depth;
  cam->depth = def.cameraDepth;
  cam->rect = def.viewport;

  Camera* cam3D = nullptr;
  if (def.with3DCamera) {
    GameObject* go3D = GameObject::Create("UICamera3D", go->transform());
    go3D->SetLayer(def.layer3D);
    go3D->transform()->SetLocalPosition({0.0f, 0.0f, -kCameraDistance});
    cam3D = go3D->AddComponent<Camera>();
    cam3D->orthographic = false;
    cam3D->fieldOfView = def.fieldOfView3D;
    cam3D->nearClipPlane = 0.3f;
    cam3D->farClipPlane = 100.0f;
    // The & 31 keeps the shift inside the 32-bit mask; the default layer 15 gives 0x8000.
    cam3D->cullingMask = 1u << (def.layer3D & 31);
    cam3D->clearFlags = CameraClearFlags::Depth;
    cam3D->depth = def.camera3DDepth;
    cam3D->rect = def.viewport;
  }
  root->SetCameras(cam, cam3D);
  World::Get().EndDeferred();
  root->Refresh();
  return root;
}

void UIRoot::SetCameras(Camera* camera2D, Camera* camera3D) {
  // A replaced camera must lose its callback, or it would go on drawing this root's widgets beside
  // the new one. Passing the same camera again just installs a fresh callback.
  if (Camera* old = camera_.get(); old && old != camera2D) old->onPostRender = nullptr;
  camera_ = camera2D;
  camera3D_ = camera3D;
  if (!camera2D) return;
  // The callback holds a Ref instead of this because the camera can outlive the root; a root that
  // is gone or disabled draws nothing.
  Ref<UIRoot> self(this);
  camera2D->onPostRender = [self](Camera&) {
    UIRoot* root = self.get();
    if (!root || !root->isActiveAndEnabled()) return;
    // UISystem::Draw makes the same test, so whichever comes first in a frame builds the list and
    // the other reuses it.
    if (root->drawListFrame_ != Time::frameCount) root->BuildDrawList();
    detail::SubmitDrawList(root->drawList_);
  };
}

// The rect is kept in the cameras themselves, and they must have it before Refresh reads it back
// as pixels.
void UIRoot::SetViewport(glm::vec4 rect) {
  if (Camera* c = camera_.get()) c->rect = rect;
  if (Camera* c = camera3D_.get()) c->rect = rect;
  Refresh();
}

glm::vec4 UIRoot::viewport() const {
  if (Camera* c = camera_.get()) return c->rect;
  return {0.0f, 0.0f, 1.0f, 1.0f};
}

// Example: a 1080 x 1920 viewport with FixedHeight 1280 gives a width of 1280 * 1080 / 1920 = 720
// and 1920 / 1280 = 1.5 screen pixels per unit.
void UIRoot::Refresh() {
  Camera* cam = camera_.get();
  glm::vec4 pr = cam ? cam->pixelRect() : ScreenRect();
  float h = scaling == UIScaling::FixedHeight ? manualHeight
                                              : std::clamp(pr.w, minimumHeight, std::max(minimumHeight, maximumHeight));
  // Written as a negation so that NaN is caught too. The height is a divisor below and must stay
  // positive.
  if (!(h > 1.0f)) h = 1.0f;
  float w = pr.w > 0.0f ? h * pr.z / pr.w : h;
  // The screen mapping takes local (0, 0) as the centre of the viewport, so the pivot is put back
  // on each refresh.
  pivot = {0.5f, 0.5f};
  SetSize({w, h});
  pixelsPerUnit_ = pr.w > 0.0f ? pr.w / h : 1.0f;
  if (cam) {
    cam->orthographic = true;
    // orthographicSize is half the visible height in world units, hence the root's own scale: 640
    // for height 1280 at scale 1. A mirrored root still needs a positive size.
    cam->orthographicSize = 0.5f * h * std::abs(transform()->lossyScale().y);
  }
}

// ---- screen mapping ---------------------------------------------------------------------------

glm::vec2 UIRoot::ScreenToLocal(glm::vec2 screen) const {
  return glm::vec2(transform()->InverseTransformPoint(ScreenToWorld(screen)));
}

glm::vec2 UIRoot::LocalToScreen(glm::vec2 local) const {
  return glm::vec2(WorldToScreenPoint(transform()->TransformPoint({local, 0.0f})));
}

glm::vec3 UIRoot::ScreenToWorld(glm::vec2 screen) const {
  if (Camera* cam = camera_.get()) {
    // Depth of the root's plane along the camera's view direction, 1000 for an unscaled root from
    // Create. Without it the point would not land on the widgets' plane.
    float dist = glm::dot(transform()->position() - cam->transform()->position(), cam->transform()->forward());
    return cam->ScreenToWorldPoint({screen, dist});
  }
  glm::vec4 pr = ScreenRect();
  // Example without a camera: on a 1080 x 1920 screen at 1.5 pixels per unit, the point (810, 960)
  // is 270 pixels right of the centre and becomes local (180, 0).
  glm::vec2 local = (screen - glm::vec2(pr.x + 0.5f * pr.z, pr.y + 0.5f * pr.w)) / pixelsPerUnit_;
  return transform()->TransformPoint({local, 0.0f});
}

glm::vec3 UIRoot::WorldToScreenPoint(const glm::vec3& world) const {
  if (Camera* cam = camera_.get()) return cam->WorldToScreenPoint(world);
  glm::vec4 pr = ScreenRect();
  glm::vec3 local = transform()->InverseTransformPoint(world);
  return {pr.x + 0.5f * pr.z + local.x * pixelsPerUnit_, pr.y + 0.5f * pr.w + local.y * pixelsPerUnit_, 0.0f};
}

bool UIRoot::ContainsScreenPoint(glm::vec2 s) const {
  glm::vec4 pr = camera_ ? camera_->pixelRect() : ScreenRect();
  // Left and bottom edges count as inside, right and top do not, so two viewports that share an
  // edge never both claim a point on it.
  return s.x >= pr.x && s.y >= pr.y && s.x < pr.x + pr.z && s.y < pr.y + pr.w;
}

// ---- drawing ----------------------------------------------------------------------------------

void UIRoot::BuildDrawList() {
  // The stamp is what the once-per-frame checks compare; calling this directly rebuilds even when
  // the list is already current.
  drawListFrame_ = Time::frameCount;
  detail::BuildDrawList(this, drawList_);
}

const std::vector<UIRoot*>& UIRoot::all() { return LiveRoots(); }

void UIRoot::OnEnable() {
  Widget::OnEnable();
  // The search keeps a root from being listed twice, which would lay it out and hit-test it twice.
  if (std::find(LiveRoots().begin(), LiveRoots().end(), this) == LiveRoots().end()) LiveRoots().push_back(this);
}

void UIRoot::OnDisable() { std::erase(LiveRoots(), this); }

}  // namespace engine
