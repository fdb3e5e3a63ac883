// The autopilot in the first-run tutorial: it reads the hint text on screen, waits as a
// person does before acting on it, then does what it says: one lane left, two lanes right
// ("twice": the hint goes once the car leaves the left lane), nitro, or into the police car
// on the side the arrow points to. With no hint it heads for a shield it sees on the road and
// gets round whatever has stopped the car.
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "game/content/autopilot.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/track/collectables.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Key;
using engine::Time;

namespace {

constexpr float kReadSeconds = 0.6f;     // reading a hint before acting on it
constexpr float kPressGap = 0.4f;        // seconds between two presses of one hint
constexpr float kRetrySeconds = 1.5f;    // a hint still shown after its presses is done again
constexpr float kStuckSeconds = 1.0f;    // stopped this long by the tutorial's brake
constexpr float kShieldLookAhead = 40;   // units ahead where a shield on the road is seen

// The step whose hint text shows on the overlay, or null.
const GameController::TutorialStep* ShownStep(GameController* gc) {
  GUIController* gui = GUIController::instance;
  if (!gui || !gui->tutorialText || !gui->tutorialText->activeInHierarchy()) return nullptr;
  const auto* label = gui->tutorialText->GetComponent<engine::Label>();
  if (!label) return nullptr;
  for (const GameController::TutorialStep& step : gc->tutorialSteps)
    if (!step.text.empty() && step.text == label->text) return &step;
  return nullptr;
}

// Which way the hint's arrow points: its art is mirrored when it points right.
bool PointsRight(const GameController::TutorialStep& step) {
  engine::Transform* art = step.gui ? step.gui->transform()->Find("Art") : nullptr;
  return art && art->localScale().x < 0;
}

// Lane (-1 left, 0 middle, 1 right) of the nearest shield pick-up in sight ahead, or 2.
int ShieldLaneAhead(Controller* car) {
  const float z = car->transform()->position().z;
  float best = kShieldLookAhead;
  int lane = 2;
  for (engine::GameObject* o : PatternSystem::instance->item_Obj) {
    if (!o || !o->activeInHierarchy() || !o->GetComponent<Shield>()) continue;
    const glm::vec3 p = o->transform()->position();
    if (p.z < z || p.z - z > best) continue;
    best = p.z - z;
    lane = static_cast<int>(std::lround(p.x / 1.8f));
  }
  return lane;
}

int LaneOf(Controller* car) {
  switch (car->GetPositionStand()) {
    case Controller::Position::Left: return -1;
    case Controller::Position::Right: return 1;
    default: return 0;
  }
}

}  // namespace

void Autopilot::DriveTutorial(GameController* gc, Controller* car) {
  TutorialPlan& plan = tutorial_;
  const GameController::TutorialStep* shown = ShownStep(gc);
  const std::string hint = shown ? shown->GetId() : std::string();
  if (!hint.empty() && (hint != plan.hint || (plan.presses == 0 && Time::time - plan.nextPress > kRetrySeconds))) {
    if (hint != plan.hint) plan.readAt = Time::time;
    plan.presses = hint == "right" ? 2 : 1;
    if (hint == "left") plan.key = static_cast<int>(Key::A);
    else if (hint == "right") plan.key = static_cast<int>(Key::D);
    else if (hint == "nitro") plan.key = static_cast<int>(Key::Q);
    else plan.key = static_cast<int>(PointsRight(*shown) ? Key::D : Key::A);
  }
  if (!hint.empty() || plan.presses == 0) plan.hint = hint;

  if (plan.presses > 0) {
    if (Time::time - plan.readAt < kReadSeconds || Time::time < plan.nextPress || car->IsChangingLane()) return;
    PressKey(plan.key);
    plan.presses -= 1;
    plan.nextPress = Time::time + kPressGap;
    return;
  }
  if (!hint.empty()) return;

  // No hint: a shield in sight is what this part of the street is for.
  const int shieldLane = ShieldLaneAhead(car);
  const int lane = LaneOf(car);
  if (shieldLane != 2 && shieldLane != lane && !car->IsChangingLane() && Time::time >= plan.nextPress) {
    PressKey(static_cast<int>(shieldLane < lane ? Key::A : Key::D));
    plan.nextPress = Time::time + kPressGap;
    return;
  }
  GameAttribute* a = GameAttribute::Instance();
  const bool stopped = a && a->speed < 0.5f;
  if (!stopped) {
    plan.stoppedSince = -1;
    return;
  }
  if (plan.stoppedSince < 0) plan.stoppedSince = Time::time;
  if (Time::time - plan.stoppedSince >= kStuckSeconds) Steer(car);
}

}  // namespace game
