// Shared setup of the UI tests: a fresh world, a 1280 x 720 screen, input and UI systems, one
// root; helpers to make widgets and to script the mouse.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui.h"

namespace engine::test {

// Records the pointer events of its object.
class EventRecorder : public Component, public UIEventReceiver {
 public:
  std::vector<std::string> events;
  glm::vec2 dragged{0.0f};
  void OnPress(bool down) override { events.push_back(down ? "down" : "up"); }
  void OnClick() override { events.push_back("click"); }
  void OnDragStart() override { events.push_back("dragstart"); }
  void OnDrag(glm::vec2 d) override { dragged += d; }
  void OnDragEnd() override { events.push_back("dragend"); }
};

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Input::Reset();
    Platform::SetScreen(1280, 720, 96.0f);
    InstallInputSystem();
    UI::Install();
    root = UIRoot::Create();
  }
  void TearDown() override {
    World::Get().Reset();
    Input::Reset();
    Platform::SetScreen(1280, 720, 96.0f);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0f / 60.0f);
  }

  template <typename T = Widget>
  T* Make(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size, int depth = 0) {
    GameObject* go = GameObject::Create(name, parent ? parent : root->transform());
    go->transform()->SetLocalPosition({pos, 0.0f});
    T* w = go->AddComponent<T>();
    w->SetSize(size);
    w->depth = depth;
    return w;
  }
  Button* MakeButton(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size, int depth = 0) {
    Widget* w = Make<Sprite>(name, parent, pos, size, depth);
    return w->gameObject()->AddComponent<Button>();
  }

  glm::vec2 ScreenOf(glm::vec2 local) const { return root->LocalToScreen(local); }
  glm::vec2 ScreenOf(const Widget* w) const { return glm::vec2(root->WorldToScreenPoint(w->worldCenter())); }

  // One frame each: press at `from`, move along `path`, release at the last point.
  void Press(glm::vec2 screen) {
    Input::FeedMouseButton(0, true, screen);
    Frames();
  }
  void MoveTo(glm::vec2 screen) {
    Input::FeedMouseMove(screen);
    Frames();
  }
  void Release(glm::vec2 screen) {
    Input::FeedMouseButton(0, false, screen);
    Frames();
  }
  void ClickAt(glm::vec2 screen) {
    Press(screen);
    Release(screen);
  }

  UIRoot* root = nullptr;
};

}  // namespace engine::test
