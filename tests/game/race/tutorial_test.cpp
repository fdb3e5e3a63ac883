// The first-run tutorial on the race scene with the police pool, the run's screens and the
// tutorial's scene data (hints, triggers beside the car): walked step by step with keys, the
// police step's locks, the brake, and the end of the tutorial.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/content/tutorial_content.h"
#include "game/core/game_data.h"
#include "game/core/translations_manager.h"
#include "game/progression/missions.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "tests/game/race/police_fixture.h"

namespace game::testing {
namespace {

using engine::Key;

class TutorialTest : public PoliceFixture {
 protected:
  void SetUp() override {
    PoliceFixture::SetUp();
    // The run's tutorial overlay on the screen manager of race tests: the object, its backing
    // and its hint label, as the screens' builder makes them.
    gui = GUIController::Instance();
    engine::GameObject* overlay = engine::GameObject::Create("Tutorial");
    overlay->AddComponent<engine::Widget>();
    engine::GameObject* back = engine::GameObject::Create("Back", overlay->transform());
    back->AddComponent<engine::Widget>();
    engine::GameObject* text = engine::GameObject::Create("Text", overlay->transform());
    text->AddComponent<engine::Label>();
    gui->tutorial = overlay;
    gui->tutorialBack = back;
    gui->tutorialText = text;
    BuildTutorial(director, gui);
    auto* missions = engine::GameObject::Create("Missions")->AddComponent<Missions>();
    missions->source = std::make_shared<LanguageSource>();
    Script();  // every odds draw passes
    Frames(1);
    GameData::SaveTutorial(true);  // pending from here: the screens opened home at their first frame
    director->tutorial = true;
    Vellox::Bridge::ClearAnalyticsLog();
  }
  void Start() {
    StartRun();
    chase->Init(car->transform());  // the intro's last step: the camera follows the car
  }

  const GameController::TutorialStep& StepOf(const char* id) const {
    return director->tutorialSteps[static_cast<size_t>(director->GetTutorialStepInd(id))];
  }
  bool HintShown(const char* id) const { return StepOf(id).gui && StepOf(id).gui->activeInHierarchy(); }
  bool HintPointsRight(const char* id) const { return StepOf(id).gui->transform()->Find("Art")->localScale().x < 0; }
  std::string OverlayText() const {
    if (!gui->tutorialText->activeInHierarchy()) return "";
    return gui->tutorialText->GetComponent<engine::Label>()->text;
  }
  int Step() const { return director->tutorialStep; }
  static bool Reported(const std::string& category, const std::string& action, const std::string& label) {
    for (const auto& r : Vellox::Bridge::AnalyticsLog())
      if (r.category == category && r.action == action && r.label == label) return true;
    return false;
  }
  // A key press as a player makes it, then time for the lane change.
  void Press(Key key) {
    engine::Input::FeedKey(key, true);
    Frames(1);
    engine::Input::FeedKey(key, false);
    Frames(40);
  }
  // Completes every step before `id` the way the car reports them.
  void CompleteStepsBefore(const char* id) {
    const int until = director->GetTutorialStepInd(id);
    for (int i = director->tutorialStep; i < until; ++i) {
      if (i == 0) director->PassFirstStep();
      else if (i == 1) director->PassSecondStep();
      else director->TutorialStepDone(director->tutorialSteps[static_cast<size_t>(i)].GetId(), "test");
    }
    ASSERT_EQ(director->tutorialStep, until);
  }
  ControllerEnemyRandom* RunningPolice() const {
    for (ControllerEnemyRandom* c : pool->randomEnemies)
      if (c->running) return c;
    return pool->specialEnemy && pool->specialEnemy->running ? pool->specialEnemy : nullptr;
  }
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }

  GUIController* gui = nullptr;
};

TEST_F(TutorialTest, WalkedStepByStepEachHintWaitsForTheRightInput) {
  Start();
  // left: the hint comes half a second into the run; passing trigger "2" first completes nothing.
  EXPECT_FALSE(HintShown("left"));
  Frames(36);
  ASSERT_TRUE(HintShown("left"));
  EXPECT_EQ(OverlayText(), StepOf("left").text);
  Press(Key::D);
  EXPECT_EQ(Step(), 0);
  EXPECT_TRUE(HintShown("left"));
  Press(Key::A);
  Press(Key::A);
  EXPECT_EQ(Step(), 1);
  EXPECT_TRUE(Reported("Tutorial", "Step1", "SlideLeft"));
  EXPECT_FALSE(HintShown("left"));

  // right: the nitro key is not this step; one lane right hides the hint but completes nothing.
  Frames(36);
  ASSERT_TRUE(HintShown("right"));
  EXPECT_EQ(OverlayText(), StepOf("right").text);
  Press(Key::Q);
  EXPECT_FALSE(car->IsSprintActive());
  Press(Key::D);
  EXPECT_EQ(Step(), 1);
  EXPECT_FALSE(HintShown("right"));
  Press(Key::D);
  EXPECT_EQ(Step(), 2);
  EXPECT_TRUE(Reported("Tutorial", "Step2", "SlideRightx2"));

  // nitro: the hint blinks under a steady text; a lane change is not the step, the free nitro is.
  Frames(36);
  int on = 0, off = 0;
  for (int i = 0; i < 40; ++i, Frames(1)) {
    (HintShown("nitro") ? on : off) += 1;
    EXPECT_EQ(OverlayText(), StepOf("nitro").text);
  }
  EXPECT_GT(on, 0);
  EXPECT_GT(off, 0);
  Press(Key::A);
  EXPECT_EQ(Step(), 2);
  Press(Key::Q);
  EXPECT_EQ(Step(), 3);
  EXPECT_TRUE(car->IsSprintActive());
  EXPECT_TRUE(Reported("Tutorial", "Step3", "DoubleTap"));

  // shield: no hint, no text; the nitro key is no shield; the pick-up is.
  Frames(36);
  EXPECT_EQ(OverlayText(), "");
  Press(Key::Q);
  EXPECT_EQ(Step(), 3);
  car->StartTemporaryShield(5);
  EXPECT_EQ(Step(), 4);
  EXPECT_TRUE(Reported("Tutorial", "Step4", "Shield"));

  // police: the keys do nothing while the police car comes up in the right lane; then the
  // hint points at it and a slide into it rams it.
  attr->ageless = true;  // the car must not die here of something the street throws in
  ASSERT_TRUE(RunUntil([&] { return RunningPolice() != nullptr; }, 5));
  ControllerEnemyRandom* police = RunningPolice();
  EXPECT_EQ(police->GetPositionStand(), Controller::Position::Right);
  ASSERT_EQ(car->GetPositionStand(), Controller::Position::Middle);
  Press(Key::D);
  EXPECT_EQ(car->GetPositionStand(), Controller::Position::Middle);
  EXPECT_FALSE(HintShown("enemy"));
  EXPECT_EQ(Step(), 4);
  ASSERT_TRUE(RunUntil([&] { return !police->reachingPlayer; }, 40));
  Frames(2);
  ASSERT_TRUE(HintShown("enemy"));
  EXPECT_TRUE(HintPointsRight("enemy"));
  EXPECT_EQ(OverlayText(), StepOf("enemy").text);
  Press(Key::D);
  EXPECT_EQ(Step(), 5);
  EXPECT_TRUE(Reported("Tutorial", "Step5", "SlideHit"));
  EXPECT_TRUE(engine::Routines::IsRunning(director, "EndTutorial"));
}

// The tutorial's police car lost before the ram: the step sends another instead of waiting.
TEST_F(TutorialTest, PoliceStepSendsANewCarWhenItsCarIsLostBeforeTheRam) {
  struct Case {
    const char* name;
    std::function<void(ControllerEnemyRandom*)> lose;
  };
  const Case cases[] = {
      {"knocked out", [](ControllerEnemyRandom* p) { p->Stop(glm::vec3(0.0f)); }},
      {"left behind", [this](ControllerEnemyRandom* p) {
         const glm::vec3 at = p->transform()->position();
         p->transform()->SetPosition({at.x, at.y, PlayerZ() - 30});
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Start();
    attr->ageless = true;
    CompleteStepsBefore("enemy");
    ASSERT_TRUE(RunUntil([&] { return RunningPolice() != nullptr; }, 5));
    ControllerEnemyRandom* lost = RunningPolice();
    c.lose(lost);
    Frames(2);
    EXPECT_EQ(RunningPolice(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return RunningPolice() != nullptr; }, 30));
    EXPECT_EQ(Step(), director->GetTutorialStepInd("enemy"));
    TearDown();
  }
}

// A ram the store has not seen yet, then a revive: the tutorial starts over, sends no police car
// before its police step, and sends one there.
TEST_F(TutorialTest, RamThenReviveStillSendsThePoliceCarAtThePoliceStep) {
  Start();
  attr->ageless = true;
  CompleteStepsBefore("enemy");
  ASSERT_TRUE(RunUntil([&] { return RunningPolice() != nullptr; }, 5));
  Missions::OnPoliceHit();
  director->SaveMe();
  EXPECT_EQ(Step(), 0);
  EXPECT_FALSE(RunUntil([&] { return RunningPolice() != nullptr; }, 6));
  CompleteStepsBefore("enemy");
  EXPECT_TRUE(RunUntil([&] { return RunningPolice() != nullptr; }, 6));
}

TEST_F(TutorialTest, BrakeStopsTheCarOnlyBeforeAnObstacleInItsLane) {
  struct Case {
    const char* name;
    float obstacleX;
    bool shield, tutorial, stops;
  };
  const Case cases[] = {{"cones ahead in the lane", 0, false, true, true},
                        {"cones in the next lane", 1.8f, false, true, false},
                        {"with a shield", 0, true, true, false},
                        {"outside the tutorial", 0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    director->tutorial = c.tutorial;
    Start();
    if (c.shield) car->StartTemporaryShield(5);
    PlaceObstacle({c.obstacleX, 0.5f, car->GetBoxMax().z + 6});
    Frames(4);  // half a unit of speed a frame: still rolling
    EXPECT_GT(attr->speed, 0.0f);
    Frames(8);
    if (c.stops) {
      EXPECT_EQ(attr->speed, 0.0f);
      Press(Key::A);  // a free lane: full speed again
      EXPECT_EQ(attr->speed, attr->starterSpeed);
    } else {
      EXPECT_GE(attr->speed, attr->starterSpeed);
    }
    TearDown();
  }
}

class TutorialEndTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "tutorial-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ASSERT_TRUE(engine::PreferenceStore::Main().Open((root_ / "prefs.db").string()));
    GameData::SaveTutorial(true);
    GameData::SaveFirstPlay(true);
    GameData::SaveToDisk();
  }
  void TearDown() override {
    TutorialTest::TearDown();
    engine::PreferenceStore::Main().DeleteAll();
    std::filesystem::remove_all(root_);
  }
  std::string OnDisk(const char* key) {
    engine::PreferenceStore disk;
    EXPECT_TRUE(disk.Open((root_ / "prefs.db").string()));
    return disk.GetString(key);
  }
  void FinishLastStep() {
    Start();
    CompleteStepsBefore("enemy");
    director->TutorialStepDone("enemy", "SlideHit");
    ASSERT_EQ(Step(), 5);
  }
  std::filesystem::path root_;
};

TEST_F(TutorialEndTest, EndsFiveSecondsLaterOnceAPauseIsOverAndStoresTheFlags) {
  FinishLastStep();
  Frames(60 * 3);
  attr->pause = true;
  Frames(60 * 3);
  EXPECT_TRUE(director->tutorial);  // 6 s gone, but paused
  EXPECT_EQ(OnDisk("Tutorial"), "True");
  attr->pause = false;
  Frames(2);
  EXPECT_FALSE(director->tutorial);
  EXPECT_EQ(OnDisk("Tutorial"), "False");
  EXPECT_EQ(OnDisk("FirstPlay"), "False");
  EXPECT_TRUE(Reported("Game", "Level1", "Start_ftue"));
  EXPECT_FALSE(gui->tutorial->activeSelf());
  // The run goes on as an ordinary one: it scores from now on.
  const float score = attr->distance;
  Frames(30);
  EXPECT_GT(attr->distance, score);
}

TEST_F(TutorialEndTest, HomeDuringTheWaitKeepsTheTutorialPending) {
  FinishLastStep();
  Frames(60 * 2);
  gui->Home();
  Frames(60 * 5);
  EXPECT_TRUE(director->tutorial);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(OnDisk("Tutorial"), "True");
}

}  // namespace
}  // namespace game::testing
