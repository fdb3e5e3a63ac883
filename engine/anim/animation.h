// Animation: the simple clip player. Holds named clips, plays one (or cross-fades between
// them), fires their events on its object, and writes the pose after Update each frame
// (Anim::Install). Depends on engine/core, animation_clip.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"

namespace engine {

class Animation;

// One clip's playback inside an Animation. Valid while its clip stays added.
class AnimationState {
 public:
  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  float length() const { return clip_->length(); }  // seconds
  // Seconds since the start; keeps growing past the length on loops (normalizedTime > 1).
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  float normalizedTime() const;
  void SetNormalizedTime(float t);
  float speed() const { return speed_; }  // 1 = as authored; 0 holds; negative plays back
  void SetSpeed(float speed) { speed_ = speed; }
  WrapMode wrapMode() const { return wrapMode_; }  // from the clip unless set
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  float weight() const { return weight_; }
  bool enabled() const { return enabled_; }  // playing

 private:
  friend class Animation;
  std::string name_;
  AnimationClipPtr clip_;
  double time_ = 0.0;
  float speed_ = 1.0f;
  WrapMode wrapMode_ = WrapMode::Once;
  float weight_ = 0.0f;
  float targetWeight_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second toward the target; 0 = at once
  bool enabled_ = false;
  bool fresh_ = false;  // started or sought since the last step: events at the playhead fire
};

class Animation : public Component {
 public:
  ~Animation() override;

  // ---- clips
  // Adds (or replaces) a state named `name` (default: the clip's name).
  AnimationState* AddClip(AnimationClipPtr clip, const std::string& name = "");
  void RemoveClip(const std::string& name);
  AnimationClip* GetClip(const std::string& name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The state named `name`; null (logged once) when there is none.
  AnimationState* operator[](const std::string& name) const;

  // The default clip (added as a state if it is not yet) and whether it plays on enable.
  const AnimationClipPtr& clip() const { return clip_; }
  void SetClip(AnimationClipPtr clip);
  bool playAutomatically() const { return playAutomatically_; }  // default true
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
  // The wrap mode new states take when their clip says Default (default Once).
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // ---- playback
  // Plays the state alone at full weight. A state already playing goes on from where it is.
  bool Play();
  bool Play(const std::string& name);
  // Fades `name` in and every other playing state out over `seconds`.
  void CrossFade(const std::string& name, float seconds = 0.3f);
  void Stop();                         // every state, rewound
  void Stop(const std::string& name);  // rewound
  void Rewind();
  void Rewind(const std::string& name);
  // Writes the pose of the playing states now (no time passes, no events).
  void Sample();
  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  // Advances every playing state by `dtSeconds`, fires events, writes the pose (Anim frame
  // system; tests may call it).
  void Step(float dtSeconds);

  // ---- hooks
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  AnimationState* Find(const std::string& name) const;
  void StartState(AnimationState* s);
  void StopState(AnimationState* s);
  void WritePose();

  std::vector<std::unique_ptr<AnimationState>> states_;
  AnimationClipPtr clip_;
  bool playAutomatically_ = true;
  bool playedSinceEnable_ = false;
  WrapMode wrapMode_ = WrapMode::Once;
  bool registered_ = false;
};

}  // namespace engine
