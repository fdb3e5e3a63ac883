// LensFlare: a camera-facing additive glow at the object (head, tail and police lights).
// Bent with the street through the global shader values _QOffset_Flare and _Dist_Flare.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

class LensFlare : public Component {
 public:
  float brightness = 1.0f;  // scales size and strength; 0 hides it
  float fadeSpeed = 3.0f;   // per second: how fast the glow fades in and out of view
  glm::vec4 color{1.0f};
  float size = 1.0f;        // world units across at brightness 1

  // 0..1: the faded strength, following whether any camera sees the flare.
  float fade() const { return fade_; }

  void OnEnable() override;
  void OnDisable() override;

  // Renderer bookkeeping.
  bool seenThisFrame = false;
  size_t liveSlot = static_cast<size_t>(-1);  // place in the live list
  void StepFade(float dtSeconds);

 private:
  float fade_ = 1.0f;
};

}  // namespace engine
