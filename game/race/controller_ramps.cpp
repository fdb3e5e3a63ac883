// Controller: ramps, flights, platforms, falls off obstacles, crash tumble, box geometry.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/core/sound_manager.h"
#include "game/track/character_particles_controller.h"
#include "game/race/enemy_particles_controller.h"
#include "game/race/controller_enemy_random.h"
#include "game/progression/missions.h"
#include "game/race/animator_controller.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/item.h"
#include "game/track/pattern_system.h"
#include "game/track/obstacle_type.h"
#include "game/track/ramp.h"

namespace game {

using engine::Time;

namespace {
// Used wherever a car is set upright, and as the target tilt when no ramp is known.
const glm::quat kLevel(1, 0, 0, 0);
constexpr float kSin10 = 0.1736482f;
constexpr float kGroundReach = 0.2f;  // units below the car's bottom the ground probe still finds

// Advances an interpolation parameter so that it stops on 1 once before passing it: a long
// frame must not skip the end pose (the tilt onto a ramp, the tilt of a flight).
float StepToOne(float t, float step) { return t < 1 ? std::min(t + step, 1.0f) : t + step; }
}  // namespace

// ---- box geometry ------------------------------------------------------------------------

engine::BoxCollider* Controller::GetBoxCollider() {
  // Fills the cache on first use. The const getters below cannot fill it, so they look the
  // component up on each call while box is still null.
  if (!box) box = GetComponent<engine::BoxCollider>();
  return box;
}

// An offset from the car's position, scaled but not rotated, so callers apply it along whichever
// up axis they need. Without a box it is zero.
glm::vec3 Controller::GetBoxCenter() const {
  auto* b = box ? box : GetComponent<engine::BoxCollider>();
  return b ? b->center() * transform()->localScale() : glm::vec3(0.0f);
}

glm::vec3 Controller::GetBoxSize() const {
  auto* b = box ? box : GetComponent<engine::BoxCollider>();
  return b ? b->size() * transform()->localScale() : glm::vec3(0.0f);
}

// World-space bounds. Without a box, max and min both collapse to the position.
glm::vec3 Controller::GetBoxMax() const {
  auto* b = box ? box : GetComponent<engine::BoxCollider>();
  return b ? b->bounds().max : transform()->position();
}

glm::vec3 Controller::GetBoxMin() const {
  auto* b = box ? box : GetComponent<engine::BoxCollider>();
  return b ? b->bounds().min : transform()->position();
}

// Points exactly on a face count as outside. A car without a box therefore contains no point,
// because both limits are the same.
bool Controller::InsideBounds(float x, float y, float z) const {
  glm::vec3 lo = GetBoxMin(), hi = GetBoxMax();
  return x > lo.x && x < hi.x && y > lo.y && y < hi.y && z > lo.z && z < hi.z;
}

// ---- ramps -------------------------------------------------------------------------------

void Controller::TriggerRampIn(Ramp* r) {
  // The ramp has to be stored first, since RampIn reads the target tilt from it.
  ramp = r;
  RampIn();
}

void Controller::TriggerRampOut(Ramp* r) {
  ramp = r;
  RampOut();
}

void Controller::RampIn() {
  // Coming from another ramp, the car snaps straight to the new ramp's tilt. currRot and newRot
  // are then equal, so the blend below changes nothing visible, and the leftover flight offset is
  // dropped.
  if ((rampIn || rampOut) && ramp) {
    transform()->SetRotation(ramp->GetRampRot());
    parabDir = glm::vec3(0.0f);
  }
  rampIn = true;
  rampOut = false;
  currRot = transform()->rotation();
  newRot = ramp ? ramp->GetRampRot() : kLevel;
  t = 0;
}

// Prepares the second half of a ramp: the rest of the slope, then the flight. The tilt starts from
// the ramp's full rotation even if the climb ended before the blend was done. rampPlatformIn
// decides whether the flight is expected to end on a platform.
void Controller::RampOut() {
  rampIn = false;
  rampOut = true;
  currRot = ramp ? ramp->GetRampRot() : transform()->rotation();
  newRot = ramp ? ramp->GetRampInvRot() : kLevel;
  parabDir = glm::vec3(0.0f);
  tParab = 0;
  t = 0;
  rampPlatformIn = ramp && ramp->PlatformAfterRamp();
  rampPlatformOut = jumpedOffRamp = passedPlatform = jumpedPlatform = false;
}

// True once the car is beyond the slope's far end in z or off either side in x. With no ramp or
// slope it is also true, which makes UpdateRampIn hand over to RampOut at once.
bool Controller::PassedGroundRamp() const {
  if (!ramp || !ramp->ramp) return true;
  glm::vec3 p = transform()->position();
  glm::vec3 hi = ramp->GetGroundRampMax(), lo = ramp->GetGroundRampMin();
  return p.z > hi.z || p.x < lo.x || p.x > hi.x;
}

void Controller::UpdateRamp() {
  // RampOut may be called in here and set rampOut, so the next line already runs the exit in the
  // same frame.
  if (rampIn) UpdateRampIn();
  if (rampOut) UpdateRampOut();
  if (obstacleFall) UpdateObstacleFall();
}

// Measures along the car's own up axis how far the slope lies above the bottom of the box.
// Positive means the car has sunk into the slope, negative that it floats. With half height 0.5,
// centre offset 0.1 and a hit 0.55 below the position, the bottom is 0.4 below and the gap is
// -0.15: UpdateRampIn still accepts that, UpdateRampOut does not. On false, outGap is left
// untouched.
bool Controller::SlopeGap(float* outGap) const {
  auto* slope = ramp && ramp->ramp ? ramp->ramp->GetComponent<engine::BoxCollider>() : nullptr;
  engine::RaycastHit hit;
  glm::vec3 up = transform()->up();
  glm::vec3 pos = transform()->position();
  if (!slope || !slope->Raycast(pos, -up, 10.0f, &hit)) return false;
  glm::vec3 bottom = pos - up * GetBoxHalfSize().y + up * GetBoxCenter().y;
  *outGap = glm::dot(hit.point - bottom, up);
  return true;
}

void Controller::UpdateRampIn() {
  // A lane change ends the climb just as passing the slope does.
  if (changeLane1Half || changeLaneDetected || PassedGroundRamp()) {
    RampOut();
    return;
  }
  if (t <= 1) {
    transform()->SetRotation(glm::slerp(currRot, newRot, std::min(t, 1.0f)));
    GameAttribute* a = GameAttribute::Instance();
    // The blend runs at 1.25 times the speed per second: at speed 5, t grows by 6.25 a second and
    // the tilt is complete after 0.16 seconds.
    t = StepToOne(t, (a ? a->speed : speedMove) * Time::deltaTime * 10.0f * 0.125f);
  }
  // The car tilts up about its middle before its middle is over the slope, so it would climb
  // floating above it: keep it on the slope while the ground probe still finds it.
  float gap = 0;
  // Only floating is limited by the reach; a car sunk into the slope is lifted out whatever the
  // depth. The gap was measured along the world-space up vector, so the move is made in world
  // space too.
  if (SlopeGap(&gap) && gap > -kGroundReach) transform()->Translate(transform()->up() * gap, engine::Space::World);
}

// Runs in stages held by flags: ride the slope, fly, and, for a ramp with a platform, land on it,
// cross it and drop off. Each stage returns early, and Landing ends the sequence by clearing the
// flags.
void Controller::UpdateRampOut() {
  // Still on the slope: ride it up until the ray below finds no slope close under the car.
  if (!jumpedOffRamp) {
    // Holding the ramp's tilt keeps the probe in SlopeGap perpendicular to the slope while the car
    // rides up.
    transform()->SetRotation(currRot);
    float gap = 0;
    // Move by the signed gap: a slope a little below the car pulls it down onto the slope,
    // it never pushes a floating car further away.
    if ((!PassedGroundRamp() || isGrounded) && SlopeGap(&gap) && gap > -0.1f) {
      transform()->Translate(transform()->up() * gap, engine::Space::World);
      return;
    }
    jumpedOffRamp = true;
    // Restarts the blend at take-off, so the tilt from currRot to newRot belongs to the flight.
    t = 0;
  }
  // A long frame can end the climb with the car still over the slope's top edge: the probe
  // finding the car's own slope there is the take-off, not a landing.
  const bool landed = isGrounded && !(ramp && ramp->ramp && ground.get() == ramp->ramp.get());
  if (rampPlatformIn || rampPlatformOut) {
    // rampCancel only skips the approach to a platform, leaving the plain flight at the bottom. A
    // car already on the platform still has to finish crossing it.
    if (!rampCancel || rampPlatformOut) {
      if (rampPlatformIn) {
        if (!landed) {
          ParabJump(2);
          RunAnimation();
        } else if (groundHeight > 0.1f) {
          LandedOnPlatform();
          RunAnimation();
        } else {
          Landing(true);
        }
        return;
      }
      // While this is true the car is still driving over the platform and needs no flight.
      if (WaitForJumpOffPlatform()) return;
      if (!landed) {
        ParabJump(2);
        if (animatorController) animatorController->CharacterFall();
      } else {
        Landing(true);
      }
      return;
    }
  }
  if (!landed)
    ParabJump(1);
  else
    Landing(false);
}

// Two latches, passed in order. First the ray below must stop finding a platform, then the car
// must lose its ground. Without the second, ground still reported at the platform's edge would
// count as the landing. Once both are set, it returns false until RampOut or RampReset clears
// them.
bool Controller::WaitForJumpOffPlatform() {
  if (!passedPlatform) {
    engine::RaycastHit hit;
    bool over = engine::Physics::Raycast(transform()->position(), -transform()->up(), 10.0f, groundMask, &hit);
    Ramp* r = over ? hit.collider->gameObject()->GetComponent<Ramp>() : nullptr;
    if (r && r->groundPlatform) return true;
    passedPlatform = true;
  }
  if (!jumpedPlatform) {
    if (isGrounded) return true;
    jumpedPlatform = true;
  }
  return false;
}

void Controller::LandedOnPlatform() {
  transform()->SetRotation(kLevel);
  // A fast drop can end below the roof's top within one frame: rest the box on the roof.
  PutOnGround();
  // Sets up the drop off the far edge: the tilt starts level and the fall time starts from zero
  // again, so the second fall does not continue at the speed of the first.
  currRot = kLevel;
  newRot = ramp ? ramp->GetRampInvRot() : kLevel;
  tParab = 0;
  t = 0;
  parabDir = glm::vec3(0.0f);
  rampPlatformIn = false;
  rampPlatformOut = true;
  ShowShadow(true);
}

// Police cars get the same effects and reset, but score and mission progress belong to the player.
// RampReset comes last because it clears the state that brought the car here.
void Controller::Landing(bool bus) {
  GameController* gc = GameController::instace;
  GameAttribute* a = GameAttribute::Instance();
  if (IsPlayerCar() && gc && a) {
    if (bus)
      a->ScoreAdd(gc->scoreAddRampBus, "RAMP BUS\n+");
    else
      a->ScoreAdd(gc->scoreAddRamp, "RAMP\n+");
  }
  LandingEffects();
  UpdateAnimationSpeed(1);
  if (IsPlayerCar()) Missions::OnPlayerJumpsRamp();
  RampReset();
}

// Dust, flying bills, the thud and the run animation of any landing.
void Controller::LandingEffects() {
  if (particles) {
    particles->EnableFallRamp();
    particles->EnableBillFall();
  }
  if (enemyParticles) enemyParticles->EnableFallRamp();
  if (IsAudibleToPlayer()) SoundManager::Play("FallRamp");
  RunAnimation();
}

// Police cars are heard only within range of the player; with no player to measure from, they stay
// silent.
bool Controller::IsAudibleToPlayer() const {
  if (IsPlayerCar()) return true;
  GameController* gc = GameController::instace;
  return gc && gc->player &&
         glm::distance(gc->player->transform()->position(), transform()->position()) <
             SoundManager::maxAudibleEnemyDistance;
}

void Controller::RunAnimation() {
  if (animatorController) animatorController->CharacterRun();
}

void Controller::ParabJump(float speedJump) {
  ShowShadow(false);
  ParabolicMove(speedJump);
}

// Sets the vertical offset of a throw with a small upward start and gravity 9.8; it does not move
// the car itself. At tParab 0.5 the offset is 0.087 - 1.225, about -1.14. speedJump scales time,
// so 2 reaches the same point of the curve in half the time. The offset is computed before the
// time advances, so the first frame yields zero.
void Controller::ParabolicMove(float speedJump) {
  parabDir = glm::vec3(0, tParab * kSin10 - 0.5f * 9.8f * tParab * tParab, 0);
  tParab += Time::deltaTime * speedJump;
  if (t <= 1) {
    transform()->SetRotation(glm::slerp(currRot, newRot, std::min(t, 1.0f)));
    // At speedJump 1 the tilt takes about 1.4 seconds, at 2 about 0.7.
    t = StepToOne(t, Time::deltaTime * 0.7f * speedJump);
  }
}

void Controller::PutOnGround() {
  // nullFloat stands for no known ground; the height is then left as it is.
  if (groundHeight == nullFloat) return;
  glm::vec3 p = transform()->position();
  // Places the bottom of the box on the ground: ground 1, half height 0.5 and centre offset 0.1
  // give y 1.4, and 1.4 + 0.1 - 0.5 is 1 again.
  transform()->SetPosition({p.x, groundHeight + GetBoxHalfSize().y - GetBoxCenter().y, p.z});
}

void Controller::RampReset() {
  // Level the car before PutOnGround, whose sum treats the box as upright.
  transform()->SetRotation(kLevel);
  PutOnGround();
  currRot = newRot = kLevel;
  parabDir = glm::vec3(0.0f);
  rampIn = rampOut = rampPlatformIn = rampPlatformOut = false;
  jumpedOffRamp = passedPlatform = jumpedPlatform = rampCancel = false;
  ShowShadow(true);
}

// ---- falls -------------------------------------------------------------------------------

void Controller::ObstacleFall(game::ObstacleFall* obs) {
  // Borrows the rotation, parabola and blend fields of the ramp code, so all of them are started
  // afresh here. Without an obstacle, a turn of 25 about x is used.
  obstacleFall = true;
  currRot = kLevel;
  newRot = engine::EulerToQuat(obs ? obs->fallRot : glm::vec3(25, 0, 0));
  parabDir = glm::vec3(0.0f);
  tParab = 0;
  t = 0;
}

void Controller::UpdateObstacleFall() {
  if (!isGrounded) {
    ParabJump(2);
    if (animatorController) animatorController->CharacterFall();
    return;
  }
  // t leaves zero only if ParabJump has run, so a car that never left the ground resets without
  // score or effects.
  if (t > 0) {
    GameController* gc = GameController::instace;
    GameAttribute* a = GameAttribute::Instance();
    if (IsPlayerCar() && gc && a) a->ScoreAdd(gc->scoreAddFall, "FALL\n+");
    LandingEffects();
  }
  ObstacleFallReset();
}

void Controller::ObstacleFallReset() {
  transform()->SetRotation(kLevel);
  PutOnGround();
  currRot = newRot = kLevel;
  parabDir = glm::vec3(0.0f);
  obstacleFall = false;
  ShowShadow(true);
}

// ---- crash tumble ------------------------------------------------------------------------

bool Controller::PhysicsEnabled() const {
  engine::Rigidbody* rb = body();
  return rb && !rb->isKinematic();
}

// Finds something overlapping the player's box by testing three points of it: its position and two
// points shifted along z. Pattern obstacles are tried before police cars and the first match wins.
Item* Controller::ObstacleInsideBounds() const {
  if (!IsPlayerCar()) return nullptr;
  auto inside = [this](const engine::Transform* tr, float centerZ, float length) {
    glm::vec3 p = tr->position();
    if (InsideBounds(p.x, p.y, p.z)) return true;
    // Dividing by 2.5 rather than 2 keeps the points just inside the ends: a length of 5 centred
    // on 0 gives 2 and -2, with the ends at 2.5 and -2.5.
    float off = centerZ + length / 2.5f;
    if (InsideBounds(p.x, p.y, p.z + off)) return true;
    off = centerZ - length / 2.5f;
    return InsideBounds(p.x, p.y, p.z + off);
  };
  if (PatternSystem::instance) {
    for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
      Item* item = ref ? ref->GetComponent<Item>() : nullptr;
      if (!item) continue;
      auto* b = item->GetComponent<engine::BoxCollider>();
      glm::vec3 c = b ? b->center() * item->transform()->localScale() : glm::vec3(0.0f);
      glm::vec3 s = b ? b->size() * item->transform()->localScale() : glm::vec3(0.0f);
      if (inside(item->transform(), c.z, s.z)) return item;
    }
  }
  GameController* gc = GameController::instace;
  if (!gc) return nullptr;
  // A copy, so that appending the XL car does not alter the game controller's own list.
  std::vector<ControllerEnemyRandom*> police = gc->enemyRandom;
  if (gc->enemyRandomXL) police.push_back(gc->enemyRandomXL);
  for (ControllerEnemyRandom* e : police) {
    if (!e || !e->gameObject()->activeInHierarchy()) continue;
    if (inside(e->transform(), e->GetBoxCenter().z, e->GetBoxSize().z))
      return e->EnemyItem();
  }
  return nullptr;
}

void Controller::EnablePhysics() {
  engine::Rigidbody* rb = body();
  // Only a kinematic body is released, so a repeated call cannot add the impulses twice.
  if (!rb || !rb->isKinematic()) return;
  if (auto* b = GetBoxCollider()) b->SetIsTrigger(false);
  rb->SetUseGravity(true);
  rb->SetIsKinematic(false);
  float up = 1;
  if (Item* item = ObstacleInsideBounds()) {
    glm::vec3 top(0.0f);
    if (auto* ib = item->GetComponent<engine::BoxCollider>()) top = ib->bounds().max;
    glm::vec3 p = transform()->position();
    transform()->SetPosition({p.x, top.y + GetBoxCenter().y + GetBoxHalfSize().y, p.z});
    // A car that was overlapping something is thrown up three times as hard.
    up = 3;
  }
  // Pushes against hitDir on the ground plane: with forceMag 10 and hitDir (1, 0, 0) the impulse
  // is (-10, 10, 0), or (-10, 30, 0) after an overlap.
  rb->AddForce({-hitDir.x * forceMag, up * forceMag, -hitDir.z * forceMag}, engine::ForceMode::Impulse);
  float yaw = transform()->eulerAngles().y;
  // Only the z part of the torque changes sign with the side of the hit or the car's heading.
  float s = (hitDir.x < 0 || yaw > 180) ? -1.0f : 1.0f;
  rb->AddTorque({torqueMag.x, torqueMag.y, s * torqueMag.z}, engine::ForceMode::Impulse);
}

void Controller::DisablePhysics() {
  engine::Rigidbody* rb = body();
  // Does nothing unless the body was released, so resets may call it freely.
  if (!rb || rb->isKinematic()) return;
  if (auto* b = GetBoxCollider()) b->SetIsTrigger(true);
  rb->SetUseGravity(false);
  rb->SetIsKinematic(true);
  // The ramp that wrecked the car switched its ground off; the revived car may stand on it again.
  if (obstacleHit)
    if (auto* obstacle = obstacleHit->GetComponent<ObstacleType>()) obstacle->EnableRampGround();
  // Back to the defaults, so values set for one crash do not carry over into the next.
  forceMag = forceMagDefault;
  torqueMag = torqueMagDefault;
}

}  // namespace game
