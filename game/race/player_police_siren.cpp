#include "game/race/player_police_siren.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_library.h"
#include "engine/core/time.h"
#include "engine/render/lens_flare.h"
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
  blueFlare = blueLight ? blueLight->GetComponent<engine::LensFlare>() : nullptr;
  redFlare = redLight ? redLight->GetComponent<engine::LensFlare>() : nullptr;
  for (engine::LensFlare* flare : {blueFlare, redFlare})
    if (flare) flare->fadeSpeed = 10;
  Apply(blueFlare, 0);
  Apply(redFlare, 0);
}

// One 60 Hz step of the flashing: the lit flare rises to the top, falls back, and at the
// bottom the other flare takes over; each turn at the top or the bottom takes a step too, so
// a blue-red cycle lasts 8 steps.
void PlayerPoliceSiren::Step(float& brightness, float step) {
  if (lightUp) {
    if (brightness < maxBrightness)
      brightness = std::min(maxBrightness, brightness + step);
    else
      lightUp = false;
  } else {
    if (brightness > minBrightness) {
      brightness = std::max(minBrightness, brightness - step);
    } else {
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
  // Whole 60 Hz steps, so the flashing keeps its pace at any frame rate.
  stepsDue_ = std::min(stepsDue_ + PoliceFrames(), 8.0f);
  while (stepsDue_ >= 1.0f) {
    stepsDue_ -= 1.0f;
    Step(blueOn ? blueBrightness : redBrightness, deltaBrightness);
  }
  Apply(blueFlare, blueBrightness);
  Apply(redFlare, redBrightness);
}

void PlayerPoliceSiren::Apply(engine::LensFlare* flare, float brightness) {
  if (flare) flare->brightness = std::max(brightness, 0.0f);
}

}  // namespace game
