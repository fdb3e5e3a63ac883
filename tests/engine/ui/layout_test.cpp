// Anchors follow the screen (resize, banner viewport), chain through other widgets, and leave a
// widget alone when only its parent moved; models follow widgets into the 3D UI camera.
#include <cmath>

#include "engine/render/camera.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

struct Rect {
  float left, bottom, right, top;
};

// The widget's rect in root space (virtual px, origin at the screen centre).
Rect RootRect(UIRoot* root, const Widget* w) {
  auto c = w->worldCorners();
  glm::vec3 lo = root->transform()->InverseTransformPoint(c[0]);
  glm::vec3 hi = root->transform()->InverseTransformPoint(c[2]);
  return {lo.x, lo.y, hi.x, hi.y};
}

void ExpectRect(const Rect& r, const Rect& want, const char* what) {
  EXPECT_NEAR(r.left, want.left, 0.01f) << what;
  EXPECT_NEAR(r.bottom, want.bottom, 0.01f) << what;
  EXPECT_NEAR(r.right, want.right, 0.01f) << what;
  EXPECT_NEAR(r.top, want.top, 0.01f) << what;
}

class LayoutTest : public UITest {};

TEST_F(LayoutTest, AnchorsFollowTheScreenThroughResizesAndViewports) {
  // A top bar stretched over the screen's width, a badge pinned inside the bar's right end,
  // and a bottom-left button of fixed size.
  Widget* bar = Make("bar", nullptr, {0, 0}, {10, 120});
  bar->leftAnchor = {root, 0.0f, 20.0f};
  bar->rightAnchor = {root, 1.0f, -20.0f};
  bar->topAnchor = {root, 1.0f, -10.0f};
  Widget* badge = Make("badge", nullptr, {0, 0}, {80, 80});
  badge->pivot = {0.25f, 0.0f};  // an off-centre pivot: single-edge anchors must account for it
  badge->rightAnchor = {bar, 1.0f, -10.0f};
  badge->bottomAnchor = {bar, 0.5f, -40.0f};
  Widget* corner = Make("corner", nullptr, {0, 0}, {200, 100});
  corner->pivot = {0.0f, 0.0f};
  corner->leftAnchor = {root, 0.0f, 30.0f};
  corner->bottomAnchor = {root, 0.0f, 30.0f};

  struct Case {
    int width, height;
    glm::vec4 viewport;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1, 1}},      // landscape
      {720, 1280, {0, 0, 1, 1}},      // portrait after a resize
      {720, 1280, {0, 0.07f, 1, 0.93f}},  // a banner ad under the UI
  };
  for (const Case& c : cases) {
    Platform::SetScreen(c.width, c.height, 96.0f);
    root->SetViewport(c.viewport);
    Frames();
    float h = 1280.0f;
    float w = h * c.width / (c.height * c.viewport.w);
    EXPECT_NEAR(root->width(), w, 0.01f);
    EXPECT_NEAR(root->pixelsPerUnit(), c.height * c.viewport.w / h, 1e-4f);
    float l = -w / 2, r = w / 2, b = -h / 2, t = h / 2;
    ExpectRect(RootRect(root, bar), {l + 20, t - 130, r - 20, t - 10}, "bar");
    ExpectRect(RootRect(root, badge), {r - 110, t - 110, r - 30, t - 30}, "badge");
    ExpectRect(RootRect(root, corner), {l + 30, b + 30, l + 230, b + 130}, "corner");
  }
}

TEST_F(LayoutTest, MovingOnlyTheParentKeepsAnAnchoredChildOnItsParent) {
  // A panel slides in (as a tween would move it); its close button is anchored to the screen's
  // top-right and must slide with it rather than stay pinned.
  Widget* panel = Make("panel", nullptr, {0, 0}, {600, 400});
  Widget* close = Make("close", panel->transform(), {0, 0}, {60, 60});
  close->rightAnchor = {root, 1.0f, -10.0f};
  close->topAnchor = {root, 1.0f, -10.0f};
  Frames();
  glm::vec3 local = close->transform()->localPosition();
  panel->transform()->SetLocalPosition({-300, 0, 0});
  Frames();
  EXPECT_EQ(close->transform()->localPosition(), local);
  // A new screen size re-applies it.
  Platform::SetScreen(1024, 768, 96.0f);
  Frames();
  float w = 1280.0f * 1024 / 768;
  EXPECT_NEAR(RootRect(root, close).right, w / 2 - 10, 0.01f);
  EXPECT_NEAR(RootRect(root, close).top, 640 - 10, 0.01f);
}

TEST_F(LayoutTest, ModelOverWidgetSitsOnTheWidgetsScreenPoint) {
  Widget* slot = Make("slot", nullptr, {300, -200}, {100, 100});
  GameObject* model = GameObject::Create("car");
  model->SetLayer(15);
  auto* follow = model->AddComponent<ModelOverWidget>();
  follow->widget = slot;
  Frames();
  Camera* cam3D = root->camera3D();
  ASSERT_NE(cam3D, nullptr);
  glm::vec3 seen = cam3D->WorldToScreenPoint(model->transform()->position());
  glm::vec2 want = ScreenOf(slot);
  EXPECT_NEAR(seen.x, want.x, 0.05f);
  EXPECT_NEAR(seen.y, want.y, 0.05f);
  EXPECT_NEAR(seen.z, cam3D->nearClipPlane + 2.0f, 1e-3f);
  // Every frame: the widget moves, the model follows.
  slot->transform()->SetLocalPosition({-300, 100, 0});
  Frames();
  seen = cam3D->WorldToScreenPoint(model->transform()->position());
  EXPECT_NEAR(seen.x, ScreenOf(slot).x, 0.05f);
}

}  // namespace
}  // namespace engine::test
