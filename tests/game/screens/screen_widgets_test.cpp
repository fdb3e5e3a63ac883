// The device profiles (choice, root height, the profile file, re-choice on resize), the grid's
// centring threshold and the timed widgets on a stepped clock.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui_root.h"
#include "game/screens/widgets/gui_animations.h"
#include "game/screens/widgets/gui_grid.h"
#include "game/screens/widgets/gui_resolution.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

using Device = GUIResolution::Device;

TEST(GUIResolutionTest, ChoosesExactThenRotatedThenNearestAspectKeepingTheEarlierOnTies) {
  const std::vector<Device> list = {
      {"Wide", 1280, 720, 1}, {"WideBig", 1920, 1080, 0.6667f}, {"Classic", 1024, 768, 1}, {"Tall", 720, 1280, 1.4f}};
  struct Case {
    int w, h;
    bool both;
    int expected;
  } cases[] = {
      {1920, 1080, false, 1},  // exact, though "Wide" has the same aspect and comes first
      {1600, 900, false, 0},   // no exact: "Wide" and "WideBig" tie on aspect, the earlier wins
      {768, 1024, false, 3},   // rotated "Classic" without the flag: the nearest aspect is "Tall"
      {768, 1024, true, 2},    // with the flag the rotated "Classic" is exact
      {1080, 1920, true, 1},   // rotated exact comes before a same-aspect profile later in the list
      {1080, 1920, false, 3},  // without the flag: the aspect of "Tall"
      {1440, 1080, true, 2},   // 4:3, near only to "Classic"
  };
  for (const Case& c : cases)
    EXPECT_EQ(GUIResolution::ChooseDevice(list, c.w, c.h, c.both), c.expected) << c.w << "x" << c.h << " both " << c.both;
  EXPECT_EQ(GUIResolution::ChooseDevice({}, 1280, 720, false), -1);
}

TEST(GUIResolutionTest, RootHeightIsPixelSizeTimesTheProfileSideOfTheScreen) {
  EXPECT_EQ(GUIResolution::RootHeight({"WideBig", 1920, 1080, 0.6667f}, 1920, 1080, false), 720);
  EXPECT_EQ(GUIResolution::RootHeight({"Tall", 720, 1280, 1.4f}, 720, 1280, false), 1792);
  // A landscape profile used for a portrait screen: its width is the height.
  EXPECT_EQ(GUIResolution::RootHeight({"Wide", 1280, 720, 1}, 720, 1280, true), 1280);
  EXPECT_EQ(GUIResolution::RootHeight({"Wide", 1280, 720, 1}, 720, 1280, false), 720);
}

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderrMuted(true); }
  void TearDown() override {
    engine::Log::SetStderrMuted(false);
    GUIResolution::profilesPath.clear();
    for (const std::string& path : written_) std::filesystem::remove(path);
  }
  std::string Write(const std::string& text) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("profiles_" + std::to_string(::getpid()) + "_" + std::to_string(written_.size()) + ".json"))
                           .string();
    std::ofstream(path) << text;
    written_.push_back(path);
    return path;
  }
  std::vector<std::string> written_;
};

TEST_F(ProfileFileTest, AcceptsGoodProfilesAndRefusesBadOnesUnchanged) {
  std::vector<Device> list;
  bool both = false;
  ASSERT_TRUE(GUIResolution::LoadProfiles(
      Write(R"({"useForBothLandscapePortrait": true, "devices": [{"name": "A", "width": 1280, "height": 720, "pixelSize": 1},
                {"name": "B", "width": 720, "height": 1280, "pixelSize": 1.4}]})"),
      &list, &both));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].name, "B");
  EXPECT_FLOAT_EQ(list[1].pixelSize, 1.4f);
  EXPECT_TRUE(both);

  const char* bad[] = {
      R"({"devices": []})",
      R"({"devices": [{"name": "A", "width": 1280, "height": 720, "pixelSize": 0}]})",
      R"({"devices": [{"name": "A", "width": 1280, "height": 720, "pixelSize": 0.0001}]})",  // a root 0 high
      R"({"devices": [{"name": "A", "width": -5, "height": 720, "pixelSize": 1}]})",
      R"({"devices": [{"width": 1280, "height": 720, "pixelSize": 1}]})",
      R"({"devices": [{"name": "A", "width": 1280, "height": 720, "pixelSize": 1}], "useForBothLandscapePortrait": 1})",
      R"({"devices": [{"name": "A", "width": 1280)",
  };
  for (const char* text : bad) {
    int errors = 0;
    int token = engine::Log::AddListener([&](engine::LogLevel level, const std::string&) { errors += level == engine::LogLevel::Error; });
    EXPECT_FALSE(GUIResolution::LoadProfiles(Write(text), &list, &both)) << text;
    engine::Log::RemoveListener(token);
    EXPECT_EQ(errors, 1) << text;
    EXPECT_EQ(list.size(), 2u) << text;
    EXPECT_TRUE(both) << text;
  }
  EXPECT_FALSE(GUIResolution::LoadProfiles("/nonexistent/profiles.json", &list, &both));
}

TEST_F(ProfileFileTest, TheShippedFileHoldsTheCommonShapesAndABadFileFallsBackTo16x9) {
  std::vector<Device> list;
  bool both = true;
  ASSERT_TRUE(GUIResolution::LoadProfiles(std::string(GETAWAY_SOURCE_DIR) + "/assets/screen_profiles.json", &list, &both));
  for (auto [w, h] : {std::pair{1920, 1080}, {1280, 800}, {1024, 768}, {2560, 1080}, {1080, 2340}}) {
    const int i = GUIResolution::ChooseDevice(list, w, h, both);
    ASSERT_GE(i, 0);
    EXPECT_EQ(list[static_cast<size_t>(i)].width * h, list[static_cast<size_t>(i)].height * w)
        << w << "x" << h << " has a profile of its own aspect";
  }

  engine::World::Get().Reset();
  engine::Platform::SetScreen(1280, 720, 96.0f);
  GUIResolution::profilesPath = Write("not json");
  GUIResolution* r = engine::GameObject::Create("R")->AddComponent<GUIResolution>();
  ASSERT_NE(r->GetDevice(), nullptr);
  EXPECT_EQ(r->GetDevice()->width * 9, r->GetDevice()->height * 16);
  EXPECT_EQ(GUIResolution::RootHeight(*r->GetDevice(), 1280, 720, false), 720);
  engine::World::Get().Reset();
}

class ScreenProfileTest : public ScreensFixture {};

TEST_F(ScreenProfileTest, TheUIRootsFollowTheProfileOfTheWindowWhenItIsResized) {
  auto heights = [] {
    std::vector<float> h;
    for (engine::UIRoot* root : engine::UIRoot::all()) h.push_back(root->manualHeight);
    return h;
  };
  ASSERT_EQ(engine::UIRoot::all().size(), 2u);  // the screens and the ad overlay
  EXPECT_EQ(GUIResolution::DeviceName(), "Desktop16x9");
  EXPECT_EQ(heights(), (std::vector<float>{720, 720}));

  engine::Platform::SetScreen(720, 1280, 96.0f);
  Frames(1);
  EXPECT_EQ(GUIResolution::DeviceName(), "Phone9x16Portrait");
  EXPECT_EQ(heights(), (std::vector<float>{1792, 1792}));
  engine::UIRoot* root = engine::UIRoot::all()[0];
  EXPECT_GT(root->width(), 1000);  // wide enough for the bottom bar
  // The contact button slides in to the left edge of the new shape, not of the old one.
  gui->OpenPanelIni();
  Frames(60);
  EXPECT_NEAR(gui->mailButton->transform()->localPosition().x, -root->width() / 2 + 110, 1);

  engine::Platform::SetScreen(2560, 1080, 96.0f);
  Frames(1);
  EXPECT_EQ(GUIResolution::DeviceName(), "Desktop21x9");
  EXPECT_EQ(heights(), (std::vector<float>{720, 720}));
  engine::Platform::SetScreen(1280, 720, 96.0f);
}

TEST(GUIGridTest, AnElementExactlyThresholdFromTheCentreIsNotCentred) {
  const int width = 1281;                 // the centre is 640 (integer halving)
  const float threshold = 1281 / 3;       // 427
  struct Case {
    float x;
    bool centred;
  } cases[] = {{640, true}, {213, false}, {213.5f, true}, {1067, false}, {1066.5f, true}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(GUIGrid::IsCentred(c.x, width, threshold), c.centred) << c.x;
}

// Widgets that count time, on a clock of 1/8 s frames (exact in binary).
class TimedWidgetTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.125f;
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Platform::SetScreen(1280, 720, 96.0f);
    engine::UI::Install();
  }
  void TearDown() override { engine::World::Get().Reset(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::World::Get().RunFrame(kStep);
  }
};

TEST_F(TimedWidgetTest, ShineSweepsRestsForItsDisabledTimeThenStartsAgain) {
  engine::GameObject* go = engine::GameObject::Create("Shine");
  go->transform()->SetLocalPosition({-100, 5, 0});
  auto* shine = go->AddComponent<GUIShineAnimation>();
  shine->displacement = {200, 0, 0};
  shine->displacementSpeed = 4;  // half the remaining way per frame
  shine->disabledTime = 1;
  auto x = [&] { return go->transform()->localPosition().x; };

  Step();
  EXPECT_FLOAT_EQ(x(), 0);  // half of 200
  Step();
  EXPECT_FLOAT_EQ(x(), 50);
  // 100 - 200 / 2^k: the goal less 0.5 is passed after 9 moves; the frame after stops.
  Step(7);
  EXPECT_TRUE(shine->isMoving);
  Step();
  EXPECT_FALSE(shine->isMoving);
  EXPECT_FLOAT_EQ(shine->finishTime, engine::Time::timeSinceLevelLoad);
  const float rested = x();
  EXPECT_GT(rested, 99.5f);
  Step(7);  // 7/8 s of rest: still
  EXPECT_FALSE(shine->isMoving);
  EXPECT_FLOAT_EQ(x(), rested);
  Step();  // the full second: back at the start, moving again
  EXPECT_TRUE(shine->isMoving);
  EXPECT_EQ(go->transform()->localPosition(), glm::vec3(-100, 5, 0));
}

TEST_F(TimedWidgetTest, PeriodicTweenerReplaysAtOnceWhenShownThenEveryPeriod) {
  engine::GameObject* go = engine::GameObject::Create("Spark");
  auto* tween = go->AddComponent<engine::TweenPosition>();
  tween->to = {100, 0, 0};
  tween->duration = 100;
  tween->SetEnabled(false);
  auto* periodic = go->AddComponent<PeriodicTweener>();
  periodic->tweener = tween;
  periodic->secondsBetweenTweens = 0.5f;  // four frames

  std::vector<int> replays;
  float last = 0;
  for (int frame = 1; frame <= 9; ++frame) {
    Step();
    if (frame == 1 || tween->factor() < last) replays.push_back(frame);
    last = tween->factor();
    EXPECT_TRUE(tween->isPlaying()) << frame;
  }
  EXPECT_EQ(replays, (std::vector<int>{1, 5, 9}));

  Step(2);
  go->SetActive(false);  // shown again before its period: a replay at once
  Step();
  go->SetActive(true);
  last = tween->factor();
  Step();
  EXPECT_LT(tween->factor(), last);
}

TEST_F(TimedWidgetTest, RotationStepsPerFrameWhateverTheFrameTime) {
  engine::GameObject* go = engine::GameObject::Create("Ring");
  go->AddComponent<GUIRotation>()->speed = 2;
  Step(11);  // the first frame does not turn
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 20, 1e-3);
  for (int i = 0; i < 10; ++i) engine::World::Get().RunFrame(kStep / 2);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 40, 1e-3);
}

}  // namespace
}  // namespace game::testing
