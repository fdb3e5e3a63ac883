#include "game/race/player_police_siren.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/time.h"
#include "game/race/police_common.h"

namespace game {

void PlayerPoliceSiren::Start() {
  minBrightness = blueBrightness = redBrightness = 0;
  blueOn = lightUp = true;
  sirena = GetComponent<engine::AudioSource>();
  if (sirena) {
    if (!sirena->clip()) sirena->SetClip(engine::SoundLibrary::Get("PoliceSiren"));
    sirena->SetLoop(true);
    sirena->SetSpatialBlend(1);
    sirena->SetMaxDistance(distOn);
  }
  Apply(blueLight, 0);
  Apply(redLight, 0);
}

// One flare's rise to the top and fall back; the other flare takes over at the bottom.
void PlayerPoliceSiren::Step(float& brightness, float step) {
  if (lightUp) {
    brightness = std::min(maxBrightness, brightness + step);
    if (!(brightness < maxBrightness)) lightUp = false;
  } else {
    brightness = std::max(minBrightness, brightness - step);
    if (!(brightness > minBrightness)) {
      lightUp = true;
      blueOn = !blueOn;
    }
  }
}

void PlayerPoliceSiren::Update() {
  if (sirena && sirena->enabled() && !sirena->isPlaying()) {
    sirena->SetPitch(1);
    sirena->Play();
  }
  const float step = deltaBrightness * PoliceFrames();
  Step(blueOn ? blueBrightness : redBrightness, step);
  Apply(blueLight, blueBrightness);
  Apply(redLight, redBrightness);
}

void PlayerPoliceSiren::Apply(const engine::Ref<engine::GameObject>& flare, float brightness) {
  if (!flare) return;
  flare->transform()->SetLocalScale(glm::vec3(std::max(brightness, 0.0f)));
}

}  // namespace game
