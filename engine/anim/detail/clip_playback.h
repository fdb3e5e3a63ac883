// Shared by Animation and Animator: playhead wrapping, event passes and pose blending.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine::detail {

// ---- tunables
constexpr int kMaxEventPassesPerStep = 4;  // a tiny looping clip in a long frame fires at most this many passes

// Clip seconds for an unwrapped playhead (Loop and PingPong repeat; the rest hold the end).
double ClipTime(double playhead, double length, WrapMode mode);

// Fires every event the playhead passes moving forward from `from` to `to`, once per pass:
// a loop wrap fires the events from `from` to the end and from 0 to `to`; a frame that jumps
// over an event still fires it. `fresh` (just started or sought) includes an event exactly at
// `from`. `fire` returns false to stop (the owner was destroyed).
void FireEvents(const AnimationClip& clip, WrapMode mode, double from, double to, bool fresh,
                const std::function<bool(const AnimationEvent&)>& fire);

// Sums weighted clip samples per object and channel, then writes them. A channel only some
// of the clips drive takes the weighted mean of those that do.
class PoseMixer {
 public:
  void Add(const AnimationClip& clip, double clipSeconds, float weight, GameObject* root);
  void Apply();

 private:
  static constexpr int kChannels = 13;  // the transform channels of CurveChannel
  struct Target {
    Ref<GameObject> object;
    float sum[kChannels] = {};
    float weight[kChannels] = {};
    struct Value {
      std::string property;
      float sum = 0.0f, weight = 0.0f;
    };
    std::vector<Value> floats;
  };
  Target& TargetFor(GameObject* object);
  std::vector<Target> targets_;
};

// An AnimationEvent as a call by name on `target`. False when the target is gone.
bool SendEvent(GameObject* target, const AnimationEvent& event);

}  // namespace engine::detail
