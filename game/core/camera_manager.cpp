#include "game/core/camera_manager.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"
#include "sdk/main_thread.h"

namespace game {

CameraManager* CameraManager::instance = nullptr;

void CameraManager::Awake() {
  instance = this;
  UICamera = GetComponent<engine::Camera>();
}

void CameraManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraManager::FixCameraViewPort() { SetViewPort(kAboveBanner); }
void CameraManager::RestoreCameraViewPort() { SetViewPort(kFullScreen); }

void CameraManager::SetViewPort(glm::vec4 rect) {
  if (!sdk::MainThread::IsMainThread()) {
    // A banner callback on the SDK's own thread: the frame may be reading the viewport now.
    sdk::MainThread::Post([rect] {
      if (instance) instance->SetViewPort(rect);
    });
    return;
  }
  engine::Camera* camera = UICamera.get();
  if (!camera) return;
  // The UI root spans its camera's viewport; it moves its 3D camera along and refits.
  for (engine::UIRoot* root : engine::UIRoot::all())
    if (root->camera() == camera) {
      root->SetViewport(rect);
      return;
    }
  camera->rect = rect;
}

}  // namespace game
