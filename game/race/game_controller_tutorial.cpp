// The first-run tutorial of the race director: five steps (left, right, nitro, shield, police)
// taught one at a time while the street follows its tutorial script. The car reports the
// steps (triggers "1" and "2", nitro, shield, a rammed police car); this file keeps their
// order, shows the hints on the run's overlay and ends the tutorial.
// Hints slide and blink by fixed steps per frame, as the art was timed: at 30 fps they move
// half as fast as at 60.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/widget.h"
#include "game/core/game_data.h"
#include "game/progression/missions.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/services/admob_ads_manager.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"

namespace game {

namespace {

constexpr float kHintDelay = 0.5f;        // race seconds after a step before the next hint
constexpr float kPoliceDelay = 1.0f;      // race seconds after a step before the police car
constexpr float kSlidePerFrame = 5;       // UI units
constexpr float kBlinkUpPerFrame = 0.08f;
constexpr float kBlinkDownPerFrame = 0.2f;
constexpr float kEndTutorialWait = 5;     // seconds

enum class Slide { None, Left, Right };

engine::Widget* HintWidget(const GameController::TutorialStep& step) {
  return step.gui ? step.gui->GetComponent<engine::Widget>() : nullptr;
}

void HideHint(GameController::TutorialStep& step) {
  if (step.gui) step.gui->SetActive(false);
}

// A hint mirrors its art (the child "Art"), not itself: its own anchors need a positive scale.
void SetMirrored(GameController::TutorialStep& step, bool mirrored) {
  engine::Transform* art = step.gui ? step.gui->transform()->Find("Art") : nullptr;
  if (!art) return;
  glm::vec3 s = art->localScale();
  s.x = mirrored ? -std::fabs(s.x) : std::fabs(s.x);
  art->SetLocalScale(s);
}

void SetAnchors(engine::Widget* w, float left, float right) {
  w->leftAnchor.absolute = left;
  w->rightAnchor.absolute = right;
}

void HideBackAndText() {
  GUIController::Instance()->DisableTutorialBack();
  GUIController::Instance()->DisableTutorialText();
}

// The police-hit count the tutorial compares: the running total kept by the missions, which a
// ram raises at once (the stored total only catches up at the end of the run).
int PoliceHitsNow() { return Missions::Instance() ? Missions::Instance()->PoliceHits() : GameData::LoadTotalPoliceHits(); }

}  // namespace

// ---- arming and steps ----------------------------------------------------------------------

void GameController::TutorialInit() {
  GUIController* gui = GUIController::Instance();
  auto setColliders = [this](bool active) {
    if (!tutorialColliders) return;
    for (engine::Transform* child : tutorialColliders->transform()->children()) child->gameObject()->SetActive(active);
  };
  if (!tutorial) {
    tutorialStep = kNoTutorialStep;
    gui->DisableTutorial();
    setColliders(false);
    Vellox::Bridge::logEventGoogleAnalytics("Game", "Level1", "Start");
    return;
  }
  OnTutorialStart.Raise();
  policeHitsBeforeTutorialStart = PoliceHitsNow();
  gui->EnableTutorial();
  HideBackAndText();
  tutorialStep = 0;
  tutorialStepDoneTime = 0;
  tutorialPoliceInitialized = false;
  for (TutorialStep& step : tutorialSteps) {
    step.SetDone(false);
    HideHint(step);
  }
  AdmobAdsManager::Instance()->ShowBanner();
  inStep1 = inStep2 = false;
  setColliders(true);
  // Starting over after a revive or Home during the police step, whose wait blocks the input:
  // the car must steer again, or the first step could never be reached.
  if (initialized && player) player->EnableInput();
}

void GameController::TutorialStepDone(const std::string& idStepDone, const std::string& label) {
  if (player) player->EnableInput();
  const int n = static_cast<int>(tutorialSteps.size());
  if (!tutorial || tutorialStep < 0 || tutorialStep >= n) return;
  TutorialStep& step = tutorialSteps[static_cast<size_t>(tutorialStep)];
  if (step.GetId() != idStepDone) return;
  if ((tutorialStep == 0 && !inStep1) || (tutorialStep == 1 && !inStep2)) return;
  step.SetDone(true);
  tutorialStep += 1;
  tutorialStepDoneTime = raceTime;
  Vellox::Bridge::logEventGoogleAnalytics("Tutorial", "Step" + std::to_string(tutorialStep), label);
  if (tutorialStep >= n) StartRoutine("EndTutorial", EndTutorial());
}

int GameController::GetTutorialStepInd(const std::string& id) const {
  for (size_t i = 0; i < tutorialSteps.size(); ++i)
    if (tutorialSteps[i].GetId() == id) return static_cast<int>(i);
  return -1;
}

void GameController::PassFirstStep() {
  inStep1 = true;
  TutorialStepDone("left", "SlideLeft");
}

void GameController::PassSecondStep() {
  inStep2 = true;
  TutorialStepDone("right", "SlideRightx2");
}

bool GameController::IsInCorrectTutorialLane() const {
  if (!player) return false;
  const Controller::Position lane = player->GetPositionStand();
  if (tutorialStep == 0) return lane == Controller::Position::Left;
  if (tutorialStep == 1) return lane == Controller::Position::Middle || lane == Controller::Position::Right;
  return false;
}

void GameController::TutorialHide() {
  for (TutorialStep& step : tutorialSteps) HideHint(step);
  HideBackAndText();
}

void GameController::TutorialReset() {
  tutorial = true;
  GameData::SaveTutorial(true);
}

engine::Routine GameController::EndTutorial() {
  for (TutorialStep& step : tutorialSteps) HideHint(step);
  co_await engine::Seconds(kEndTutorialWait);
  co_await engine::Until([] { return !(GameAttribute::Instance() && GameAttribute::Instance()->pause); });
  tutorial = false;
  GameData::SaveTutorial(false);
  GameData::SaveFirstPlay(false);
  GameData::SaveToDisk();
  if (PatternSystem::instance) PatternSystem::instance->TutorialDone();
  GUIController::Instance()->OnTutorialFinished();
  OnTutorialFinished.Raise();
  Vellox::Bridge::logEventGoogleAnalytics("Game", "Level1", "Start_ftue");
}

// ---- hints ---------------------------------------------------------------------------------

void GameController::TutorialUpdateGUI() {
  bool shown = false;
  if (tutorial && tutorialStep < static_cast<int>(tutorialSteps.size())) {
    const bool inLane = IsInCorrectTutorialLane();
    for (TutorialStep& step : tutorialSteps) {
      if (shown || inLane || step.IsDone()) {
        HideHint(step);
        continue;
      }
      if (!step.gui) HideBackAndText();
      TutorialGUIStep(step);
      shown = true;
    }
  }
  if (!shown) HideBackAndText();
}

void GameController::TutorialGUIStep(TutorialStep& step) {
  GUIController* gui = GUIController::Instance();
  engine::Widget* hint = HintWidget(step);
  const float off = static_cast<float>(tutorialGUIoffset);
  const std::string& id = step.GetId();
  if (id == "shield") return;  // the pick-up on the road is its own hint

  Slide slide = Slide::None;
  bool blink = false;
  if (id == "enemy") {
    ControllerEnemyRandom* police = TutorialPoliceCar();
    if (!enemyRandInitialized || !police || !police->running || police->reachingPlayer || !hint || !player) {
      if (player) player->BlockInput();
      HideHint(step);
      HideBackAndText();
      return;
    }
    player->EnableInput();
    const bool policeOnRight = police->transform()->position().x > player->transform()->position().x;
    SetMirrored(step, policeOnRight);
    slide = policeOnRight ? Slide::Right : Slide::Left;
  } else {
    if (raceTime - tutorialStepDoneTime < kHintDelay) {
      HideBackAndText();
      return;
    }
    if (id == "left") slide = Slide::Left;
    else if (id == "right") slide = Slide::Right;
    else if (id == "nitro") blink = true;
  }

  if (hint) {
    const float w = hint->width();
    if (!step.gui->activeSelf()) {
      if (slide == Slide::Left) SetAnchors(hint, off - w, off);
      if (slide == Slide::Right) SetAnchors(hint, -off, w - off);
    }
    step.gui->SetActive(true);
    if (slide == Slide::Left) {
      SetAnchors(hint, hint->leftAnchor.absolute - kSlidePerFrame, hint->rightAnchor.absolute - kSlidePerFrame);
      if (hint->leftAnchor.absolute < -off) SetAnchors(hint, off - w, off);
    } else if (slide == Slide::Right) {
      SetAnchors(hint, hint->leftAnchor.absolute + kSlidePerFrame, hint->rightAnchor.absolute + kSlidePerFrame);
      if (hint->leftAnchor.absolute > off - w) SetAnchors(hint, -off, w - off);
    }
    if (blink) {
      if (tutorialBlink) {
        tutorialBlinkCont += kBlinkUpPerFrame;
        if (tutorialBlinkCont >= 1) tutorialBlink = false;
      } else {
        step.gui->SetActive(false);
        tutorialBlinkCont -= kBlinkDownPerFrame;
        if (tutorialBlinkCont <= 0) tutorialBlink = true;
      }
    }
  }
  gui->EnableTutorialBack();
  gui->EnableTutorialText(step.text);
}

// ---- the police step -----------------------------------------------------------------------

ControllerEnemyRandom* GameController::TutorialPoliceCar() const {
  for (ControllerEnemyRandom* car : enemyRandom)
    if (car && car->running) return car;
  return enemyRandom.empty() ? nullptr : enemyRandom.front();
}

bool GameController::TutorialPoliceMayStart() {
  // Only in the police step itself: after a revive the random police stay set up, and a car
  // sent in an earlier step could be rammed there and lock the step.
  if (tutorialStep != GetTutorialStepInd("enemy") || raceTime - tutorialStepDoneTime <= kPoliceDelay) return false;
  // A car knocked out or left behind before the ram leaves the step to a new one.
  if (tutorialPoliceInitialized && std::none_of(enemyRandom.begin(), enemyRandom.end(),
                                                [](const ControllerEnemyRandom* c) { return c && c->running; }))
    tutorialPoliceInitialized = false;
  return PoliceHitsNow() == policeHitsBeforeTutorialStart && !tutorialPoliceInitialized;
}

}  // namespace game
