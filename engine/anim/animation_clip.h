// AnimationClip: keyframed curves for a transform hierarchy and named float properties,
// plus events at times. Clips are shared assets (std::shared_ptr) built once by content code:
//   auto clip = std::make_shared<AnimationClip>("Swing");
//   clip->SetCurve("", "localEulerAngles.z", AnimationCurve::EaseInOut(0, -10, 1, 10));
//   clip->SetCurve("Lights", "_Brightness", AnimationCurve::Linear(0, 0, 0.5f, 1));
//   clip->AddEvent({0.5f, "Honk"});
// Depends on engine/core and animation_curve.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"

namespace engine {

// Calls `functionName` through the MethodRegistry on the animated object; the method's
// signature picks which of the three values it receives.
struct AnimationEvent {
  AnimationEvent() = default;
  AnimationEvent(float seconds, std::string function, std::string text = {}, float number = 0.0f, int integer = 0)
      : time(seconds), functionName(std::move(function)), stringParameter(std::move(text)),
        floatParameter(number), intParameter(integer) {}

  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

// What a curve drives. Transform channels write local values; Float goes through
// AnimatedProperties by the binding's property name.
enum class CurveChannel {
  PositionX, PositionY, PositionZ,
  EulerX, EulerY, EulerZ,           // degrees
  RotationX, RotationY, RotationZ, RotationW,  // quaternion components
  ScaleX, ScaleY, ScaleZ,
  Float,
};

struct CurveBinding {
  std::string path;      // child path from the animated object ("" = the object, "a/b")
  std::string property;  // "localPosition.x", "localEulerAngles.y", "localRotation.w", "localScale.z", or a float property name
  CurveChannel channel = CurveChannel::Float;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // ---- curves
  // Adds or replaces the curve for (path, property).
  void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
  void ClearCurves() { curves_.clear(); }
  const std::vector<CurveBinding>& curves() const { return curves_; }

  // ---- events (kept in time order)
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // ---- timing
  // Seconds: the set length, else the last key or event of the clip.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Poses `root` as the clip has it at `seconds` (clip time, no wrapping), without events.
  void SampleAnimation(GameObject* root, float seconds) const;

  static CurveChannel ChannelOf(const std::string& property);

 private:
  std::string name_;
  std::vector<CurveBinding> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = -1.0f;
  WrapMode wrapMode_ = WrapMode::Default;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
