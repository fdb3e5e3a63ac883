/*
 * Moves the traffic that crosses the player's road and makes it wait for passing cars. Each frame
 * CrossMovingItem wraps a car that has left the far side, measures the way to its stop border,
 * checks whether the player or police are near, and then waits, brakes or cruises. Cars of one
 * crossroad share state through their Building: the chosen stop borders, which car claimed the
 * stop of each direction, and whether a crash happened. A crash or the end of play ends the
 * movement until the car is enabled or started again. CrossCarFlash works alongside, sounding the
 * horn and lighting the lamps when a car comes close.
 */
#include "game/track/cross_moving_obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/sound_manager.h"
#include "game/core/timer_manager.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/building.h"
#include "game/track/moving_obstacle.h"
#include "game/track/pattern_system.h"

namespace game {

namespace {

// Used when there is no race director. The values must ascend, as the stop tests take the first
// and last as the outer edges of the road; the spacing of 1.8 equals the fallback lane width in
// CrossItemNear.
constexpr std::array<float, 4> kDefaultBorders{-2.7f, -0.9f, 0.9f, 2.7f};
constexpr float kFlashSeconds = 0.5f;  // the lamps stay lit this long per honk

GameController* Director() { return GameController::instace; }
GameAttribute* Attr() { return GameAttribute::Instance(); }
Controller* PlayerCar() { return Director() ? Director()->player : nullptr; }

const std::array<float, 4>& Borders() { return Director() ? Director()->GetCrossBorders() : kDefaultBorders; }
bool NearCrossStop() { return Director() && Director()->nearCrossStop; }

bool NearCondition(const Controller* car, const Building* b, float before, float after) {
  // True while the car's z range overlaps the crossing widened at both ends. For a crossing from
  // 100 to 110 with before 20 and after 5, it holds from the car's front reaching 80 until its
  // rear passes 115.
  return car->GetBoxMax().z >= b->GetCrossMin().z - before && car->GetBoxMin().z <= b->GetCrossMax().z + after;
}

// A random police car this far ahead of the player drives through without stopping anything.
bool FarAheadPolice(engine::Component* c, float distEnemyCrash) {
  // The cast gives null for any other component and for null itself, and the answer is then false,
  // so callers may pass the result of a failed GetComponent.
  auto* police = dynamic_cast<ControllerEnemyRandom*>(c);
  Controller* player = PlayerCar();
  return police && player && police->transform()->position().z - player->transform()->position().z >= distEnemyCrash;
}

}  // namespace

// The first match ends the search, in the order player, follower, random police, XL. A matching
// random or XL car is also told its crossroad, so this is more than a query; that does not happen
// while the player or the follower matches first.
bool CharacterNearCross(Building* b, float before, float after) {
  GameController* gc = Director();
  if (!gc || !b) return false;
  if (gc->player && NearCondition(gc->player, b, before, after)) return true;
  if (gc->enemyFollow && gc->enemyFollow->running && NearCondition(gc->enemyFollow, b, before, after)) return true;
  for (ControllerEnemyRandom* e : gc->enemyRandom)
    if (e && e->running && NearCondition(e, b, before, after)) {
      e->SetCrossRoad(b);
      return true;
    }
  if (ControllerEnemyRandom* xl = gc->enemyRandomXL; xl && xl->running && NearCondition(xl, b, before, after)) {
    xl->SetCrossRoad(b);
    return true;
  }
  return false;
}

// ---- set-up and placement ------------------------------------------------------------------

void CrossMovingObstacle::Start() {
  ObstacleSetUp();
  // May stay null when the parent is no Building; the methods below then do without shared stops.
  crossRoad = transform()->parent() ? transform()->parent()->gameObject()->GetComponent<Building>() : nullptr;
}

void CrossMovingObstacle::Enable() {
  ObstacleType::Enable();
  // Paired with the removal in Disable, so the pattern system's list follows what is placed.
  if (PatternSystem::instance) PatternSystem::instance->AddActiveObstacle(gameObject());
  StartAnimation();
  itemActive = true;
  crossMovingItem = true;
  crossStopped = false;
}

void CrossMovingObstacle::Disable() {
  SetItemActive(false);
  if (crossMovingItem) ResetCrossMovingItem();
  if (PatternSystem::instance) PatternSystem::instance->RemoveActiveObstacle(gameObject());
}

void CrossMovingObstacle::HideObj() {
  // Parked under its own crossroad, which puts it back when it is recycled.
  if (!useAbsorb) transform()->SetLocalPosition(kParking);
}

// Ends the crossing but leaves itemActive alone, so the car still stands there as an obstacle. A
// zero iniBrakeDist marks that no brake has begun.
void CrossMovingObstacle::ResetCrossMovingItem() {
  crossMovingItem = false;
  StopAnimation();
  iniBrake = glm::vec3(0.0f);
  iniBrakeDist = 0;
}

// Sends a waiting car on its way. New stop borders are chosen and the old brake is forgotten, so
// the next braking starts from its own distance and speed.
void CrossMovingObstacle::RestartCrossMovingItem() {
  if (crossRoad) crossRoad->ChooseStop();
  StartAnimation();
  iniBrake = glm::vec3(0.0f);
  iniBrakeDist = 0;
  crossStopped = false;
}

void CrossMovingObstacle::UseCrossMovingItem() {
  StartAnimation();
  itemActive = true;
  crossMovingItem = true;
}

// ---- contacts ------------------------------------------------------------------------------

void CrossMovingObstacle::Crash() {
  ResetCrossMovingItem();
  if (!crossRoad) return;
  // Waiting cars of the same crossroad read this mark when they are released and end their
  // crossing instead of driving into the crash.
  crossRoad->SetCrashed(true);
  // With both directions marked done, no further car can claim a stop here.
  crossRoad->SetStopRightDone(true);
  crossRoad->SetStopLeftDone(true);
}

void CrossMovingObstacle::ItemGet(Controller* controller) {
  ObstacleType::ItemGet(controller);
  // The base contact has already run for each car; only the halt of the traffic is skipped for
  // police far ahead.
  if (!controller || FarAheadPolice(controller, distEnemyCrash)) return;
  Crash();
}

void CrossMovingObstacle::OnTriggerEnter(engine::Collider* other) {
  if (!itemActive || !crossMovingItem || !other) return;
  engine::GameObject* o = other->gameObject();
  if (o->CompareTag("Item")) {
    Item* it = o->GetComponent<Item>();
    if (!it) return;
    if (IsBlockingKind(it->itemType)) {
      // A loose item is pushed away instead of stopping the car, and only once more than a second
      // has passed since throwTime.
      Crash();
    } else if (it->itemType == TypeItem::Throw && engine::Time::time - throwTime > 1.0f) {
      if (auto* loose = dynamic_cast<Throw*>(it)) {
        const glm::vec3 d = it->transform()->position() - transform()->position();
        const float len = glm::length(d);
        // Two positions that coincide give no direction; the zero vector avoids a division by
        // zero.
        loose->ThrowItem(len < 0.00001f ? glm::vec3(0.0f) : d / len, nullptr);
      }
    }
    return;
  }
  // Otherwise the collider counts only as a part of an object tagged Item. That parent must be of
  // a blocking kind, or the collider must be a player or random police car with a non-kinematic
  // body.
  engine::Transform* parent = o->transform()->parent();
  if (!parent || !parent->gameObject()->CompareTag("Item")) return;
  Item* p = parent->gameObject()->GetComponent<Item>();
  engine::Rigidbody* body = other->attachedRigidbody();
  const bool car = o->CompareTag("Player") || (o->CompareTag("Enemy") && o->GetComponent<ControllerEnemyRandom>());
  if ((p && IsBlockingKind(p->itemType)) || (car && body && !body->isKinematic())) {
    if (FarAheadPolice(o->GetComponent<ControllerEnemyRandom>(), distEnemyCrash)) return;
    Crash();
  }
}

// ---- geometry ------------------------------------------------------------------------------

bool CrossMovingObstacle::MovesRight() const { return LookRight(transform()->forward(), {1, 0, 0}); }
// Direction is judged against world x, like the borders. Wrap uses the crossroad's own right axis
// instead, because its limits are local coordinates.
bool CrossMovingObstacle::MovesLeft() const { return LookLeft(transform()->forward(), {1, 0, 0}); }

// Distance from the pivot to the nose: the whole length less the part behind the pivot. With
// length 4, x = 0 and a box starting at -1.5, a car moving right has 2.5 ahead of it.
float CrossMovingObstacle::GetCrossItemLong() const {
  const float x = transform()->position().x;
  if (MovesRight()) return GetBoxSize().z - (x - GetBoxMin().x);
  if (MovesLeft()) return GetBoxSize().z - (GetBoxMax().x - x);
  return 0;
}

glm::vec3 CrossMovingObstacle::GetCrossItemFront() const {
  glm::vec3 p = transform()->position();
  if (MovesRight()) p.x += GetCrossItemLong();
  else if (MovesLeft()) p.x -= GetCrossItemLong();
  return p;
}

// ---- the stop test -------------------------------------------------------------------------

bool CrossMovingObstacle::StopOfDirectionDone() const {
  if (!crossRoad) return false;
  if (MovesRight()) return crossRoad->GetStopRightDone();
  if (MovesLeft()) return crossRoad->GetStopLeftDone();
  return false;
}

// Returns true when the car stands where it may wait, with dist 0; otherwise dist is the way left
// to the border. With the near-cross stop switched off, dist keeps the caller's value.
bool CrossMovingObstacle::IsPositionToStop(float& dist) {
  if (!NearCrossStop()) return false;
  const std::array<float, 4>& b = Borders();
  const bool right = MovesRight(), left = !right && MovesLeft();
  int s = -1;
  if (crossRoad && right) s = crossRoad->GetStop().stop[0];
  if (crossRoad && left) s = crossRoad->GetStop().stop[1];
  const bool designated = crossRoad && (crossRoad->GetRightItemToStop() == this || crossRoad->GetLeftItemToStop() == this);
  const float x = transform()->position().x;
  const float front = GetCrossItemFront().x;

  // A stop index that names no border (no pair in the table at all) means free stopping, for the
  // designated car too: it has no border of its own to snap to.
  if (s < 0 || s >= 4 || (!designated && StopOfDirectionDone())) {
    for (float border : b)
      if (std::abs(front - border) < kBorderSnap) {
        dist = 0;
        return true;
      }
    // A car wholly before or beyond the road, nose and pivot both outside, may wait where it is.
    if ((front < b[0] && x < b[0]) || (front > b[3] && x > b[3])) {
      dist = 0;
      return true;
    }
    // Finds the nearest border ahead of the nose. Moving right with the nose at -1.5 and the
    // default borders, the nearest is -0.9, so dist becomes 0.6.
    dist = kNoBorder;
    for (float border : b) {
      const float ahead = right ? border - front : left ? front - border : -1;
      if (ahead > 0) dist = std::min(dist, ahead);
    }
    // The pivot's way to the last border counts too, so a car whose nose is already past it still
    // gets a distance: nose at 3.5 and pivot at 1.5 give 1.2.
    if (right && b[3] - x > 0) dist = std::min(dist, b[3] - x);
    if (left && x - b[0] > 0) dist = std::min(dist, x - b[0]);
    return false;
  }

  const float bs = b[static_cast<size_t>(s)];
  if (std::abs(front - bs) < kBorderSnap) {
    const float length = GetCrossItemLong();
    glm::vec3 p = transform()->position();
    // Moves the car so that its nose lies exactly on the border. For a border at -0.9 and 2 units
    // from pivot to nose, a car moving right is put at x = -2.9.
    p.x = right ? bs - length : bs + length;
    transform()->SetPosition(p);
    dist = 0;
    return true;
  }
  const float ahead = right ? bs - front : front - bs;
  // Once the nose is past the border there is nothing left to brake for, so the distance becomes
  // kNoBorder.
  dist = ahead > 0 ? ahead : kNoBorder;
  return false;
}

// Predicts where the nose would come to rest, without moving the car. It chooses between assigned
// border and free stopping by the same rule as IsPositionToStop.
float CrossMovingObstacle::StopFrontX() const {
  const bool right = MovesRight(), left = !right && MovesLeft();
  const float front = GetCrossItemFront().x;
  if (!right && !left) return front;
  const std::array<float, 4>& b = Borders();
  int s = crossRoad ? crossRoad->GetStop().stop[right ? 0 : 1] : -1;
  const bool designated = crossRoad && (crossRoad->GetRightItemToStop() == this || crossRoad->GetLeftItemToStop() == this);
  if (s >= 0 && s < 4 && (designated || !StopOfDirectionDone())) {
    const float bs = b[static_cast<size_t>(s)];
    // A nose already past its border is reported where it is, never pulled back.
    return right ? std::max(front, bs) : std::min(front, bs);
  }
  for (size_t i = 0; i < b.size(); ++i) {
    // Walks the borders in the direction of travel, so the first one beyond the nose is the
    // nearest. Moving left from 1.5, 2.7 is passed over and 0.9 returned.
    const float border = right ? b[i] : b[b.size() - 1 - i];
    if (right ? border > front : border < front) return border;
  }
  return front;
}

bool CrossMovingObstacle::CrossItemNear() const {
  if (!crossRoad) return false;
  const bool right = MovesRight(), left = !right && MovesLeft();
  if (!right && !left) return false;
  const float front = GetCrossItemFront().x;
  const float lane = Director() ? Director()->GetSizeLaneX() : 1.8f;
  for (Item* it : crossRoad->GetItems()) {
    auto* other = dynamic_cast<CrossMovingObstacle*>(it);
    if (!other || other == this || !other->itemActive) continue;
    if (right ? !other->MovesRight() : !other->MovesLeft()) continue;
    // Measured from this car's nose to the other car's pivot, so less than one lane to the pivot
    // already counts as near. Cars going the other way were skipped above.
    const float ahead = right ? other->transform()->position().x - front : front - other->transform()->position().x;
    if (ahead > 0 && ahead < lane) return true;
  }
  return false;
}

// ---- the crossing --------------------------------------------------------------------------

void CrossMovingObstacle::Update() {
  CrossMovingItem();
  ThrowingClon();
}

void CrossMovingObstacle::Wrap() {
  if (!crossRoad) return;
  const glm::vec3 buildingRight = crossRoad->transform()->right();
  const glm::vec3 fw = transform()->forward();
  const bool toRight = LookRight(fw, buildingRight), toLeft = LookLeft(fw, buildingRight);
  glm::vec3 p = transform()->localPosition();
  if (!(toRight && p.x > crossRightLimit) && !(toLeft && p.x < crossLeftLimit)) return;
  float lo = p.x, hi = p.x;
  for (Item* it : crossRoad->GetItems()) {
    lo = std::min(lo, it->transform()->localPosition().x);
    hi = std::max(hi, it->transform()->localPosition().x);
  }
  // Re-enters behind the rearmost car of the crossroad, so wrapped cars do not land on each other.
  // Moving right with others at 5 and -8 and a nose length of 2, the new local x is -10 less
  // kWrapGap.
  p.x = toRight ? lo - GetCrossItemLong() - kWrapGap : hi + GetCrossItemLong() + kWrapGap;
  transform()->SetLocalPosition(p);
}

glm::vec3 CrossMovingObstacle::BrakeStep(float dist) {
  // The first braking frame fixes the full distance. The step then blends from the last cruise
  // step to kBrakeStep as dist shrinks: begun at 2 with 0.5 left, t is 0.75.
  if (iniBrakeDist == 0) iniBrakeDist = dist;
  // A brake that began on the border itself has no distance to spread the glide over: it ends
  // at the slow step at once instead of dividing by zero.
  const float t = iniBrakeDist > 0 ? std::clamp((iniBrakeDist - dist) / iniBrakeDist, 0.0f, 1.0f) : 1.0f;
  return iniBrake + t * (transform()->forward() * kBrakeStep - iniBrake);
}

void CrossMovingObstacle::CrossMovingItem() {
  if (!itemActive) {
    if (crossMovingItem) ResetCrossMovingItem();
    return;
  }
  if (!crossMovingItem) return;
  GameAttribute* a = Attr();
  if (!a || !a->isPlaying) {
    ResetCrossMovingItem();
    return;
  }
  if (a->pause) {
    // A pause halts only the animation and this frame's movement; all crossing state is kept, so
    // the car goes on where it was.
    StopAnimation();
    return;
  }
  Wrap();
  GameController* gc = Director();
  float dist = 0;
  const bool atStop = IsPositionToStop(dist);
  // NearCrossStop is true only with a director, so gc is not null when its distances are read.
  const bool near = NearCrossStop() && CharacterNearCross(crossRoad, gc->nearCrossDistBefore, gc->nearCrossDistAfter);
  // A border alone does not stop the car; someone must be near as well. A car close ahead in the
  // same direction stops it anywhere.
  if ((atStop && near) || CrossItemNear()) {
    StopAnimation();
    crossStopped = true;
    return;
  }
  if (crossStopped) {
    Controller* player = PlayerCar();
    // Once the player is past the crossroad, or a crash has blocked it, the waiting car stays put
    // for good instead of setting off again.
    const bool passed = crossRoad && player && crossRoad->transform()->position().z < player->transform()->position().z;
    if ((crossRoad && crossRoad->GetCrashed()) || passed) {
      ResetCrossMovingItem();
      return;
    }
    RestartCrossMovingItem();
    // The restart may have chosen another border, so the distance is measured anew before the
    // brake test below.
    IsPositionToStop(dist);
  }
  glm::vec3 step;
  // Braking starts close to the border, or at any distance once another car has claimed the stop
  // of this direction.
  if (NearCrossStop() && near && (dist < kBrakeDistance || StopOfDirectionDone())) {
    step = BrakeStep(dist);
    if (crossRoad && MovesRight() && !crossRoad->GetStopRightDone()) {
      // The first car to brake claims the stop. From then on IsPositionToStop holds it to the
      // assigned border, while the others of its direction stop freely.
      crossRoad->SetStopRightDone(true);
      crossRoad->SetRightItemToStop(this);
    } else if (crossRoad && MovesLeft() && !crossRoad->GetStopLeftDone()) {
      crossRoad->SetStopLeftDone(true);
      crossRoad->SetLeftItemToStop(this);
    }
  } else {
    // Per frame, as the traffic was tuned: not scaled by the frame time.
    step = transform()->forward() * ((speedMove + gc->GetSpeedTotalInc() / 15.0f) * kCruiseScale);
    // Kept up to date while cruising, so that a brake starts from the speed the car really had.
    iniBrake = step;
  }
  transform()->Translate(step, engine::Space::World);
  if (glm::length(step) < 0.001f)
    StopAnimation();
  else
    StartAnimation();
}

// ---- CrossCarFlash -------------------------------------------------------------------------

void CrossCarFlash::Start() {
  item = GetComponentInParent<ObstacleType>();
  Reset();
}

void CrossCarFlash::Reset() {
  numFlashes = 0;
  flashing = false;
}

bool CrossCarFlash::IsNearCar(const glm::vec3& lo, const glm::vec3& hi) const {
  if (!item) return false;
  const glm::vec3 mine[2] = {item->GetBoxMin(), item->GetBoxMax()};
  const glm::vec3 fw = transform()->forward();
  float gap = 0;
  if (Item::LookLeft(fw, {1, 0, 0}))
    gap = lo.x - mine[1].x;
  else if (Item::LookRight(fw, {1, 0, 0}))
    gap = mine[0].x - hi.x;
  else
    return false;
  // Boxes that touch or overlap along x give no positive gap and do not count.
  if (!(gap > 0 && gap < distNose)) return false;
  const float zLo = mine[0].z - 1, zHi = mine[1].z + 1;
  // Overlap along z with one unit of margin at each end. An own range of 10 to 12 becomes 9 to 13:
  // a car from 5 to 10 spans the lower end, one from 10 to 12 lies inside.
  const bool containsEnd = (lo.z < zLo && hi.z > zLo) || (lo.z < zHi && hi.z > zHi);
  const bool inside = lo.z > zLo && hi.z < zHi;
  return containsEnd || inside;
}

bool CrossCarFlash::IsNear() const {
  GameController* gc = Director();
  if (!gc) return false;
  if (gc->player && IsNearCar(gc->player->GetBoxMin(), gc->player->GetBoxMax())) return true;
  for (ControllerEnemyRandom* e : gc->enemyRandom)
    if (e && IsNearCar(e->GetBoxMin(), e->GetBoxMax())) return true;
  return gc->enemyRandomXL && IsNearCar(gc->enemyRandomXL->GetBoxMin(), gc->enemyRandomXL->GetBoxMax());
}

void CrossCarFlash::Update() {
  if (!item || !item->itemActive) {
    // Going inactive also clears the count, so a newly placed car has its full number of honks
    // again.
    Reset();
    return;
  }
  if (!IsNear()) {
    flashing = false;
    return;
  }
  // One honk per approach: flashing stays set until nobody is near, even after the lamps have gone
  // out, and maxFlashes caps the approaches answered.
  if (flashing || numFlashes >= maxFlashes) return;
  flashing = true;
  ++numFlashes;
  SoundManager::Play("Horn");
  item->LightsOn();
  if (TimerManager* timers = TimerManager::Instance())
    timers->AddTimer(kFlashSeconds, [this] { item->LightsOff(); }, this, false);
}

}  // namespace game
