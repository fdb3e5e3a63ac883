#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "game/shop/circular_scroll.h"
#include "game/shop/rotate_model_with_drag.h"

namespace game {
namespace {

// Entries by shop index; `missing` shop indexes have no entry.
class Entries : public ScrollSelectorController {
 public:
  int count = 7;
  int start = 0;
  std::set<int> missing;
  int changedIndex = 0, changedSelection = 0;
  int ElementsCount() override { return count; }
  int SelectedElementIndex() override { return start; }
  void OnSelectedElementChanged(CircularScrollElement*) override { ++changedSelection; }
  void OnElementChangedIndex(CircularScrollElement*) override { ++changedIndex; }
  void InitStartingElements(const std::vector<CircularScrollElement*>&) override {}
  bool HasElement(int i) override { return !missing.count(i); }
};

constexpr float kD = 2.0f;
constexpr float kDt = 1.0f / 60.0f;

class CarouselTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::World::Get().Reset(); }
  void TearDown() override { engine::World::Get().Reset(); }

  // A five-slot carousel over `entries`, built and enabled like the scene does.
  CircularScroll* Make(int count, int start, std::set<int> missing = {}) {
    engine::GameObject* o = engine::GameObject::Create("Carousel");
    o->SetActive(false);
    entries = o->AddComponent<Entries>();
    entries->count = count;
    entries->start = start;
    entries->missing = std::move(missing);
    o->AddComponent<engine::Widget>()->raycastTarget = true;
    scroll = o->AddComponent<CircularScroll>();
    scroll->dragElementsCount = 5;
    scroll->centerTransform = engine::GameObject::Create("Centre");
    scroll->distanceBetweenElements = kD;
    scroll->dragAmount = 0.01f;
    scroll->recenterSpeed = 4;
    scroll->scaleFactorWhenNotSelected = 0.5f;
    scroll->scrollSelectorController = entries;
    scroll->secondsOfInertMovement = 0.25f;
    o->SetActive(true);
    return scroll;
  }
  std::vector<int> Indexes() const {
    std::vector<int> out;
    for (auto* e : scroll->dragElements) out.push_back(e->Index);
    return out;
  }
  std::vector<float> Xs() const {
    std::vector<float> out;
    for (auto* e : scroll->dragElements) out.push_back(e->transform()->localPosition().x);
    return out;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(kDt);
  }
  // Drags by `dx` carousel units in one step (no release).
  void Drag(float dx) {
    scroll->OnDragStart();
    scroll->OnDrag({dx / scroll->dragAmount, 0});
    Frames(1);
  }

  Entries* entries = nullptr;
  CircularScroll* scroll = nullptr;
};

TEST_F(CarouselTest, FiveSlotsStartAroundTheStoredSelection) {
  Make(7, 0);
  EXPECT_EQ(Xs(), (std::vector<float>{-2 * kD, -kD, 0, kD, 2 * kD}));
  EXPECT_EQ(Indexes(), (std::vector<int>{5, 6, 0, 1, 2}));
  EXPECT_EQ(scroll->SelectedIndex(), 0);
}

// Dragging a slot past d x n / 2 brings it round to the other end with the next (or previous)
// entry, joining the last entry and the first.
TEST_F(CarouselTest, WrapsBothWaysBetweenTheLastAndTheFirstEntry) {
  struct Case {
    float dx;
    std::vector<int> after;
    int centred;
  };
  const Case cases[] = {
      {-(0.5f * kD + 0.1f), {6, 0, 1, 2, 3}, 1},  // leftmost (5) goes right as 3
      {+(0.5f * kD + 0.1f), {4, 5, 6, 0, 1}, 6},  // rightmost (2) goes left as 4
      {-(1.5f * kD + 0.1f), {0, 1, 2, 3, 4}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Make(7, 0);
    Drag(c.dx);
    EXPECT_EQ(Indexes(), c.after);
    EXPECT_EQ(scroll->SelectedIndex(), c.centred);
    std::vector<float> x = Xs();
    for (size_t i = 1; i < x.size(); ++i) EXPECT_NEAR(x[i] - x[i - 1], kD, 1e-4f);
  }
}

// A catalogue shorter than half the row, a stored index outside it, and a gap in the shop
// order all give real entries in every slot.
TEST_F(CarouselTest, FewEntriesStaleIndexesAndGapsStillFillTheRow) {
  struct Case {
    int count, start;
    std::set<int> missing;
    std::vector<int> row;
  };
  const Case cases[] = {
      {2, 0, {}, {0, 1, 0, 1, 0}},
      {1, 0, {}, {0, 0, 0, 0, 0}},
      {7, 9, {}, {0, 1, 2, 3, 4}},     // 9 reads as 2
      {7, -1, {}, {4, 5, 6, 0, 1}},    // -1 reads as 6
      {7, 1, {2}, {6, 0, 1, 3, 4}},    // no entry has shop index 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.start);
    Make(c.count, c.start, c.missing);
    EXPECT_EQ(Indexes(), c.row);
    Drag(-(0.5f * kD + 0.1f));
    for (int i : Indexes()) {
      EXPECT_GE(i, 0);
      EXPECT_LT(i, c.count);
      EXPECT_FALSE(c.missing.count(i));
    }
  }
}

TEST_F(CarouselTest, SlotsShrinkWithTheirDistanceFromTheCentre) {
  Make(7, 0);
  struct Case {
    float x, scale;
  };
  for (const Case c : {Case{0, 1}, Case{kD / 2, 0.75f}, Case{-kD / 2, 0.75f}, Case{kD, 0.5f}, Case{1.7f * kD, 0.5f}}) {
    SCOPED_TRACE(c.x);
    scroll->dragElements[2]->transform()->SetLocalPosition({c.x, 0, 0});
    scroll->Update();
    EXPECT_NEAR(scroll->dragElements[2]->transform()->localScale().x, c.scale, 1e-5f);
  }
}

TEST_F(CarouselTest, ReleaseGlidesThenRecentresOnTheMiddleSlot) {
  Make(7, 0);
  CircularScrollElement* centred = scroll->SelectedElement();
  scroll->OnDragStart();
  scroll->OnDrag({-5, 0});  // 0.05 units left
  scroll->OnDragEnd();
  // Each glide step is a share of the last drag, fading over the glide time.
  float before = centred->transform()->localPosition().x;
  Frames(1);
  float step = centred->transform()->localPosition().x - before;
  EXPECT_NEAR(step, -0.05f * (1 - kDt / 0.25f), 1e-4f);
  Frames(120);
  EXPECT_EQ(scroll->SelectedIndex(), 0);
  EXPECT_NEAR(Xs()[2], 0, scroll->recenterSpeed * kDt + 1e-4f);
}

// ---- rotate mode ------------------------------------------------------------------------------

class RotateTest : public CarouselTest {
 protected:
  RotateModelWithDrag* MakeRotator(float turnBackSeconds) {
    Make(7, 0);
    for (auto* e : scroll->dragElements) e->AllowAutoRotate = true;
    auto* o = engine::GameObject::Create("RotateArea");
    o->AddComponent<engine::Widget>();
    auto* r = o->AddComponent<RotateModelWithDrag>();
    r->circularScroll = scroll;
    r->timeUntillRecenter = turnBackSeconds;
    r->rotationAmountOnDrag = 1;
    Frames(1);
    return r;
  }
  static float Yaw(engine::GameObject* o) { return RotateModelWithDrag::NormalizeAngle(o->transform()->localEulerAngles().y); }
};

// The turn-back takes the short way across 0/360 and ends on the start angle; then the slots
// spin again. A start of 0 read back as 359.9999 counts as home; a turn-back time of 0 lands.
TEST_F(RotateTest, TurnBackCrossesZeroTheShortWayAndEnds) {
  struct Case {
    float start, turnedTo, seconds;
  };
  for (const Case c : {Case{10, 350, 0.5f}, Case{350, 10, 0.5f}, Case{0, 20, 0.5f}, Case{0, 340, 0}}) {
    SCOPED_TRACE(c.start * 1000 + c.turnedTo);
    RotateModelWithDrag* r = MakeRotator(c.seconds);
    engine::GameObject* model = scroll->SelectedObject();
    model->transform()->SetLocalEulerAngles({0, c.start, 0});
    r->Enable();
    EXPECT_FALSE(scroll->dragElements[0]->AutoRotate());
    model->transform()->SetLocalEulerAngles({0, c.turnedTo, 0});
    r->Disable();
    float farthest = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      farthest = std::max(farthest, std::fabs(RotateModelWithDrag::CircularDelta(c.start, Yaw(model))));
    }
    EXPECT_NEAR(RotateModelWithDrag::CircularDelta(c.start, Yaw(model)), 0, 0.01f);
    EXPECT_LE(farthest, 20.01f);  // never the long way round
    EXPECT_TRUE(scroll->dragElements[0]->AutoRotate());
    EXPECT_FALSE(engine::Routines::IsRunning(r, "recenterModel"));
  }
}

TEST(RotateAngles, CircularDistanceReadsNearlyFullTurnsAsNone) {
  EXPECT_NEAR(RotateModelWithDrag::CircularDelta(359.9999f, 0), 0, 1e-3f);
  EXPECT_NEAR(RotateModelWithDrag::CircularDelta(350, 10), 20, 1e-4f);
  EXPECT_NEAR(RotateModelWithDrag::CircularDelta(10, 350), -20, 1e-4f);
  EXPECT_NEAR(RotateModelWithDrag::NormalizeAngle(-0.0001f), 359.9999f, 1e-3f);
}

}  // namespace
}  // namespace game
