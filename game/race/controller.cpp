// Controller: per-frame order, ground probe, input, lane machine, forward motion, contacts.
// Ramps, falls and the crash tumble are in controller_ramps.cpp; set-up, boosters, lights,
// crash and revive in controller_boosters.cpp.
#include "game/race/controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui.h"
#include "game/core/sound_manager.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/screens/power_up_display_controller.h"
#include "game/race/animator_controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/track/item.h"
#include "game/track/pattern_system.h"
#include "game/track/ramp.h"

namespace game {

using engine::Input;
using engine::Time;

engine::Event<> Controller::OnCoinMultiplierFinish;

namespace {

constexpr float kLaneX = 1.8f;
constexpr float kHalfLaneX = 0.9f;
// Half-width of the zone that counts as having arrived in the middle lane, which can be entered
// from either side; ReachLane then has the car put exactly on x = 0.
constexpr float kMiddleWindow = 0.25f;
constexpr float kLaneChangeSpeed = 9.0f;  // units per second sideways
constexpr float kSwipePixels = 15.0f;
constexpr float kLaneYaw = 0.5235988f;  // 30 degrees in radians

GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }

bool TrackLoaded() { return PatternSystem::instance && PatternSystem::instance->loadingComplete; }

bool Running() {
  GameAttribute* a = Attr();
  return a && a->life > 0 && !a->pause && a->isPlaying && TrackLoaded();
}

float LaneX(Controller::Position p) {
  switch (p) {
    case Controller::Position::Left: return -kLaneX;
    case Controller::Position::Right: return kLaneX;
    default: return 0.0f;
  }
}

// tunnelType keeps its last value after the car leaves a tunnel, so it counts only together with
// isTunnel.
bool InTunnelOf(const Controller& c, Item::TypeItem kind) {
  return c.isTunnel && c.tunnelType == static_cast<int>(kind);
}

}  // namespace

bool Controller::IsPlayerCar() const { return engine::IsExactly<Controller>(this); }

engine::Rigidbody* Controller::body() const { return GetComponent<engine::Rigidbody>(); }

// ---- per frame ---------------------------------------------------------------------------

void Controller::Update() {
  // Probed before UpdateAction because MoveForward reads isGrounded to choose between gravity and
  // flat motion in this same frame.
  if (Running()) GroundProbe();
  if (updateAction) UpdateAction();
}

// One step of the race for this car. The order matters: input fills directInput, CheckLane
// consumes and clears it and sets the sideways velocity, UpdateRamp follows, and MoveForward last
// turns the collected velocities into a position. The death test stands before the pause test, so
// a wrecked car starts Dead even while the race is not running.
void Controller::UpdateAction() {
  GameAttribute* a = Attr();
  if (!a) return;
  if (a->life <= 0 || transform()->position().y <= -5.0f) {
    // A fall off the street wrecks the car like a fatal hit: race logic stops with it.
    if (a->life > 0) a->life = 0;
    StartRoutine("Dead", Dead());
    // Update stops calling this method from now on, so Dead is started once and not again every
    // frame.
    updateAction = false;
    return;
  }
  if (a->pause || !a->isPlaying || !TrackLoaded()) return;
  UpdateHeadLights();
  if (keyInput) KeyInput();
  if (touchInput) TouchInput();
  CheckLane();
  UpdateRamp();
  MoveForward();
}

// Also lifts the car to y = 0.1, well above the -5 limit at which UpdateAction would wreck it at
// once.
void Controller::EnableUpdateAction() {
  updateAction = true;
  glm::vec3 p = transform()->position();
  transform()->SetPosition({p.x, 0.1f, p.z});
}

// ---- ground probe ------------------------------------------------------------------------

void Controller::GroundProbe() {
  glm::vec3 center = GetBoxCenter();
  glm::vec3 size = GetBoxSize();
  glm::vec3 up = transform()->up();
  glm::vec3 origin = transform()->position() + up * center.y;
  // The ray starts at the height of the box centre and reaches 0.2 below the box bottom: a box 1
  // unit high gets a ray of 0.7.
  float length = size.y * 0.5f + 0.2f;
  engine::RaycastHit hit;
  bool found = engine::Physics::Raycast(origin, -up, length, groundMask, &hit);
  if (!found) {
    // The second try starts at the nose, so a car whose middle is over a gap still counts as
    // grounded when its front is over something.
    glm::vec3 front = origin + transform()->forward() * (size.z * 0.5f);
    found = engine::Physics::Raycast(front, -up, length, groundMask, &hit);
  }
  if (!found) {
    ground = nullptr;
    // With nothing below, the height becomes the large negative marker, so test isGrounded before
    // using groundHeight as a real height.
    groundHeight = nullFloat;
    isGrounded = false;
    return;
  }
  ground = hit.collider->gameObject();
  groundHeight = hit.point.y;
  isGrounded = true;
}

// ---- input -------------------------------------------------------------------------------

void Controller::ResetTap() {
  tapTime = 0;
  // The reset position lies far off the screen, so the next tap is more than doubleTapMagnitude
  // away from it and cannot complete a double tap.
  tapPos = tapPosAnt = tapPosReset;
}

bool Controller::Touching() const { return Input::touchCount() > 0; }

// Turns the first touch into a swipe (a lane change) or a double tap (nitro). A first tap is
// forgotten after doubleTapDuration, so the second must come within 0.3 s and within 50 pixels of
// it.
void Controller::TouchInput() {
  if (Time::time - tapTime > doubleTapDuration) ResetTap();
  if (Input::touchCount() == 0) return;
  const engine::Touch& touch = Input::GetTouch(0);
  // A press on a button (pause, power-ups) is not a tap or a swipe of the car.
  if (engine::UI::TouchStartedOnWidget(touch.fingerId)) return;
  if (touch.phase == engine::TouchPhase::Began) {
    tapPosAnt = tapPos;
    tapPos = currentPos = touch.position;
    activeInput = true;
    if (glm::length(tapPos - tapPosAnt) < doubleTapMagnitude) {
      PerformImpulse();
      // Forgetting both taps makes a third quick tap the first of a new pair and not a second
      // nitro.
      tapPos = tapPosAnt = tapPosReset;
      tapTime = 0;
    } else {
      tapTime = Time::time;
    }
  }
  bool down = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Cancelled;
  // currentPos is renewed every frame the finger is down, so the 15 pixels are measured between
  // two frames: a move from x = 100 to 120 steers right, a slow drag does not. The finger id must
  // match, or the position of one finger would be compared with that of another.
  if (down && touch.fingerId == fingerID && !checkSideCollision) {
    if (activeInput && touch.position.x - currentPos.x > kSwipePixels) {
      directInput = DirectionInput::Right;
      // One touch gives one lane change: activeInput stays off until the next Began. Resetting the
      // tap keeps a swipe from counting as half of a double tap.
      activeInput = false;
      ResetTap();
    } else if (activeInput && currentPos.x - touch.position.x > kSwipePixels) {
      directInput = DirectionInput::Left;
      activeInput = false;
      ResetTap();
    } else if (!activeInput) {
      directInput = DirectionInput::Null;
    }
  }
  if (!down) directInput = DirectionInput::Null;
  if (down) {
    currentPos = touch.position;
    fingerID = touch.fingerId;
  }
}

// A key press arms activeInput and the first direction read disarms it, so holding a key changes
// one lane only. While a bounce is under way the press stays armed, and a key still held then acts
// when the bounce ends.
void Controller::KeyInput() {
  using engine::Key;
  bool pressed = Input::GetKeyDown(Key::A) || Input::GetKeyDown(Key::D) || Input::GetKeyDown(Key::Left) ||
                 Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Q);
  if (pressed) activeInput = true;
  if (!pressed && !activeInput) {
    directInput = DirectionInput::Null;
    return;
  }
  if (checkSideCollision) {
    directInput = DirectionInput::Null;
    return;
  }
  // Held keys give a direction; the arrows act like A and D.
  if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) {
    directInput = DirectionInput::Left;
    activeInput = false;
  } else if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) {
    directInput = DirectionInput::Right;
    activeInput = false;
  }
  if (Input::GetKeyDown(Key::Q)) PerformImpulse();
}

void Controller::PerformImpulse() {
  if (!TrackLoaded()) return;
  GameController* gc = Director();
  if (!gc) return;
  // The nitro step of the tutorial grants the sprint even with none in stock; anywhere else an
  // empty stock ends here. A stocked nitro is used up in both cases.
  if (!IsInTutorialNitroStep() && gc->raceTapTurbo <= 0) return;
  Sprint(7, 5);
  if (gc->raceTapTurbo > 0) {
    gc->raceTapTurbo -= 1;
    PowerUpDisplayController::Instance()->UpdatePowerUpImpulse();
    GUIController::Instance()->HideConsumiblesBtt();
  }
}

bool Controller::IsInTutorialNitroStep() const {
  GameController* gc = Director();
  return gc && gc->tutorial && gc->tutorialStep == gc->GetTutorialStepInd("nitro") && gc->inStep2;
}

// Hands the direction of a lane change to the police car that follows the player. The police kinds
// share this code, so they must be kept from feeding the follower their own steering.
void Controller::SendInput() {
  if (!IsPlayerCar()) return;
  GameController* gc = Director();
  if (gc && gc->enemyFollow) gc->enemyFollow->PushInput(directInput);
}

// Counterpart of SendInput, called when a bounce turns a lane change back.
void Controller::RemoveInput() {
  if (!IsPlayerCar()) return;
  GameController* gc = Director();
  if (gc && gc->enemyFollow) gc->enemyFollow->PopInput();
}

float Controller::GetCurrentLaneX() const { return LaneX(positionStand); }

bool Controller::IsOnFloor() const {
  glm::vec3 center = GetBoxCenter();
  glm::vec3 size = GetBoxSize();
  return transform()->position().y + center.y - size.y * 0.5f < 0.1f;
}

// ---- lane machine ------------------------------------------------------------------------

void Controller::StartLaneChange(Position target, bool moveRight) {
  // Must run while directInput still holds the direction; CheckLane clears it at its end.
  SendInput();
  // Changing lanes on a ramp only raises a flag here; the ramp motion itself is not touched.
  if (rampIn || rampOut) rampCancel = true;
  positionStand = target;
  changeLaneDetected = true;
  if (IsAudibleToPlayer()) SoundManager::Play("Swap");
  if (animatorController) {
    if (moveRight)
      animatorController->CharacterSwapRight();
    else
      animatorController->CharacterSwapLeft();
  }
}

void Controller::TravelLane(bool towardsRight, bool firstHalf) {
  glm::vec3 target(towardsRight ? kLaneChangeSpeed : -kLaneChangeSpeed, 0, 0);
  // The factor reaches 1 at frames of 2 ms or longer, so in practice the car gets its full
  // sideways speed at once and covers the 1.8 units between lanes in 0.2 s.
  direction += (target - direction) * std::clamp(Time::deltaTime * 500.0f, 0.0f, 1.0f);
  changeLane1Half = firstHalf;
  changeLane2Half = !firstHalf;
}

// Runs every frame while the car rests in its lane, not just on arrival. The run animation
// restarts only when a second half has just ended without a bounce. Setting centerOnLane asks
// MoveForward to put x exactly on the lane centre.
void Controller::ReachLane(Position lane) {
  if (changeLane2Half && !checkSideCollision && animatorController) {
    animatorController->CharacterRun();
    UpdateAnimationSpeed(1);
  }
  checkSideCollision = false;
  changeLane1Half = changeLane2Half = false;
  direction = glm::vec3(0.0f);
  centerOnLane = lane;
}

// Steers towards positionStand, the lane aimed at, which changes as soon as a turn is accepted
// while x follows over several frames. A direction starts a new change even halfway through
// another one.
void Controller::CheckLane() {
  changeLaneDetected = false;
  float x = transform()->position().x;
  // Crossing the lane centre within one long frame counts as arriving.
  float nextX = x + direction.x * Time::deltaTime;
  switch (positionStand) {
    case Position::Right:
      // This tunnel kind closes the right lane: a car there is forced to the middle, and the
      // Middle case refuses a turn to the right. The other kind mirrors this for the left lane.
      if (InTunnelOf(*this, Item::TypeItem::TunnelEntrance2L)) directInput = DirectionInput::Left;
      if (directInput == DirectionInput::Left) {
        StartLaneChange(Position::Middle, false);
        break;
      }
      // At x = 1.5 with 9 units/s and a 0.05 s frame nextX is 1.95, past 1.8, so the car has
      // arrived and does not overshoot.
      if (x < kLaneX && nextX < kLaneX)
        TravelLane(true, x < kHalfLaneX);
      else
        ReachLane(Position::Right);
      break;
    case Position::Left:
      if (InTunnelOf(*this, Item::TypeItem::TunnelEntrance2R)) directInput = DirectionInput::Right;
      if (directInput == DirectionInput::Right) {
        StartLaneChange(Position::Middle, true);
        break;
      }
      if (x > -kLaneX && nextX > -kLaneX)
        TravelLane(false, x > -kHalfLaneX);
      else
        ReachLane(Position::Left);
      break;
    case Position::Middle:
      if (directInput == DirectionInput::Left && !InTunnelOf(*this, Item::TypeItem::TunnelEntrance2R)) {
        StartLaneChange(Position::Left, false);
        break;
      }
      if (directInput == DirectionInput::Right && !InTunnelOf(*this, Item::TypeItem::TunnelEntrance2L)) {
        StartLaneChange(Position::Right, true);
        break;
      }
      // Both sides test the window, since the car may come from either lane: from x = 1.2 it
      // travels left, in its first half until x falls to 0.9.
      if (x > kMiddleWindow && nextX > kMiddleWindow)
        TravelLane(false, x > kHalfLaneX);
      else if (x < -kMiddleWindow && nextX < -kMiddleWindow)
        TravelLane(true, x < -kHalfLaneX);
      else
        ReachLane(Position::Middle);
      break;
    case Position::Null:
      break;
  }
  // A direction not accepted this frame is dropped, so it cannot fire later.
  directInput = DirectionInput::Null;
  UpdateLaneYaw();
}

// Turns the nose up to 30 degrees into the change during its first half and back to straight in
// the second. Pitch and roll are kept. On a ramp the rotation is left alone.
void Controller::UpdateLaneYaw() {
  if (IsRamp()) return;
  glm::vec3 euler = transform()->localEulerAngles();
  float yaw = 0.0f;
  if (changeLane1Half) yaw = direction.x > 0 ? glm::degrees(kLaneYaw) : -glm::degrees(kLaneYaw);
  glm::quat target = engine::EulerToQuat({euler.x, yaw, euler.z});
  float k = std::clamp(speedRotLane * Time::deltaTime, 0.0f, 1.0f);
  transform()->SetLocalRotation(glm::slerp(transform()->localRotation(), target, k));
}

// ---- bounce back and forward motion ------------------------------------------------------

void Controller::CheckSideCollision() {
  if (sideHit) {
    float x = transform()->position().x;
    Item* last = obstacleHit ? obstacleHit->GetComponent<Item>() : nullptr;
    bool wall = last && last->itemType == Item::TypeItem::TunnelWall;
    auto bounce = [this](Position back) {
      positionStand = back;
      checkSideCollision = true;
      RemoveInput();
    };
    switch (positionStand) {
      case Position::Right:
        if ((x < 1.75f || wall) && !checkSideCollision) bounce(Position::Middle);
        break;
      case Position::Left:
        if ((x > -1.75f || wall) && !checkSideCollision) bounce(Position::Middle);
        break;
      case Position::Middle:
        // Aiming for the middle, the side the car is still on tells where it came from.
        if (x < -0.05f) bounce(Position::Left);
        else if (x > 0.05f) bounce(Position::Right);
        break;
      default:
        break;
    }
    sideHit = false;
  }
  // Steering stays blocked until ReachLane ends the bounce; this timer frees it within a second at
  // the latest if the lane is not reached.
  if (checkSideCollision) {
    countDeleyInput += Time::deltaTime;
    if (countDeleyInput >= 1.0f) {
      checkSideCollision = false;
      countDeleyInput = 0;
    }
  }
}

void Controller::UpdateSpeed() {
  GameAttribute* a = Attr();
  GameController* gc = Director();
  if (!a) return;
  // A sprint sets its own pace, so the tutorial speeds are not applied while one is active.
  if (gc && gc->tutorial && !IsSprintActive()) {
    if (TutorialObstacleNear())
      a->SlowSpeedTutorial();
    else
      a->NormalSpeedTutorial();
  }
  speedMove = a->speed;
  if (animatorController) animatorController->UpdateSpeed();
}

// Looks 10 units ahead of the box front for an obstacle across the car's path, tested at the car's
// x and at 0.8 to either side. A shielded or sprinting car needs no slowing.
bool Controller::TutorialObstacleNear() const {
  if (isShield || IsSprintActive() || !PatternSystem::instance) return false;
  float x = transform()->position().x;
  glm::vec3 boxMax = GetBoxMax();
  float z0 = boxMax.z, z1 = boxMax.z + 10.0f;
  for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
    Item* item = ref ? ref->GetComponent<Item>() : nullptr;
    if (!item || item->itemType != Item::TypeItem::Obstacle) continue;
    auto* collider = item->GetComponent<engine::BoxCollider>();
    if (!collider) continue;
    engine::Bounds b = collider->bounds();
    auto insideX = [&b](float v) { return v > b.min.x && v < b.max.x; };
    if (!(insideX(x) || insideX(x - 0.8f) || insideX(x + 0.8f))) continue;
    // The third test catches obstacles lying wholly inside the window: with a window of 50 to 60
    // and an obstacle from 53 to 55, neither end of the window falls within it.
    bool overlapZ = (z0 >= b.min.z && z0 <= b.max.z) || (z1 >= b.min.z && z1 <= b.max.z) ||
                    (b.min.z >= z0 && b.max.z <= z1);
    if (overlapZ) return true;
  }
  return false;
}

void Controller::MoveForward() {
  UpdateSpeed();
  // Drops the fall speed gathered in the air; without this it would carry over to the next fall.
  if (isGrounded) moveDir = glm::vec3(0.0f);
  moveDir.z = speedMove;
  // Gravity waits while parabDir carries the car, since a parabolic flight brings its own vertical
  // motion. Otherwise 20 units/s^2 adds 0.4 units/s in a 0.02 s frame.
  if (!isGrounded && parabDir == glm::vec3(0.0f)) moveDir.y -= gravity * Time::deltaTime;
  // A bounce found here changes the lane aimed at, but this frame's step still uses the old
  // direction; CheckLane turns the car round in the next frame.
  CheckSideCollision();
  glm::vec3 step = (moveDir + direction + parabDir) * Time::deltaTime;
  engine::Transform* tr = transform();
  if (centerOnLane == Position::Null) {
    // On flat ground the step follows the world axes, so the yaw of a lane change does not bend
    // the path. On a ramp or in the air it follows the car's own axes, so its pitch raises or
    // lowers it.
    bool worldAxes = isGrounded && !IsRamp();
    tr->Translate(step, worldAxes ? engine::Space::World : engine::Space::Self);
  } else {
    // In its lane the car gets x from the lane centre, and any sideways part of the step is
    // discarded so that drift cannot build up. The request lasts one frame; ReachLane renews it.
    glm::vec3 worldStep = tr->TransformDirection(step);
    glm::vec3 p = tr->position();
    tr->SetPosition({LaneX(centerOnLane), p.y + worldStep.y, p.z + worldStep.z});
    centerOnLane = Position::Null;
  }
}

// ---- contacts ----------------------------------------------------------------------------

void Controller::GetItem(Item* it) {
  if (!it) return;
  // The item's own routines are stopped before it is collected, so none goes on working on it
  // afterwards.
  if (it->useAbsorb) {
    it->useAbsorb = false;
    it->StopAllRoutines();
  }
  it->ItemGet(this);
}

void Controller::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* o = other->gameObject();
  if (o->CompareTag("Item")) {
    obstacleHit = o;
    if (Item* it = o->GetComponent<Item>()) GetItem(it);
  } else if (o->CompareTag("Ramp")) {
    // A car in the first half of a lane change, or tumbling under crash physics, does not take the
    // ramp.
    if (!changeLane1Half && !changeLaneDetected && !PhysicsEnabled()) {
      if (Ramp* r = o->GetComponent<Ramp>()) {
        // Two Ramp parts count as one ramp when their ramp objects stand in the same place, to
        // within 0.00001 units. This keeps a second touch of the same entry or exit from
        // restarting the motion.
        auto sameRamp = [this, r] {
          if (!ramp || !ramp->ramp || !r->ramp) return false;
          glm::vec3 d = ramp->ramp->transform()->position() - r->ramp->transform()->position();
          return glm::dot(d, d) < 1e-10f;
        };
        if (r->ini && !(IsRamp() && sameRamp())) {
          ramp = r;
          RampIn();
        } else if (r->fin && !(sameRamp() && rampOut)) {
          ramp = r;
          RampOut();
        }
      }
    }
  } else if (o->CompareTag("Player") || o->CompareTag("Enemy")) {
    // The repeat guard compares cars by identity: pooled copies share their names.
    bool repeat = lastEnemyHitObject_ == o && Time::time - enemyHitTime < 0.1f;
    if (!repeat) {
      enemyHit = o->name();
      lastEnemyHitObject_ = o;
      enemyHitTime = Time::time;
      EnemyHit(o);
    }
  }
  if (o->layer() == 31) {
    GameController* gc = Director();
    if (gc && o->name() == "1") gc->PassFirstStep();
    if (gc && o->name() == "2") gc->PassSecondStep();
  }
}

// Contact with a running police car is reported on every callback, without the 0.1 s guard of
// OnTriggerEnter. It renews enemyHitTime, so that guard also holds off a new enter from the same
// car.
void Controller::OnTriggerStay(engine::Collider* other) {
  engine::GameObject* o = other->gameObject();
  if (IsPlayerCar()) {
    if (auto* police = o->GetComponent<ControllerEnemyRandom>(); police && police->running) {
      enemyHit = o->name();
      lastEnemyHitObject_ = o;
      enemyHitTime = Time::time;
      EnemyHit(o);
    }
  }
  // Layer 18 marks the inside of a tunnel and layer 19 its end. The tunnel's Item sits two parents
  // above the trigger; without one the type is -1, and no lane is closed.
  if (o->layer() == 18) {
    isTunnel = true;
    engine::Transform* parent = o->transform()->parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    Item* it = grand ? grand->gameObject()->GetComponent<Item>() : nullptr;
    tunnelType = it ? static_cast<int>(it->itemType) : -1;
    OnEnterTunnel.Raise();
  } else if (o->layer() == 19) {
    isTunnel = false;
  }
}

void Controller::OnTriggerExit(engine::Collider* other) {
  // A car still flying off a ramp over a row of containers is not falling off each of them:
  // two flights at once would step the parabola twice a frame and pay twice on one landing.
  if (PhysicsEnabled() || IsRamp()) return;
  if (auto* fall = other->gameObject()->GetComponent<game::ObstacleFall>()) ObstacleFall(fall);
}

}  // namespace game
