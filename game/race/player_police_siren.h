// A police car's siren: the looped wail on its own 3D source (heard within distOn; only the
// chasing car carries one) and the roof flares flashing blue, then red.
#pragma once

#include "engine/core/object.h"

namespace engine {
class AudioSource;
class LensFlare;
}

namespace game {

class PlayerPoliceSiren : public engine::Component {
 public:
  engine::Ref<engine::GameObject> blueLight, redLight;  // objects carrying the flares
  engine::LensFlare* blueFlare = nullptr;
  engine::LensFlare* redFlare = nullptr;
  engine::AudioSource* sirena = nullptr;
  float distOn = 30;  // units: the siren's audible range
  float maxBrightness = 1, minBrightness = 0;
  float deltaBrightness = 1;  // per 60 Hz step
  float blueBrightness = 0, redBrightness = 0;
  bool blueOn = true, lightUp = true;
  float shaderTime = 0;

  void Start() override;
  void Update() override;

 private:
  void Step(float& brightness, float step);
  static void Apply(engine::LensFlare* flare, float brightness);
  float stepsDue_ = 0;  // 60 Hz flashing steps not yet taken
};

}  // namespace game
