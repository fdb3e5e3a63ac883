/*
 * Steers a chase car through phases held in the flags running, reachingPlayer, slowingDown and
 * stoping. Enable and ReStart clear the phase flags and wait for the game; Run then places the car
 * and begins the approach, and UpdateSpeed picks the speed for the current phase. Lane changes
 * wait in two parallel queues that are filled from the player's position and emptied by the car's
 * own. Once life is gone, UpdateAction turns itself off and DeadChase takes over the car.
 */
#include "game/race/controller_enemy_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/race/animator_controller.h"
#include "game/race/camera_follow.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/race/police_common.h"
#include "game/track/item.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Time;

namespace {

constexpr float kEaseOff = 15;          // units/s^2 of easing off once at the follow distance
constexpr float kBehindCamera = 1;      // units behind the chase camera where a drop-back ends
constexpr float kSkidTurnRate = 40;     // slerp factor per second of the skid
constexpr float kSkidDoneDegrees = 1;

GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }

// Without a camera the result is so low that no car counts as behind it, and a drop-back then ends
// only at zero speed.
float CameraZ() { return CameraFollow::instace ? CameraFollow::instace->transform()->position().z : -1e9f; }

// Signed difference a - b folded into [-180, 180] degrees.
float DeltaDegrees(float a, float b) {
  // For example, 350 - 10 = 340 folds to -20, the short way round.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

// ---- hooks ---------------------------------------------------------------------------------

void ControllerEnemyFollow::Start() {
  GameController* gc = Director();
  if (!gc || subscribed_) return;
  // Any tumble ends at a revive, at the end of a run and at the start of the next.
  gc->OnPlayerUsedSaveMe.Add(static_cast<Controller*>(this), &Controller::DisablePhysics);
  gc->OnGameFinished.Add(static_cast<Controller*>(this), &Controller::DisablePhysics);
  gc->OnPlay.Add(static_cast<Controller*>(this), &Controller::DisablePhysics);
  subscribed_ = true;
}

void ControllerEnemyFollow::OnDestroy() {
  GameController* gc = Director();
  if (!gc || !subscribed_) return;
  gc->OnPlayerUsedSaveMe.Remove(static_cast<Controller*>(this), &Controller::DisablePhysics);
  gc->OnGameFinished.Remove(static_cast<Controller*>(this), &Controller::DisablePhysics);
  gc->OnPlay.Remove(static_cast<Controller*>(this), &Controller::DisablePhysics);
}

void ControllerEnemyFollow::Update() {
  GameController* gc = Director();
  if (gc && gc->PlayerIsRunning() && running) GroundProbe();
  if (updateAction) UpdateAction();
}

// ---- life cycle ----------------------------------------------------------------------------

void ControllerEnemyFollow::Enable() {
  SetEnabled(true);
  firstRun = true;
  speedAdd = (Director() ? Director()->speedAdd : 0.1f) * 2.0f;
  gameObject()->SetActive(true);
  reachingPlayer = running = stoping = false;
  StartRoutine(WaitStart());
}

void ControllerEnemyFollow::ReStart() {
  reachingPlayer = running = stoping = false;
  StartRoutine(WaitStart());
}

engine::Routine ControllerEnemyFollow::Run() {
  if (running) co_return;
  // Set before the wait below, so a second Run during those frames returns at once instead of
  // placing the car twice.
  running = true;
  if (!firstRun) co_await engine::Seconds(3.0 * Time::deltaTime);
  GameController* gc = Director();
  GameAttribute* a = Attr();
  Controller* player = gc ? gc->player : nullptr;
  if (player) positionStand = player->positionStand;
  DisablePhysics();
  RampReset();
  direction = glm::vec3(0.0f);
  changeLane1Half = changeLane2Half = changeLaneDetected = false;
  if (!firstRun && player) {
    const glm::vec3 p = player->transform()->position();
    const float half = GetBoxHalfSize().y;
    // Ground plus half the box height, less the box centre, rests the box on the ground: with
    // ground 0, half 0.6 and centre 0.5, y is 0.1 and the underside lies at 0.1 + 0.5 - 0.6 = 0.
    const float base = player->groundHeight == player->nullFloat ? half : player->groundHeight + half;
    // Added to the player's z, so a negative value puts the car behind: 100 with -5.2 gives 94.8.
    const float behind = CameraFollow::instace ? CameraFollow::instace->distance : -5.2f;
    transform()->SetPosition({player->GetCurrentLaneX(), base - GetBoxCenter().y, p.z + behind});
  }
  transform()->SetRotation(glm::quat(1, 0, 0, 0));
  UpdateAnimationSpeed(1);
  TurnPoliceLightsOn();
  slowingDown = false;
  deltaTime = 0;
  obstacleHit = nullptr;
  speedMove = (a ? a->speed : 5.0f) + speedInc;
  angleSkid = 0;
  firstRun = false;
  enemyHit.clear();
  reachingPlayer = true;
}

void ControllerEnemyFollow::Stop() {
  // Only a request: UpdateSpeed tests reachingPlayer first, so a car still closing in finishes
  // that before it drops back.
  if (running) stoping = true;
}

void ControllerEnemyFollow::EndStop() {
  Animation(0);
  if (GameAttribute* a = Attr()) a->sideHit = a->sideHitMax;
  ResetInputs();
  running = stoping = false;
}

void ControllerEnemyFollow::Disable() {
  EndStop();
  DisablePhysics();
  gameObject()->SetActive(false);
  firstRun = true;
  StopAllRoutines();
  SetEnabled(false);
}

// ---- the player's lane changes -------------------------------------------------------------

void ControllerEnemyFollow::PushInput(DirectionInput dir) {
  GameController* gc = Director();
  if (dir == DirectionInput::Null || !running || !gc || !gc->player) return;
  // Both vectors grow and shrink together; the same index must describe one lane change in each.
  input.push_back(dir);
  inputPos.push_back(gc->player->transform()->position().z);
}

void ControllerEnemyFollow::PopInput() {
  if (input.empty()) return;
  input.pop_back();
  inputPos.pop_back();
}

void ControllerEnemyFollow::ResetInputs() {
  input.clear();
  inputPos.clear();
}

void ControllerEnemyFollow::IAInput() {
  directInput = DirectionInput::Null;
  // At most one change is released per frame, once the car reaches the recorded z. A change made
  // at 120 waits while the car is at 115. directInput returns to Null on the next frame unless
  // another is due.
  if (inputPos.empty() || transform()->position().z < inputPos.front()) return;
  directInput = input.front();
  input.erase(input.begin());
  inputPos.erase(inputPos.begin());
}

// ---- per frame -----------------------------------------------------------------------------

void ControllerEnemyFollow::UpdateAction() {
  GameAttribute* a = Attr();
  if (!a) return;
  if (a->life <= 0) {
    StartRoutine("Dead", DeadChase());
    // Turning the update off makes this branch run once, so a single DeadChase is started per
    // wreck.
    updateAction = false;
    return;
  }
  const bool loaded = PatternSystem::instance && PatternSystem::instance->loadingComplete;
  if (a->pause || !a->isPlaying || !loaded || !running) return;
  UpdateHeadLights();
  IAInput();
  CheckLane();
  UpdateRamp();
  MoveForward();
}

void ControllerEnemyFollow::UpdateSpeed() {
  GameAttribute* a = Attr();
  GameController* gc = Director();
  if (!a || !gc) return;
  const float v = a->speed;
  const float F = gc->GetEnemyFollowDistance();
  const float playerZ = gc->player ? gc->player->transform()->position().z : 0.0f;
  const float z = transform()->position().z;
  if (reachingPlayer) {
    // slowingDown latches the braking, so it continues even if the player pulls ahead of the
    // follow distance again.
    if (z >= playerZ - F || slowingDown) {
      slowingDown = true;
      deltaTime += Time::deltaTime;
      const float s = v + speedInc - kEaseOff * deltaTime;
      // With speedInc 2 the surplus falls from 2 by 15 per second and braking ends at 1, after
      // about 0.067 s; the car then takes the player's speed exactly.
      if (s <= v + speedInc / 2) {
        speedMove = v;
        reachingPlayer = slowingDown = false;
      } else {
        speedMove = s;
      }
    } else {
      speedMove = v + speedInc;
    }
  } else if (stoping) {
    speedMove -= speedAdd * PoliceFrames();
    if (speedMove <= 0 || z < CameraZ() - kBehindCamera) EndStop();
  } else {
    speedMove = v;
  }
}

void ControllerEnemyFollow::GetItem(Item* it) {
  if (it) it->ItemGet(this);
}

void ControllerEnemyFollow::UpdateHeadLights() { PoliceHeadLights(*this); }

// ---- the player's wreck --------------------------------------------------------------------

engine::Routine ControllerEnemyFollow::DeadChase() {
  EndStop();
  angleSkid = PoliceSkidAngle(positionStand, 5, 10);
  for (;;) {
    PoliceSkidTurn(*this, angleSkid, kSkidTurnRate);
    if (std::fabs(DeltaDegrees(transform()->eulerAngles().y, angleSkid)) <= kSkidDoneDegrees) break;
    co_await engine::FrameWait();
  }
  // Direction and torque are set ahead of EnablePhysics, so both are in place when physics takes
  // over the skidded car.
  hitDir = glm::vec3(0, 0, -1);
  torqueMag = torqueMagSkid;
  EnablePhysics();
  if (animatorController) animatorController->CharacterDead();
}

}  // namespace game
