// Masks that follow a widget's size every frame: the sprite's own size, a share of another
// widget's size, and a masked spark whose sweep tween runs corner to corner over the mask.
// AnchorModelToWidget keeps a 3D model over a widget at every physics step.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {
class Camera;
class Mask;
class Sprite;
class TweenPosition;
class Widget;
}  // namespace engine

namespace game {

class GUISpriteMask : public engine::Component {
 public:
  engine::Mask* mask = nullptr;
  engine::Sprite* sprite = nullptr;
  void Start() override;
  void Update() override;
};

class AdaptMaskToWidget : public engine::Component {
 public:
  engine::Widget* widget = nullptr;
  float distFactor = 1;  // kept with the editor data; not used
  glm::vec2 sizePercentage{100, 100};
  engine::Mask* mask = nullptr;
  void Start() override;
  void Update() override;
};

class GUISparkMask : public engine::Component {
 public:
  engine::Mask* mask = nullptr;
  engine::Sprite* sprite = nullptr;         // the parent's
  engine::TweenPosition* tween = nullptr;   // the first among the children
  float distFactor = 1;
  glm::vec2 sizePercentage{100, 100};
  void Start() override;
  void Update() override;
};

class AnchorModelToWidget : public engine::Component {
 public:
  engine::Widget* anchoredWidget = nullptr;
  engine::Camera* cameraGUI = nullptr;
  engine::Camera* cameraGUI3D = nullptr;
  void OnEnable() override;
  void FixedUpdate() override;
};

}  // namespace game
