// WidgetClip: a small keyframe player for UI objects (a countdown digit that pops and fades when
// shown). Curves drive named float channels of the object: "alpha" (its widget), "scale"
// (uniform), "scale.x", "scale.y", "position.x", "position.y", "rotation.z" (degrees, local).
// Advanced by engine time in Update.
// Depends on engine/core, engine/ui (widget).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct ClipKey {
  float time;   // seconds from the clip's start
  float value;
};

struct ClipCurve {
  std::string channel;
  std::vector<ClipKey> keys;  // sorted by time
  bool smooth = true;         // ease in and out between keys (else linear)
  float Evaluate(float time) const;  // holds the first / last value outside the keys
};

struct WidgetClipData {
  std::string name;
  float length = 0.0f;  // seconds; 0: the last key's time
  bool loop = false;
  std::vector<ClipCurve> curves;
  float Duration() const;
};

class WidgetClip : public Component {
 public:
  WidgetClipData clip;
  bool playOnEnable = true;
  std::function<void(WidgetClip*)> onFinished;  // a non-looping clip reached its end

  void Play();   // from the start
  void Stop();   // stays where it is
  // Applies the clip at `time` seconds without playing.
  void Sample(float time);
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }

  void OnEnable() override;
  void Update() override;

 private:
  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
