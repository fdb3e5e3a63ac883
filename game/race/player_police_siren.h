// The chasing car's siren: the looped wail on its own 3D source (heard within distOn) and
// the roof flares flashing blue, then red. A flare's brightness is drawn as its scale.
#pragma once

#include "engine/core/object.h"

namespace engine {
class AudioSource;
}

namespace game {

class PlayerPoliceSiren : public engine::Component {
 public:
  engine::Ref<engine::GameObject> blueLight, redLight;  // the flares
  engine::AudioSource* sirena = nullptr;
  float distOn = 30;  // units: the siren's audible range
  float maxBrightness = 1, minBrightness = 0;
  float deltaBrightness = 1;  // per 60 Hz frame
  float blueBrightness = 0, redBrightness = 0;
  bool blueOn = true, lightUp = true;
  float shaderTime = 0;

  void Start() override;
  void Update() override;

 private:
  void Step(float& brightness, float step);
  void Apply(const engine::Ref<engine::GameObject>& flare, float brightness);
};

}  // namespace game
