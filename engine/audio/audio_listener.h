// AudioListener: the ears. The most recently enabled listener gives the position and
// orientation sounds are heard from (none: the origin, looking down +z). The statics act on
// every source at once.
#pragma once

#include "engine/core/object.h"

namespace engine {

class AudioListener : public Component {
 public:
  // Global volume, 0..1 (values outside are clamped where applied). Default 1.
  static float volume;
  // Silences every source and holds its playback clock, including sources started while it
  // is set; their isPlaying stays as it was. Default false.
  static bool pause;

  ~AudioListener() override;

 public:  // ---- hooks
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registered_ = false;
};

}  // namespace engine
