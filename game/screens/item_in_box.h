// The reward panel's prize animation. ItemInBox (on a prize model): grows from nothing while
// turning fast about its up axis, then turns slowly; after rotDuration it stops as soon as it
// faces the way it was authored (within 10 degrees). ItemBackInBox (on a glowing back behind the
// prize): turns about its z axis, grows to its authored size after startTime, holds for endTime,
// shrinks back and hides itself.
// Scales step per frame, turns by the frame time. Depends on engine/core.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"

namespace game {

class ItemInBox : public engine::Component {
 public:
  static constexpr float kFastDegreesPerSecond = 200;  // while growing
  static constexpr float kSlowDegreesPerSecond = 60;
  static constexpr float kStopWithinDegrees = 10;
  static constexpr float kGrowPerFrame = 0.02f;

  bool rotate = false, scale = false;
  glm::quat iniRot{1, 0, 0, 0};
  glm::vec3 iniScale{1}, minScale{0.01f};
  float rotTime = 0;       // engine s: enabled
  float rotDuration = 7;   // s of turning before it may stop

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Degrees between two rotations (0 for nearly equal ones).
  static float AngleBetween(const glm::quat& a, const glm::quat& b);
};

class ItemBackInBox : public engine::Component {
 public:
  glm::quat iniRot{1, 0, 0, 0};
  glm::vec3 iniScale{1}, minScale{1};
  bool scaleUp = true;
  float changeScaleTime = 0;  // engine s: it reached its size
  float startTime = 0;        // s after enabling before it grows
  float endTime = 4;          // s it holds its size
  float speedRot = 0.3f;      // x frame time x 60 = degrees
  float scaleSpeed = 0.8f;    // per frame
  float time = 0;             // engine s: enabled

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace game
