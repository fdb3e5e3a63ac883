// Frame-rate helpers placed in the scenes: the measurement over a refresh window, a display
// of it, a frame-rate cap, and a switch that hides objects while the game runs slowly.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

class FrameRateController : public engine::Component {
 public:
  static FrameRateController* instance;
  static FrameRateController* Instance() { return instance; }

  int m_frameCounter = 0;
  float m_timeCounter = 0.0f;     // s in the current window
  float m_lastFramerate = 0.0f;   // frames per second of the last closed window
  float m_refreshTime = 0.5f;     // s; at or below 0 every frame closes a window

  float CurrentFrameRate() const { return m_lastFramerate; }
  // One frame of `deltaSeconds` (Update passes the frame time).
  void Tick(float deltaSeconds);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

// The last measured rate as "<n> fps" in a label at the top of the screen, green above 30.
class FPSDisplay : public engine::Component {
 public:
  float deltaTime = 0.0f;  // s, smoothed
  engine::Ref<engine::Label> label;

  static std::string Text(float framesPerSecond);
  static bool IsGood(float framesPerSecond) { return framesPerSecond > 30.0f; }

  void Update() override;
};

class SetFPS : public engine::Component {
 public:
  int fpsTarget = 60;
  void Start() override;
};

class DisableWhenUnderTargetFps : public engine::Component {
 public:
  float targetFps = 35.0f;
  std::vector<engine::Ref<engine::GameObject>> gameObjectsThatWillBeDisabled;
  void OnEnable() override;
};

}  // namespace game
