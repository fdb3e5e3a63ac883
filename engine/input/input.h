// Keys, touches and the mouse as finger 0, updated once per frame.
// The window feeds raw events in; tests and the autopilot script them the same way.
// A key pressed and released between two frames reads as held (and down) for one frame and
// released at the next, so a quick tap is never lost, whatever the frame rate.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key {
  Left, Right, Up, Down, A, D, W, S, Q, Space, Enter, Escape, P, M, F3, F11, LeftAlt, RightAlt, Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // pixels since last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // ---- queries (valid for the current frame)
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();  // pixels, origin bottom-left
  // A touch began or the primary button went down this frame.
  static bool TouchBeganOrPrimaryDown();
  // The back key (Escape) went down this frame.
  static bool BackPressed() { return GetKeyDown(Key::Escape); }

  // ---- feeding (window events, tests, autopilot); applied at the next Update()
  static void FeedKey(Key key, bool down);
  static void FeedMouseButton(int button, bool down, glm::vec2 position);
  static void FeedMouseMove(glm::vec2 position);
  static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position);

  // Frame loop: turns the fed events into this frame's state.
  static void Update();
  static void Reset();
};

}  // namespace engine

namespace engine {
// Registers the frame hook that refreshes Input at the start of every frame.
void InstallInputSystem();
}  // namespace engine
