// ControllerEnemyRandom: placement, per-frame order, speed, skid, knock-out, coin give-away.
// The lane choice is in controller_enemy_random_lanes.cpp.
#include "game/race/controller_enemy_random.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/core/sound_manager.h"
#include "game/track/character_particles_controller.h"
#include "game/race/animator_controller.h"
#include "game/race/camera_follow.h"
#include "game/race/enemy_manager.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/race/police_common.h"
#include "game/track/building.h"
#include "game/track/item.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Time;
using Kind = Item::TypeItem;

namespace {

constexpr float kPlaceAhead = 55;        // units ahead of the player where a car starts
constexpr float kLeftBehind = 5;         // units behind the chase camera where a car is dropped
constexpr float kMagnetWithin = 30;      // units ahead of the player where the coin magnet wakes
constexpr float kSkidStopSpeed = 5;      // units/s: a skidding car stops at this speed
constexpr float kCoinThrowGap = 0.08f;   // seconds between two thrown coin props

GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }

// The bounds themselves count as outside, so a value exactly on a box edge is no hit.
bool StrictlyInside(float v, float lo, float hi) { return v > lo && v < hi; }

}  // namespace

// ---- placement -----------------------------------------------------------------------------

void ControllerEnemyRandom::EnableAt(const glm::vec3& position) {
  // The props' rest places are recorded once, before a throw can move or shrink them; a later
  // placement must not record a thrown pose. A null prop still gets an entry, so index i means the
  // same prop in all three lists.
  if (!coinInitialized) {
    for (const auto& coin : giveCoin) {
      coinPosIni.push_back(coin ? coin->transform()->localPosition() : glm::vec3(0.0f));
      coinScaleIni.push_back(coin ? coin->transform()->localScale() : glm::vec3(1.0f));
    }
    coinInitialized = true;
  }
  visibleDistDual = visibleDist * 1.5f;
  // With no director the step falls back to 0.1, which gives 0.4.
  speedAdd = (Director() ? Director()->speedAdd : 0.1f) * 4.0f;
  transform()->SetPosition(position);
  gameObject()->SetActive(true);
}

// Stop can switch physics on, so DisablePhysics has to come after it. Both running and physics
// must be off before isAvailable reports the car as free.
void ControllerEnemyRandom::Disable() {
  Stop(glm::vec3(0.0f));
  DisablePhysics();
  gameObject()->SetActive(false);
}

// The road surface is y = 0. With a half height of 0.75 and a box centre at 0.5, the car stands at
// 0.25 and its box bottom lands on 0.
float ControllerEnemyRandom::GroundY() const { return GetBoxHalfSize().y - GetBoxCenter().y; }

void ControllerEnemyRandom::ChooseLane() {
  GameController* gc = Director();
  if (gc && gc->tutorial) {
    // The tutorial fixes the lane: right up to and including the "enemy" step, left after it.
    positionStand = gc->tutorialStep <= gc->GetTutorialStepInd("enemy") ? Position::Right : Position::Left;
    return;
  }
  switch (engine::Random::Range(0, 3)) {
    case 0: positionStand = Position::Right; break;
    case 1: positionStand = Position::Left; break;
    default: positionStand = Position::Middle; break;
  }
}

// Starts a new life for an idle car; false means it did not start. When the spot is refused,
// running stays false and the position is untouched, so a later call can try again with a newly
// chosen lane.
bool ControllerEnemyRandom::Run() {
  if (running || PhysicsEnabled()) return false;
  if (animatorController) animatorController->CharacterRun();
  GameController* gc = Director();
  const float z = gc && gc->player ? gc->player->transform()->position().z : 0.0f;
  ChooseLane();
  const float x = GetCurrentLaneX();
  // This is the identity rotation; it undoes the turn left by an earlier skid or knock-out.
  transform()->SetRotation(glm::quat(1, 0, 0, 0));
  const float y = GroundY();
  const glm::vec3 spot(x, y, z + kPlaceAhead);
  if (!ValidatePos(spot)) return false;

  transform()->SetPosition(spot);
  if (particles) particles->DisableAll();
  obstacleHit = nullptr;
  // Stop compares enemyHit with the player's name, so a name kept from the last life would credit
  // the player with the next knock-out.
  stopByPlayer = false;
  enemyHit.clear();
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(true);
  deadPhysics = true;
  // These three are "not yet" marks for the skid in UpdateSpeed and Skid: -1 for no start speed, 0
  // for no angle, -1 for no start time.
  speedEnd = -1;
  angleSkid = 0;
  skidTime = -1;
  forceMag = forceMagDefault;
  UpdateAnimationSpeed(1);
  // zReach is the z at which the car counts as caught up. UpdateSpeed moves it along with the
  // player, using zPlayer as the player's last seen z.
  zPlayer = z;
  zReach = z + static_cast<float>(engine::Random::Range(0, 2));
  // A car knocked out mid-change starts its new life settled in its lane.
  direction = glm::vec3(0.0f);
  changeLane1Half = changeLane2Half = changeLaneDetected = false;
  directInput = directInputNext = DirectionInput::Null;
  if (shadow) {
    shadow->transform()->SetLocalPosition(iniShadowPos);
    shadow->transform()->SetLocalRotation(iniShadowRot);
  }
  RampReset();
  crossRoad = nullptr;
  reachingPlayer = true;
  reachingPlayerBlocked = false;
  TurnHeadLightsOn();
  TurnPoliceLightsOn();
  running = true;

  // Throws still under way must end first, or they would go on moving, shrinking and finally
  // hiding the props that are put back here.
  StopRoutine("UseAbsorb");
  for (size_t i = 0; i < giveCoin.size(); ++i) {
    if (!giveCoin[i]) continue;
    giveCoin[i]->transform()->SetLocalPosition(coinPosIni[i]);
    giveCoin[i]->transform()->SetLocalScale(coinScaleIni[i]);
    giveCoin[i]->SetActive(true);
  }
  StartRoutine(WaitStart());
  return true;
}

// Tells whether a car may start at pos. Items are tested by lane and by a stretch of road around
// them, scaled by this car's length.
bool ControllerEnemyRandom::ValidatePos(const glm::vec3& pos) const {
  GameController* gc = Director();
  const float length = GetBoxSize().z;
  if (PatternSystem::instance) {
    for (const auto& ref : PatternSystem::instance->item_Obstacle_Active) {
      const Item* it = ref ? ref->GetComponent<Item>() : nullptr;
      if (!it) continue;
      const glm::vec3 lo = it->GetBoxMin(), hi = it->GetBoxMax();
      // With a car length of 4, an item from z 200 to 210 refuses starts between 160 and 230.
      float before = 10 * length, after = 5 * length;
      if (it->hasObstacleFall) {
        before = after = 20 * length;
      } else if (it->itemType == Kind::Cross_Moving_Obstacle) {
        // Crossing traffic uses the director's distances plus 10; without a director that is 40
        // before and 10 after.
        before = (gc ? gc->nearCrossDistBefore : 30) + 10;
        after = (gc ? gc->nearCrossDistAfter : 0) + 10;
      }
      if (!(lo.z - before < pos.z && pos.z < hi.z + after && StrictlyInside(pos.x, lo.x, hi.x))) continue;
      const auto* carrier = it->GetComponentInParent<ControllerEnemyRandom>();
      // The item of a running police car is not a plain obstacle; the pool test below handles such
      // cars with a much shorter margin. The item of a wreck still counts here.
      const bool plain = it->itemType == Kind::Obstacle && !(carrier && carrier->running);
      const bool solid = it->itemType == Kind::Moving_Obstacle || it->itemType == Kind::Obstacle_Barricade ||
                         it->itemType == Kind::Cross_Moving_Obstacle || it->itemType == Kind::Vertical_Obstacle ||
                         it->itemType == Kind::TunnelWall;
      if (plain || solid) return false;
    }
  }
  EnemyManager* pool = EnemyManager::instance;
  if (!pool) return true;
  // Running is not tested, so wrecks refuse the spot too. The margin is one car length: with
  // length 4 and another car from 150 to 154, a start at 155 is refused because 155 < 158.
  auto clashes = [&](const ControllerEnemyRandom* other) {
    const Item* it = other ? other->EnemyItem() : nullptr;
    if (!it || other == this) return false;
    const glm::vec3 lo = it->GetBoxMin(), hi = it->GetBoxMax();
    return StrictlyInside(pos.x, lo.x, hi.x) && lo.z - length < pos.z && pos.z < hi.z + length;
  };
  for (const ControllerEnemyRandom* other : pool->randomEnemies)
    if (clashes(other)) return false;
  return !clashes(pool->specialEnemy);
}

Item* ControllerEnemyRandom::EnemyItem() const { return enemyItem_; }

void ControllerEnemyRandom::Awake() {
  Controller::Awake();
  enemyItem_ = GetComponentInChildren<Item>(true);
}

// ---- per frame -----------------------------------------------------------------------------

void ControllerEnemyRandom::Update() {
  GameController* gc = Director();
  if (gc && gc->PlayerIsRunning() && running) GroundProbe();
  // Without a camera the limit is so far back that no car gets dropped.
  const float cameraZ = CameraFollow::instace ? CameraFollow::instace->transform()->position().z : -1e9f;
  if (transform()->position().z < cameraZ - kLeftBehind && (running || PhysicsEnabled())) {
    // Stop also clears updateAction, so a car dropped here does not drive again at the end of this
    // same frame.
    Stop(glm::vec3(0.0f));
    DisablePhysics();
  }
  if (PhysicsEnabled()) UpdateDeadShadow();
  if (updateAction) UpdateAction();
}

void ControllerEnemyRandom::UpdateAction() {
  GameAttribute* a = Attr();
  if (!running || !a || a->pause || !a->isPlaying || !PatternSystem::instance ||
      !PatternSystem::instance->loadingComplete)
    return;
  UpdateHeadLights();
  GameController* gc = Director();
  Controller* player = gc ? gc->player : nullptr;
  if (reachingPlayer) {
    // The magnet wakes once the car is less than 30 units ahead, and stays on after the catch-up
    // until Stop turns it off.
    if (magnet && !magnet->activeSelf() && player &&
        transform()->position().z - player->transform()->position().z < kMagnetWithin)
      magnet->SetActive(true);
    // This flag must be set before IAInput, whose FixPlayerBlocked reads it and also clears it
    // once the car behind is far enough away.
    if (CheckBackCharacter(transform()->position(), positionStand, distCheckBackCharacter)) reachingPlayerBlocked = true;
  }
  // IAInput rewrites directInput each frame, so it has to run before the lane and movement steps
  // that follow.
  IAInput();
  CheckLane();
  UpdateRamp();
  MoveForward();
  if (reachingPlayer) {
    glm::vec3 p = transform()->position();
    // The clamp lifts a car that sank below the road and does not pull one down, so height gained
    // on a ramp is kept.
    if (p.y < GroundY()) transform()->SetPosition({p.x, GroundY(), p.z});
  }
}

void ControllerEnemyRandom::EnableUpdateAction() {
  updateAction = true;
  glm::vec3 p = transform()->position();
  transform()->SetPosition({p.x, GroundY(), p.z});
}

void ControllerEnemyRandom::GetItem(Item* it) {
  if (running && it) it->ItemGet(this);
}

// ---- speed ---------------------------------------------------------------------------------

void ControllerEnemyRandom::UpdateSpeed() {
  // Picks one of three modes: skid out when the player has no life left, drive slowly until caught
  // up, then follow the player's speed.
  GameAttribute* a = Attr();
  GameController* gc = Director();
  if (!a || !gc) return;
  const float W = a->GetSpeedWithoutEffects();
  const float k = PoliceFrames();
  const float S = speedAdd * k;
  float& v = speedMove;
  Controller* player = gc->player;
  const float playerZ = player ? player->transform()->position().z : 0.0f;

  if (a->life <= 0) {
    if (skidTime < 0) {
      skidTime = Time::time;
      // Each car draws its own delay and holds its speed until it is over, so the cars do not all
      // start braking in the same frame.
      skidWait = engine::Random::Range(0.1f, 0.5f);
      return;
    }
    if (Time::time - skidTime < skidWait) return;
    Skid();
    if (v <= kSkidStopSpeed) {
      // The knock-out values are set before Stop, because Stop is what turns physics on.
      hitDir = glm::vec3(0.0f);
      torqueMag = torqueMagSkid;
      Stop(glm::vec3(0.0f));
    } else {
      // The speed at the start of the skid is kept, so braking is even: from 20 the car loses 0.4
      // per 60 Hz frame and needs about 38 of them to get down to 5.
      if (speedEnd < 0) speedEnd = v;
      const float slower = v - speedEnd / 50.0f * k;
      if (slower > 0) v = slower;
    }
    return;
  }

  if (reachingPlayer) {
    // Adding the player's progress keeps zReach at a fixed offset from the player: if the player
    // goes from 100 to 101, zReach moves up by 1 too.
    zReach += playerZ - zPlayer;
    zPlayer = playerZ;
    if (transform()->position().z <= zReach) {
      reachingPlayer = false;
      reachingPlayerBlocked = false;
      reachedPlayerTime = gc->raceTime;
      return;
    }
    // Behind a close follower, at a ramp or near a crossing, the car speeds up towards W instead
    // of letting the player close in.
    const bool hurry = reachingPlayerBlocked || CheckFrontRamp(transform()->position()) || IsRamp() ||
                       IsNearCrossRoad(gc->nearCrossDistBefore, gc->nearCrossDistAfter);
    if (hurry)
      v = std::min(W, v + 2 * S);
    else
      v = std::max(gc->tutorial ? W / 3 : W / 2, v - S);
    return;
  }

  const float A = std::min(a->speed, W);
  // After keeping pace for longer than enemyStayDuration the car loses a tenth of a step per
  // frame, but this applies only early in the race and outside the tutorial.
  if (gc->raceTime < gc->enemyStayTime && !gc->tutorial && gc->raceTime - reachedPlayerTime > gc->enemyStayDuration)
    v -= 0.1f * S;  // falls back slowly
  else if (A > v + speedAdd)
    v += 2 * S;
  else
    v = A;
}

void ControllerEnemyRandom::Skid() {
  // The angle is picked on the first skid frame and kept until Run sets it back to 0, so later
  // frames turn with the same value.
  if (angleSkid == 0) angleSkid = PoliceSkidAngle(positionStand, 30, 60);
  PoliceSkidTurn(*this, angleSkid, 10);
}

bool ControllerEnemyRandom::IsNearCrossRoad(float beforeDistZ, float afterDistZ) const {
  if (!crossRoad) return false;
  // The car's whole length is tested. For a crossing from 200 to 210 with distances 30 and 0, this
  // holds from the front reaching 170 until the rear has passed 210.
  return GetBoxMax().z >= crossRoad->GetCrossMin().z - beforeDistZ &&
         GetBoxMin().z <= crossRoad->GetCrossMax().z + afterDistZ;
}

// ---- knock-out -----------------------------------------------------------------------------

bool ControllerEnemyRandom::AboveHit(const glm::vec3& otherMax) const {
  // A car counts as above when it is off the road and the other's top is less than 0.3 over its
  // underside: top 1.5 and underside 1.3 give 1.2 < 1.3.
  const bool up = !isGrounded || groundHeight > 0.3f;
  return up && otherMax.y - 0.3f < GetBoxMin().y;
}

void ControllerEnemyRandom::Stop(const glm::vec3& otherMax) {
  // The stronger case is settled before physics starts; Run restores the default force.
  if (AboveHit(otherMax)) forceMag = forceMagAir;
  GameController* gc = Director();
  stopByPlayer = gc && gc->player && enemyHit == gc->player->gameObject()->name();
  TurnHeadLightsOff();
  TurnPoliceLightsOff();
  if (magnet) magnet->SetActive(false);
  running = false;
  Animation(0);
  // A false deadPhysics skips physics for this one stop and is then set back. Such a car is free
  // for Run at once, with no wreck phase.
  if (deadPhysics)
    EnablePhysics();
  else
    deadPhysics = true;
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(false);
  if (animatorController) animatorController->CharacterDead();
  updateAction = false;
}

void ControllerEnemyRandom::EnemyHit(engine::GameObject* other) {
  // A parked or wrecked car is not knocked out again: the pool parks every idle car on one
  // spot, and a standing wreck must stay able to kill head-on.
  if (!running || !other) return;
  auto* car = other->GetComponent<Controller>();
  if (!car) return;
  // This must precede Stop, which reads the flag.
  if (car->IsSprintActive()) deadPhysics = false;
  Stop(car->GetBoxMax());
}

void ControllerEnemyRandom::UpdateHeadLights() { PoliceHeadLights(*this); }

// ---- coin give-away ------------------------------------------------------------------------

void ControllerEnemyRandom::GiveCoin() {
  if (GameController* gc = Director(); gc && gc->player && gc->player->particles) {
    if (isEnemyRandomXL) gc->player->particles->EnableEnemyXLHitGetCoins();
    else gc->player->particles->EnableEnemyHitCoins();
  }
  // Each prop gets its own routine under one shared name, so Run can stop them all together.
  for (size_t i = 0; i < giveCoin.size(); ++i) StartRoutine("UseAbsorb", UseAbsorb(static_cast<int>(i)));
}

engine::Routine ControllerEnemyRandom::UseAbsorb(int index) {
  // The props leave one after another: index 3 waits 0.24 seconds.
  const float start = Time::time;
  while (Time::time - start < kCoinThrowGap * static_cast<float>(index)) co_await engine::FrameWait();
  engine::GameObject* coin = giveCoin[static_cast<size_t>(index)].get();
  GameController* gc = Director();
  GameAttribute* a = Attr();
  if (!coin || !gc || !gc->player || !a) co_return;
  // The step is a tenth of the starting scale, so a prop is gone after ten frames close to the
  // player.
  const glm::vec3 shrink = coin->transform()->localScale() / 10.0f;
  float s = 0;
  const float sMax = a->speed * 2;
  for (;;) {
    Controller* player = gc->player;
    if (!player) break;
    const glm::vec3 target = player->transform()->position() + glm::vec3(0, 0.5f, 0);
    glm::vec3 p = coin->transform()->position();
    // s is the share of the remaining distance covered per second. At s = 30 and 60 fps a prop
    // covers half of it each frame; the clamp stops a long frame from overshooting.
    coin->transform()->SetPosition(p + (target - p) * std::clamp(s * Time::smoothDeltaTime, 0.0f, 1.0f));
    if (s < sMax) s += a->speed / 30.0f * PoliceFrames();
    p = coin->transform()->position();
    if (glm::distance(p, player->transform()->position()) < 1.5f)
      coin->transform()->SetLocalScale(glm::max(coin->transform()->localScale() - shrink, glm::vec3(0.0f)));
    const glm::vec3 lo = player->GetBoxMin(), hi = player->GetBoxMax();
    if (StrictlyInside(p.x, lo.x, hi.x) && StrictlyInside(p.y, lo.y, hi.y) && StrictlyInside(p.z, lo.z, hi.z)) {
      if (CoinSoundManager::Instance()) CoinSoundManager::Instance()->PlayGetCoin();
      if (player->particles) player->particles->EnableEnemyCoin(p);
      break;
    }
    co_await engine::FrameWait();
  }
  // Both ways out of the loop end here; Run shows the prop again.
  coin->SetActive(false);
}

}  // namespace game
