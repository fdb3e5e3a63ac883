#include "game/content/autopilot.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/pending/gui_controller.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/item.h"
#include "game/track/obstacle_type.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Input;
using engine::Key;
using engine::Time;

void Autopilot::PressKey(int key) {
  Input::FeedKey(static_cast<Key>(key), true);
  releaseKey_ = key;
}

void Autopilot::Update() {
  if (releaseKey_ >= 0) {
    Input::FeedKey(static_cast<Key>(releaseKey_), false);
    releaseKey_ = -1;
  }
  GameController* gc = GameController::instace;
  GameAttribute* a = GameAttribute::Instance();
  if (!gc || !a || !PatternSystem::instance || !PatternSystem::instance->loadingComplete) return;

  // Between runs (menus, or after game over): press Play after a short look at the screen.
  bool intro = engine::Routines::IsRunning(gc, "Play");
  bool betweenRuns = !intro && (!gc->gameplay || !a->isPlaying);
  if (betweenRuns) {
    if (idleSince_ < 0) idleSince_ = Time::time;
    if (Time::time - idleSince_ > 1.0f) {
      idleSince_ = -1;
      GUIController::Instance()->Play();
    }
    return;
  }
  idleSince_ = -1;
  if (!gc->PlayerIsRunning() || !gc->player) return;
  Steer(gc->player);
}

namespace {

constexpr std::array<float, 3> kLaneCentres{-1.8f, 0.0f, 1.8f};  // left, middle, right
constexpr float kLookAhead = 28.0f;                               // units ahead the driver reads

int LaneIndex(Controller::Position p) {
  switch (p) {
    case Controller::Position::Left: return 0;
    case Controller::Position::Right: return 2;
    default: return 1;
  }
}

}  // namespace

float Autopilot::ClearDistance(Controller* car, int lane) const {
  // What the cars themselves scan: the generator's list of enabled obstacles.
  float carZ = car->GetBoxMax().z;
  float best = kLookAhead;
  float x = kLaneCentres[static_cast<size_t>(lane)];
  for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
    if (!ref || !ref->activeInHierarchy()) continue;
    auto* obstacle = ref->GetComponent<ObstacleType>();
    if (obstacle && obstacle->IsRamp()) continue;  // ramps are driven over
    auto* box = ref->GetComponent<engine::BoxCollider>();
    if (!box) continue;
    engine::Bounds b = box->bounds();
    if (b.max.z < carZ - 0.5f || b.min.x > x + 0.45f || b.max.x < x - 0.45f) continue;
    best = std::min(best, std::max(0.0f, b.min.z - carZ));
  }
  return best;
}

void Autopilot::Steer(Controller* car) {
  if (car->IsChangingLane()) return;
  int lane = LaneIndex(car->GetPositionStand());
  float here = ClearDistance(car, lane);
  int target = lane;
  if (here < kLookAhead) {
    // Something ahead: move to the neighbouring lane with the most room.
    float bestRoom = here;
    for (int next : {lane - 1, lane + 1}) {
      if (next < 0 || next > 2) continue;
      float room = ClearDistance(car, next);
      if (room > bestRoom + 2.0f) {
        bestRoom = room;
        target = next;
      }
    }
  } else if (Time::time >= nextSteer_) {
    // Now and then wander, as a person does, when the next lane is clear too.
    nextSteer_ = Time::time + engine::Random::Range(1.0f, 2.0f * laneChangeEverySeconds);
    int next = lane == 0 ? 1 : lane == 2 ? 1 : (engine::Random::Range(0, 2) == 0 ? 0 : 2);
    if (ClearDistance(car, next) >= kLookAhead) target = next;
  }
  if (target < lane) PressKey(static_cast<int>(Key::A));
  if (target > lane) PressKey(static_cast<int>(Key::D));
}

}  // namespace game
