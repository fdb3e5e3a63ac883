// The layout skips anchored widgets whose targets did not change, and the UI's walks look
// components up through a per-class cache. Neither may ever answer differently: a settled widget
// must still follow any change of what it is anchored to, and the lookups must agree with
// GetComponent and dynamic_cast.
#include <functional>
#include <random>

#include "engine/ui/detail/component_cast.h"
#include "engine/ui/detail/coverage.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class LayoutCacheTest : public UITest {};

// A forced re-apply after the frame's layout must find nothing left to do.
void ExpectSettled(Widget* w, const std::string& step) {
  glm::vec3 pos = w->transform()->localPosition();
  glm::vec2 size = w->size();
  w->UpdateAnchors();
  EXPECT_NEAR(w->transform()->localPosition().x, pos.x, 1e-3f) << step;
  EXPECT_NEAR(w->transform()->localPosition().y, pos.y, 1e-3f) << step;
  EXPECT_NEAR(w->size().x, size.x, 1e-3f) << step;
  EXPECT_NEAR(w->size().y, size.y, 1e-3f) << step;
}

TEST_F(LayoutCacheTest, SettledWidgetsFollowEveryChangeOfTheirTargets) {
  Widget* panel = Make("panel", nullptr, {100, 50}, {400, 300});
  Widget* target = Make("target", panel->transform(), {20, -10}, {200, 120});
  Widget* other = Make("other", nullptr, {-300, 200}, {150, 60});
  Widget* badge = Make("badge", nullptr, {0, 0}, {40, 40});
  badge->SetAnchors(target, 10, 5, -10, -5);
  Widget* tag = Make("tag", nullptr, {0, 0}, {30, 30});  // one edge on each of two targets
  tag->leftAnchor = {target, 1.0f, 4.0f};
  tag->bottomAnchor = {other, 0.0f, 0.0f};
  // Twins: built alike, so only their places tell them apart.
  Widget* twinA = Make("twin a", nullptr, {-200, -100}, {50, 50});
  Widget* twinB = Make("twin b", nullptr, {250, -150}, {50, 50});
  Widget* follower = Make("follower", nullptr, {0, 0}, {20, 20});
  follower->SetAnchors(twinA, 0, 0, 0, 0);
  // A target outside the root: moving the root moves the anchored rect but not the target.
  Widget* outside = GameObject::Create("outside")->AddComponent<Widget>();
  outside->SetSize({80, 40});
  Widget* leaning = Make("leaning", nullptr, {0, 0}, {20, 20});
  leaning->leftAnchor = {outside, 0.0f, 0.0f};
  Frames(2);

  const struct {
    std::string name;
    std::function<void()> change;
  } steps[] = {
      {"target moves", [&] { target->transform()->SetLocalPosition({-60, 30, 0}); }},
      {"target's parent moves", [&] { panel->transform()->SetLocalPosition({-20, -80, 0}); }},
      {"target resizes", [&] { target->SetSize({260, 90}); }},
      {"target's pivot moves", [&] { target->pivot = {0.0f, 1.0f}; }},
      {"target scales", [&] { target->transform()->SetLocalScale({1.5f, 0.5f, 1.0f}); }},
      {"an offset is edited in place", [&] { badge->rightAnchor.absolute = -40.0f; }},
      {"an edge is moved to the other target", [&] { badge->topAnchor.target = other; }},
      {"the second target moves", [&] { other->transform()->SetLocalPosition({-280, 150, 0}); }},
      {"the screen changes", [&] { Platform::SetScreen(1024, 768, 96.0f); }},
      {"an edge is moved to a twin", [&] { follower->leftAnchor.target = twinB; }},
      {"the root moves", [&] { root->transform()->SetLocalPosition({300, -5000, 0}); }},
      {"a target goes away", [&] { Destroy(other->gameObject()); }},
  };
  for (const auto& step : steps) {
    step.change();
    Frames(2);
    for (Widget* w : {badge, tag, follower, leaning}) ExpectSettled(w, step.name + " (" + w->name() + ")");
  }
}

// The frame's layout reuses the widgets it found under a root until the hierarchy changes:
// widgets added, moved under the root, switched off and on, or removed must be seen at once.
TEST_F(LayoutCacheTest, LayoutSeesEveryChangeOfTheTree) {
  Widget* target = Make("target", nullptr, {0, 0}, {200, 100});
  Frames(3);  // the root's widgets found and kept
  auto follows = [&](Widget* w, const std::string& step) {
    target->transform()->SetLocalPosition(target->transform()->localPosition() + glm::vec3(7, 3, 0));
    Frames();
    EXPECT_NEAR(w->transform()->localPosition().x, target->transform()->localPosition().x, 1e-3f) << step;
  };
  Widget* added = Make("added", nullptr, {300, 0}, {10, 10});
  added->SetAnchors(target, 0, 0, 0, 0);
  follows(added, "added under the root");

  GameObject* outside = GameObject::Create("outside");
  Widget* moved = outside->AddComponent<Widget>();
  moved->SetSize({10, 10});
  moved->SetAnchors(target, 0, 0, 0, 0);
  Frames();
  outside->transform()->SetParent(root->transform(), false);
  follows(moved, "moved under the root");

  added->gameObject()->SetActive(false);
  const float kept = added->transform()->localPosition().x;
  follows(moved, "while the other is off");
  EXPECT_EQ(added->transform()->localPosition().x, kept) << "an inactive widget is not laid out";
  added->gameObject()->SetActive(true);
  follows(added, "active again");

  added->SetEnabled(false);
  Frames();
  added->SetEnabled(true);
  follows(added, "enabled again");

  Widget* late = added->gameObject()->AddComponent<Widget>();  // a second widget on the object
  late->SetSize({5, 5});
  late->SetAnchors(target, 0, 0, 0, 0);
  follows(late, "a component added");

  Destroy(moved->gameObject());
  follows(added, "after a removal");
}

TEST_F(LayoutCacheTest, LookupsAgreeWithGetComponentAndDynamicCast) {
  struct Plain : Component {};
  struct Receiver : Component, UIEventReceiver {};
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) objects.push_back(GameObject::Create("o", root->transform()));
  objects[0]->AddComponent<Plain>();
  objects[0]->AddComponent<Sprite>();
  objects[0]->AddComponent<Button>();
  objects[1]->AddComponent<Button>()->SetEnabled(false);  // disabled still counts
  objects[1]->AddComponent<Mask>();
  objects[1]->AddComponent<Panel>();
  objects[2]->AddComponent<Receiver>();
  objects[2]->AddComponent<Label>()->SetEnabled(false);
  objects[2]->AddComponent<Sprite>();
  objects[3]->AddComponent<Panel>();
  objects[4]->AddComponent<Plain>();
  objects[5]->SetActive(false);  // not awake: nothing is live on it
  objects[5]->AddComponent<Button>();
  objects[5]->AddComponent<Sprite>();
  Frames(1);
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject* o = objects[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(detail::FindComponent<Widget>(o), o->GetComponent<Widget>());
    EXPECT_EQ(detail::FindComponent<Button>(o), o->GetComponent<Button>());
    EXPECT_EQ(detail::FindComponent<UIRoot>(o), o->GetComponent<UIRoot>());
    std::vector<Widget*> widgets;
    detail::AppendComponents<Widget>(o, widgets);
    EXPECT_EQ(widgets, o->GetComponents<Widget>());
    for (const auto& c : o->components()) {
      EXPECT_EQ(detail::CachedCast<Panel>(c.get()), dynamic_cast<Panel*>(c.get()));
      EXPECT_EQ(detail::CachedCast<Mask>(c.get()), dynamic_cast<Mask*>(c.get()));
      EXPECT_EQ(detail::CachedCast<UIEventReceiver>(c.get()), dynamic_cast<UIEventReceiver*>(c.get()));
    }
  }
  EXPECT_EQ(detail::FindComponent<UIRoot>(root->gameObject()), root);
}

// Dilation against its definition: each pixel is the strongest source pixel in the disc,
// weighted down over the disc's last pixel.
TEST(CoverageTest, DilationMatchesTheDiscDefinition) {
  std::mt19937 rng(7);
  for (int radius : {1, 2, 3, 5, 8}) {
    const int w = 9 + radius, h = 13;
    std::vector<uint8_t> src(static_cast<size_t>(w * h));
    for (uint8_t& v : src) v = rng() % 3 == 0 ? 0 : static_cast<uint8_t>(rng());
    src[5] = 255;
    int ow = 0, oh = 0;
    std::vector<uint8_t> got = detail::DilateCoverage(src, w, h, radius, ow, oh);
    ASSERT_EQ(ow, w + 2 * radius);
    ASSERT_EQ(oh, h + 2 * radius);
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x) {
        float best = 0.0f;
        for (int dy = -radius; dy <= radius; ++dy)
          for (int dx = -radius; dx <= radius; ++dx) {
            int sx = x - radius + dx, sy = y - radius + dy;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            float weight = std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            best = std::max(best, src[static_cast<size_t>(sy * w + sx)] * weight);
          }
        ASSERT_EQ(got[static_cast<size_t>(y * ow + x)], static_cast<uint8_t>(std::min(best, 255.0f)))
            << "radius " << radius << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace engine::test
