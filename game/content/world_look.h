// The play scene's world look: day and night, the district skies and the night weather.
#pragma once

#include "engine/core/object.h"

namespace game {

class GameController;

// Flashes the sky while the night's lightning is on.
class SkyFlash : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Set(float v);
  float time_ = 0;
  float last_ = -1;
};

// Builds the skybox, the weather effects under `camera` and the "SettingMaterial" object (the
// cycle and the sky selector). Call once the rest of the scene is built: the cycle takes every
// street material of the scene and its templates.
void BuildWorldLook(GameController* director, engine::Transform* camera);

}  // namespace game
