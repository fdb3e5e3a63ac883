/*
 * Keeps the flare in the live list while enabled and eases its fade toward 1 when seen, else
 * toward 0.
 */
#include "engine/render/lens_flare.h"

#include <algorithm>

#include "engine/render/detail/scene_lists.h"

namespace engine {

void LensFlare::OnEnable() {
  fade_ = 0.0f;
  detail::LiveFlares().Add(this);
}

void LensFlare::OnDisable() { detail::LiveFlares().Remove(this); }

// At fadeSpeed 3 a step of 0.1 s moves the fade by 0.3, and the min or max stops it at the target.
void LensFlare::StepFade(float dtSeconds) {
  float target = seenThisFrame ? 1.0f : 0.0f;
  float step = std::max(fadeSpeed, 0.0f) * dtSeconds;
  if (fadeSpeed <= 0.0f) step = 1.0f;  // no fading: snap
  fade_ = fade_ < target ? std::min(target, fade_ + step) : std::max(target, fade_ - step);
}

}  // namespace engine
