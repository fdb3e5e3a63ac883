#include "engine/input/input.h"

#include <array>
#include <map>

namespace engine {
namespace {

constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kButtons = 3;

struct Fed {
  enum Kind { KeyEvent, Button, Move, TouchEvent } kind;
  int code = 0;
  bool down = false;
  glm::vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

struct InputState {
  std::array<bool, kKeys> held{}, pressed{}, released{};
  std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
  glm::vec2 mouse{0.0f};
  std::vector<Touch> touches;
  std::map<int, Touch> fingers;  // from FeedTouch
  std::vector<Fed> queue;
  std::vector<Fed> carried;  // key events held over to the next frame (see Update)
};

InputState& St() {
  static InputState s;
  return s;
}

}  // namespace

bool Input::GetKey(Key k) { return St().held[static_cast<int>(k)]; }
bool Input::GetKeyDown(Key k) { return St().pressed[static_cast<int>(k)]; }
bool Input::GetKeyUp(Key k) { return St().released[static_cast<int>(k)]; }
int Input::touchCount() { return static_cast<int>(St().touches.size()); }
const Touch& Input::GetTouch(int index) { return St().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return St().touches; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && St().buttonHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && St().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && St().buttonUp[b]; }
glm::vec2 Input::mousePosition() { return St().mouse; }

bool Input::TouchBeganOrPrimaryDown() {
  if (GetMouseButtonDown(0)) return true;
  for (const Touch& t : St().touches)
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void Input::FeedKey(Key key, bool down) { St().queue.push_back({Fed::KeyEvent, static_cast<int>(key), down}); }
void Input::FeedMouseButton(int button, bool down, glm::vec2 position) {
  St().queue.push_back({Fed::Button, button, down, position});
}
void Input::FeedMouseMove(glm::vec2 position) { St().queue.push_back({Fed::Move, 0, false, position}); }
void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
  St().queue.push_back({Fed::TouchEvent, fingerId, false, position, phase});
}

void Input::Update() {
  InputState& s = St();
  s.pressed.fill(false);
  s.released.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  glm::vec2 mouseBefore = s.mouse;
  bool fingerZeroWasHeld = s.buttonHeld[0];

  // Touches that ended last frame go; the rest are stationary until moved.
  for (auto it = s.fingers.begin(); it != s.fingers.end();) {
    if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Cancelled) {
      it = s.fingers.erase(it);
    } else {
      it->second.phase = TouchPhase::Stationary;
      it->second.deltaPosition = glm::vec2(0.0f);
      ++it;
    }
  }

  s.carried.clear();
  std::array<bool, kKeys> keyCarried{};
  for (const Fed& e : s.queue) {
    switch (e.kind) {
      case Fed::KeyEvent:
        if (e.code < 0 || e.code >= kKeys) break;
        // A key pressed and released within one frame reads as held for this frame and
        // released at the next, so code that asks whether a key is held sees a quick tap.
        // Later events of that key wait behind the release, keeping their order.
        if (keyCarried[e.code] || (s.pressed[e.code] && !e.down)) {
          keyCarried[e.code] = true;
          s.carried.push_back(e);
          break;
        }
        if (e.down && !s.held[e.code]) s.pressed[e.code] = true;
        if (!e.down && s.held[e.code]) s.released[e.code] = true;
        s.held[e.code] = e.down;
        break;
      case Fed::Button:
        if (e.code < 0 || e.code >= kButtons) break;
        s.mouse = e.position;
        if (e.down && !s.buttonHeld[e.code]) s.buttonDown[e.code] = true;
        if (!e.down && s.buttonHeld[e.code]) s.buttonUp[e.code] = true;
        s.buttonHeld[e.code] = e.down;
        break;
      case Fed::Move:
        s.mouse = e.position;
        break;
      case Fed::TouchEvent: {
        Touch& t = s.fingers[e.code];
        t.fingerId = e.code;
        if (e.phase == TouchPhase::Began) t.deltaPosition = glm::vec2(0.0f);
        else t.deltaPosition += e.position - t.position;
        // A touch that begins and moves in one frame still reads as began.
        if (!(t.phase == TouchPhase::Began && e.phase == TouchPhase::Moved)) t.phase = e.phase;
        t.position = e.position;
        break;
      }
    }
  }
  s.queue.swap(s.carried);

  s.touches.clear();
  for (auto& [id, t] : s.fingers) s.touches.push_back(t);
  // The mouse acts as finger 0 when no real touch uses that id.
  if (!s.fingers.count(0) && (s.buttonHeld[0] || s.buttonDown[0] || s.buttonUp[0] || fingerZeroWasHeld)) {
    Touch t;
    t.fingerId = 0;
    t.position = s.mouse;
    t.deltaPosition = s.mouse - mouseBefore;
    if (s.buttonDown[0]) {
      t.phase = TouchPhase::Began;
      t.deltaPosition = glm::vec2(0.0f);
    } else if (s.buttonUp[0]) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = glm::length(t.deltaPosition) > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    if (s.buttonHeld[0] || s.buttonDown[0] || s.buttonUp[0]) s.touches.insert(s.touches.begin(), t);
  }
}

void Input::Reset() { St() = InputState{}; }

}  // namespace engine
