// CameraManager: on the UI camera; moves the UI's viewport up while a banner ad holds the
// bottom band of the screen, and back. Only the main thread moves it: a call from another
// thread is handed to the main thread and done at the start of a later frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

class CameraManager : public engine::Component {
 public:
  static constexpr glm::vec4 kAboveBanner{0.0f, 0.07f, 1.0f, 1.0f};  // clipped to the screen
  static constexpr glm::vec4 kFullScreen{0.0f, 0.0f, 1.0f, 1.0f};

  static CameraManager* Instance() { return instance; }
  static CameraManager* instance;

  engine::Ref<engine::Camera> UICamera;  // the camera on this object, taken at creation

  void FixCameraViewPort();
  void RestoreCameraViewPort();

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetViewPort(glm::vec4 rect);
};

}  // namespace game
