#include "game/content/autopilot.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/race/bomb_launcher.h"
#include "game/race/boss_behaviour.h"
#include "game/race/boss_manager.h"
#include "game/track/pull.h"
#include "game/track/pull_object.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/enemy_manager.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/shop/shop_character.h"
#include "game/screens/gui_controller.h"
#include "game/track/cross_moving_obstacle.h"
#include "game/track/item.h"
#include "game/track/obstacle_type.h"
#include "game/track/pattern_system.h"
#include "game/track/ramp.h"
#include "sdk/ads.h"

namespace game {

using engine::Input;
using engine::Key;
using engine::Time;

// Now and then a player spends between runs: a consumable (the kinds in turn) after every
// third run, an upgrade of the car they drive after the next one, another car after every third. What is unaffordable or at
// its maximum is simply not bought.
void Autopilot::ShopBetweenRuns(int runsDone) {
  ShopCharacter* shop = ShopCharacter::instance();
  if (runsDone % 3 == 1) {
    switch ((runsDone / 3) % 3) {
      case 0: shop->BuyImpulse(1); break;
      case 1: shop->BuyShield(1); break;
      default: shop->BuyFullMultiply(1); break;
    }
  } else if (runsDone % 3 == 2) {
    const VehicleData* car = PurchasesManager::Instance()->GetVehicle(shop->carIndex);
    if (car->NitroLevel() < car->NitroMaxLevel()) shop->UpgradeNitro(shop->carIndex);
    else if (car->ShieldLevel() < car->ShieldMaxLevel()) shop->UpgradeShield(shop->carIndex);
  } else if (runsDone % 3 == 0) {
    // Now and then another car: the next one in the catalogue it owns or can pay for.
    const int cars = static_cast<int>(PurchasesManager::Instance()->vehicles.size());
    for (int step = 1; step < cars; ++step) {
      int next = (shop->carIndex + step) % cars;
      const VehicleData* v = PurchasesManager::Instance()->GetVehicle(next);
      int balance = v->Currency() == CurrencyType::Coin ? GameData::LoadCoin() : GameData::LoadBill();
      if (v->IsUnlocked() || balance >= static_cast<int>(v->Price())) {
        shop->BuyCar(next);
        break;
      }
    }
  }
}

void Autopilot::PressKey(int key) {
  Input::FeedKey(static_cast<Key>(key), true);
  releaseKey_ = key;
}

void Autopilot::Update() {
  if (releaseKey_ >= 0) {
    Input::FeedKey(static_cast<Key>(releaseKey_), false);
    releaseKey_ = -1;
  }
  if (releaseMouse_) {
    Input::FeedMouseButton(0, false, Input::mousePosition());
    releaseMouse_ = false;
  }
  GameController* gc = GameController::instace;
  GameAttribute* a = GameAttribute::Instance();
  if (!gc || !a || !PatternSystem::instance || !PatternSystem::instance->loadingComplete) return;

  // The screens first: a person taps what they show, after a short look.
  if (DriveScreens(gc, a)) return;
  if (!gc->PlayerIsRunning() || !gc->player) return;
  if (gc->tutorial) {  // no pause button in the tutorial: the pauses start after it
    DriveTutorial(gc, gc->player);
    return;
  }
  if (nextPause_ < 0) nextPause_ = Time::time + engine::Random::Range(0.5f, 1.5f) * pauseEverySeconds;
  GUIController* gui = GUIController::instance;
  if (Time::time >= nextPause_ && gui && gui->pauseBtt && gui->pauseBtt->isActiveAndEnabled() &&
      gui->pauseBtt->isEnabled()) {
    nextPause_ = -1;
    gui->pauseBtt->Click();
    return;
  }
  Steer(gc->player);
}

namespace {

constexpr float kLookSeconds = 1.0f;  // a look at a screen before tapping it

engine::Button* ButtonAt(const engine::Ref<engine::GameObject>& panel, const char* path) {
  engine::Transform* t = panel ? panel->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

bool Autopilot::DriveScreens(GameController* gc, GameAttribute* a) {
  GUIController* gui = GUIController::instance;
  if (!gui) return false;
  if (sdk::Ads::IsShowing()) return true;  // a person watches the ad to its end
  engine::Button* tap = nullptr;
  if (!gui->IsPanelInfoRecord()) recordSince_ = -1;
  if (gui->IsPanelDialog()) {
    tap = ButtonAt(gui->panelDialog, "Card/NoButton");
    if (!tap || !tap->gameObject()->activeInHierarchy()) tap = ButtonAt(gui->panelDialog, "Card/YesButton");
  } else if (gui->IsPanelRateMe()) {
    // A person declines the rating prompt: "not really", then "no, thanks".
    for (const char* path : {"FeedbackPanel/NoButton", "RatingPanel/NoButton", "MainPanel/NoButton"})
      if (engine::Button* b = ButtonAt(gui->panelRateMe, path); b && b->gameObject()->activeInHierarchy()) {
        tap = b;
        break;
      }
  } else if (gui->IsPanelNews()) {
    tap = ButtonAt(gui->panelNews, "Card/CloseButton");
  } else if (gui->IsPanelPause()) {
    tap = ButtonAt(gui->panelPause, "Card/ResumeButton");
  } else if (gui->IsPanelConsumibles()) {
    tap = ButtonAt(gui->panelConsumibles, "Card/CloseButton");
  } else if (gui->IsPanelSaveMe()) {
    // Take a revive that is free, or the first of a run when the bills allow; else let it go.
    int cost = gc->GetSaveMeCost();
    bool take = cost <= 0 || (a->saveMeCount == 0 && GameData::LoadBill() + a->bill >= cost);
    tap = take ? gui->saveMePayButton.get() : nullptr;
  } else if (gui->IsPanelInfoRecord()) {
    // The record pop-up closes at a tap anywhere.
    if (recordSince_ < 0) recordSince_ = Time::time;
    if (Time::time - recordSince_ >= kLookSeconds) {
      Input::FeedMouseButton(0, true, Input::mousePosition());
      releaseMouse_ = true;
      recordSince_ = -1;
    }
    return true;
  } else if (gui->IsPanelReward()) {
    tap = ButtonAt(gui->panelReward, "TapArea");
  } else if (gui->IsPanelInfoMission()) {
    return true;  // it closes by itself
  } else if (gui->IsPanelScore()) {
    if (!gui->labelsUpdated) return true;  // a person watches the count
    tap = ButtonAt(gui->panelScore, scoreScreens_ % 2 == 0 ? "Card/PlayButton" : "Card/BackButton");
  } else if (gui->IsPanelIni()) {
    tap = ButtonAt(gui->panelIni, "PlaySpot/PlayButton");
  } else if (gui->IsPanelOptions()) {
    tap = ButtonAt(gui->panelOptions, "Card/CloseButton");
  } else {
    for (const auto* panel : {&gui->panelPlayer, &gui->panelMission, &gui->panelShop})
      if (*panel && (*panel)->activeInHierarchy()) tap = ButtonAt(*panel, "BackButton");
    if (!tap) return false;  // the run, or between screens
  }
  if (!tap) return true;
  if (lookingAt_.get() != tap) {
    lookingAt_ = tap;
    lookSince_ = Time::time;
    return true;
  }
  if (Time::time - lookSince_ < kLookSeconds) return true;
  lookingAt_.reset();
  if (gui->IsPanelScore()) ShopBetweenRuns(++scoreScreens_);
  tap->Click();
  return true;
}

namespace {

constexpr std::array<float, 3> kLaneCentres{-1.8f, 0.0f, 1.8f};  // left, middle, right
constexpr float kLookAhead = 28.0f;                               // units ahead the driver reads
constexpr float kRampRunUp = 6.0f;  // nearer than this a ramp in the next lane is left: no time to line up
constexpr float kSteerSettleSeconds = 0.1f;                       // after a lane key, before the next

int LaneIndex(Controller::Position p) {
  switch (p) {
    case Controller::Position::Left: return 0;
    case Controller::Position::Right: return 2;
    default: return 1;
  }
}

// Every pooled random police car, the XL car included.
template <typename Fn>
void ForEachPolice(Fn fn) {
  EnemyManager* pool = EnemyManager::instance;
  if (!pool) return;
  for (const ControllerEnemyRandom* p : pool->randomEnemies) fn(p);
  if (pool->specialEnemy) fn(pool->specialEnemy);
}

}  // namespace

float Autopilot::ClearDistance(Controller* car, int lane) const {
  // What the cars themselves scan: the generator's list of enabled obstacles.
  float carZ = car->GetBoxMax().z;
  float carBottom = car->GetBoxMin().y;
  float best = kLookAhead;
  float x = kLaneCentres[static_cast<size_t>(lane)];
  // Ramp tops in this lane, and the far ends of the roofs they lead onto: a roof with a fall
  // edge (a container) that starts where one of these ends is driven over, not around.
  std::array<float, 16> feeds{};
  size_t nFeeds = 0;
  auto inLane = [x](const glm::vec3& lo, const glm::vec3& hi) { return !(lo.x > x + 0.45f || hi.x < x - 0.45f); };
  auto fed = [&](float startZ) {
    for (size_t i = 0; i < nFeeds; ++i)
      if (feeds[i] <= startZ + 0.1f && feeds[i] >= startZ - 2.0f) return true;
    return false;
  };
  for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
    auto* obstacle = ref && ref->activeInHierarchy() ? ref->GetComponent<ObstacleType>() : nullptr;
    if (!obstacle || !obstacle->IsRamp() || nFeeds >= feeds.size()) continue;
    const engine::Bounds box = obstacle->GetBoxBounds();
    if (inLane(box.min, box.max)) feeds[nFeeds++] = box.max.z;
  }
  // Roofs fed by a ramp feed the next roof in turn (a row of containers); a few passes do.
  for (int pass = 0; pass < 3 && nFeeds > 0; ++pass)
    for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
      auto* item = ref && ref->activeInHierarchy() ? ref->GetComponent<Item>() : nullptr;
      if (!item || !item->HasObstacleFall() || nFeeds >= feeds.size()) continue;
      const engine::Bounds box = item->GetBoxBounds();
      const glm::vec3 &lo = box.min, &hi = box.max;
      if (inLane(lo, hi) && fed(lo.z) && !fed(hi.z)) feeds[nFeeds++] = hi.z;
    }
  for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
    if (!ref || !ref->activeInHierarchy()) continue;
    auto* obstacle = ref->GetComponent<ObstacleType>();
    if (obstacle && obstacle->IsRamp()) continue;  // ramps are driven over
    auto* item = ref->GetComponent<Item>();
    if (!item) continue;
    engine::Bounds box = item->GetBoxBounds();
    // A crossing car still rolling sweeps the road up to where it will stop.
    if (auto* cross = dynamic_cast<const CrossMovingObstacle*>(item); cross && cross->crossMovingItem && !cross->crossStopped) {
      if (cross->MovesRight()) box.max.x = std::max(box.max.x, cross->StopFrontX());
      if (cross->MovesLeft()) box.min.x = std::min(box.min.x, cross->StopFrontX());
    }
    const glm::vec3 &lo = box.min, &hi = box.max;
    if (hi.z < carZ - 0.5f || !inLane(lo, hi)) continue;
    if (hi.y <= carBottom + 0.05f && carBottom > 0.5f) continue;  // under a car on a roof or in the air
    if (item->HasObstacleFall() && fed(lo.z)) continue;
    best = std::min(best, std::max(0.0f, lo.z - carZ));
  }
  // A boss's barrels once thrown: where one flies or lies is in plain view.
  if (BossManager* bosses = BossManager::instance())
    for (BossBehaviour* boss : bosses->bossInstances)
      if (auto* launcher = boss->GetComponent<BombLauncher>(); launcher && launcher->bombsPull)
        for (const auto& copy : launcher->bombsPull->pull) {
          const engine::GameObject* barrel = copy ? copy->gameObject() : nullptr;
          if (!barrel || !barrel->activeSelf() || barrel->transform()->parent()) continue;
          const glm::vec3 p = barrel->transform()->position();
          if (p.z < carZ - 0.5f || std::abs(p.x - x) > 0.8f) continue;
          best = std::min(best, std::max(0.0f, p.z - 0.4f - carZ));
        }
  // A police car standing in the road that the player did not knock out kills head-on.
  ForEachPolice([&](const ControllerEnemyRandom* p) {
    if (!p->gameObject()->activeInHierarchy() || p->running || p->stopByPlayer) return;
    glm::vec3 lo = p->GetBoxMin(), hi = p->GetBoxMax();
    if (hi.z < carZ - 0.5f || lo.x > x + 0.45f || hi.x < x - 0.45f) return;
    best = std::min(best, std::max(0.0f, lo.z - carZ));
  });
  return best;
}

float Autopilot::PoliceAhead(Controller* car, int lane) const {
  float best = kLookAhead;
  float carZ = car->GetBoxMax().z;
  ForEachPolice([&](const ControllerEnemyRandom* p) {
    if (!p->running || LaneIndex(p->GetPositionStand()) != lane || p->IsChangingLane()) return;
    float gap = p->GetBoxMin().z - carZ;
    if (gap > -0.5f) best = std::min(best, std::max(0.0f, gap));
  });
  return best;
}

float Autopilot::RampAhead(Controller* car, int lane) const {
  float best = kLookAhead;
  const float carZ = car->GetBoxMax().z;
  const float x = kLaneCentres[static_cast<size_t>(lane)];
  for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
    auto* obstacle = ref && ref->activeInHierarchy() ? ref->GetComponent<ObstacleType>() : nullptr;
    if (!obstacle || !obstacle->IsRamp()) continue;
    const engine::Bounds box = obstacle->GetBoxBounds();
    if (box.min.x > x + 0.45f || box.max.x < x - 0.45f || box.min.z < carZ) continue;
    best = std::min(best, box.min.z - carZ);
  }
  return best;
}

int Autopilot::RampLane(Controller* car, int lane) const {
  for (int next : {lane - 1, lane + 1}) {
    if (next < 0 || next > 2) continue;
    const float ramp = RampAhead(car, next);
    if (ramp > kRampRunUp && ramp < kLookAhead && ClearDistance(car, next) > ramp + 2.0f) return next;
  }
  return lane;
}

void Autopilot::Steer(Controller* car) {
  // One press per lane change: a second press before the car starts moving would skip a lane.
  if (car->IsChangingLane() || Time::time - steerPressedAt_ < kSteerSettleSeconds) return;
  int lane = LaneIndex(car->GetPositionStand());
  float here = ClearDistance(car, lane);
  int target = lane;
  if (here < kLookAhead) {
    // Something ahead: head for the lane with the most room, one lane at a time; the car
    // must be able to pass through the lane in between.
    float bestRoom = here;
    for (int next = 0; next <= 2; ++next) {
      if (next == lane) continue;
      float room = ClearDistance(car, next);
      if (std::abs(next - lane) == 2 && ClearDistance(car, 1) < 6.0f) continue;
      if (room > bestRoom + 2.0f) {
        bestRoom = room;
        target = next;
      }
    }
  } else if (RampAhead(car, lane) < kLookAhead) {
    // A ramp ahead in this lane: keep to it.
  } else if (int ramp = RampLane(car, lane); ramp != lane) {
    // A ramp ahead in the next lane with a clear run up to it: take it, as a player after the
    // jump (and the ramp missions) does.
    target = ramp;
  } else if (PoliceAhead(car, lane) >= kLookAhead) {
    // A running police car ahead in the next lane: ram it, as a player chasing the reward
    // does, when that lane is clear up to it.
    for (int next : {lane - 1, lane + 1}) {
      if (next < 0 || next > 2) continue;
      float police = PoliceAhead(car, next);
      if (police < kLookAhead && ClearDistance(car, next) > police + 2.0f) target = next;
    }
  }
  if (target == lane && here >= kLookAhead && PoliceAhead(car, lane) >= kLookAhead &&
      RampAhead(car, lane) >= kLookAhead && Time::time >= nextSteer_) {
    // Now and then wander, as a person does, when the next lane is clear too.
    nextSteer_ = Time::time + engine::Random::Range(1.0f, 2.0f * laneChangeEverySeconds);
    int next = lane == 0 ? 1 : lane == 2 ? 1 : (engine::Random::Range(0, 2) == 0 ? 0 : 2);
    if (ClearDistance(car, next) >= kLookAhead) target = next;
  }
  if (target != lane) steerPressedAt_ = Time::time;
  if (target < lane) PressKey(static_cast<int>(Key::A));
  if (target > lane) PressKey(static_cast<int>(Key::D));
}

}  // namespace game
