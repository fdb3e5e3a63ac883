// ControllerEnemyRandom's lane choice: dodges a blocking obstacle ahead in its lane, gets out
// of the way of a faster car close behind while reaching, and (when allowed) changes lanes
// at random. It only writes directInput; the base lane machine carries the move out.
#include <algorithm>

#include "engine/core/random.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/enemy_manager.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/item.h"
#include "game/track/obstacle_type.h"
#include "game/track/pattern_system.h"

namespace game {

using Kind = Item::TypeItem;

namespace {

constexpr float kLaneX = 1.8f;
constexpr float kSideReach = 0.8f;  // a car's half width, probed either side of the lane centre
// That is one frame in 200 on average, or roughly every 3.3 seconds at 60 fps.
constexpr int kRandomMovePerMille = 5;

bool StrictlyInside(float v, float lo, float hi) { return v > lo && v < hi; }

// The four strict z-overlap cases of an item box with the window [w0, w1].
bool OverlapsZ(const glm::vec3& lo, const glm::vec3& hi, float w0, float w1) {
  // Boxes that merely touch do not overlap: for the window 10 to 20, a box from 20 to 30 meets
  // none of the cases.
  return (lo.z < w0 && w0 < hi.z) || (lo.z < w1 && w1 < hi.z) || (w0 < lo.z && hi.z < w1) ||
         (lo.z < w0 && w1 < hi.z);
}

bool IsBlocking(const Item* it) {
  switch (it->itemType) {
    // A police car's item blocks once the car has stopped. While it runs, CheckCharacter deals
    // with it as traffic.
    case Kind::Obstacle: {
      const auto* carrier = it->GetComponentInParent<ControllerEnemyRandom>();
      return !(carrier && carrier->running);
    }
    case Kind::Moving_Obstacle:
    case Kind::Obstacle_Barricade:
    case Kind::Cross_Moving_Obstacle:
    case Kind::Vertical_Obstacle:
    case Kind::TunnelWall:
      return true;
    default:
      return false;
  }
}

const std::vector<engine::Ref<engine::GameObject>>& TrackObstacles() {
  // The empty list lets this return a reference even without a pattern system; the loops over it
  // then simply do nothing.
  static const std::vector<engine::Ref<engine::GameObject>> none;
  return PatternSystem::instance ? PatternSystem::instance->item_Obstacle_Active : none;
}

glm::vec3 AtX(const glm::vec3& p, float x) { return {x, p.y, p.z}; }

}  // namespace

// ---- the decision --------------------------------------------------------------------------

void ControllerEnemyRandom::IAInput() {
  GameAttribute* a = GameAttribute::Instance();
  if (a && a->life <= 0) return;
  // This is refreshed before any probe, because the front and side checks below read it.
  overContainer = OverContainer();
  const bool randomChange = randomMoves && engine::Random::Range(0, 1000) < kRandomMovePerMille;
  // A move is requested for a single frame. During a lane change nothing new is chosen, and a
  // stored directInputNext waits until the change is over.
  directInput = DirectionInput::Null;
  if (IsChangingLane()) return;
  const glm::vec3 here = transform()->position();

  // Second half of a move across two lanes: the car now stands in the middle, and the outer lane
  // is checked again because traffic may have changed meanwhile.
  if (directInputNext != DirectionInput::Null) {
    const bool rightBlocked = CheckSideObstacle(AtX(here, kLaneX));
    const bool leftBlocked = CheckSideObstacle(AtX(here, -kLaneX));
    if (directInputNext == DirectionInput::Right && !rightBlocked &&
        !CheckCharacter(here, Position::Right, distCheckCharacter))
      directInput = DirectionInput::Right;
    else if (directInputNext == DirectionInput::Left && !leftBlocked &&
             !CheckCharacter(here, Position::Left, distCheckCharacter))
      directInput = DirectionInput::Left;
    // The stored step is dropped even if its lane was blocked; the normal decision takes over in
    // the next frame.
    directInputNext = DirectionInput::Null;
    return;
  }

  const bool obstacleAhead = CheckFrontObstacle(AtX(here, GetCurrentLaneX()), true) != nullptr;
  // FixPlayerBlocked can clear reachingPlayerBlocked, and it is not called when an obstacle
  // already forces a move.
  const bool blocked = !obstacleAhead && FixPlayerBlocked();
  // There are three reasons to move: an obstacle ahead, a faster car behind, or a random change,
  // the last only before the player has caught up.
  if (!obstacleAhead && !blocked && !(randomChange && reachingPlayer)) return;

  auto take = [this](DirectionInput move) {
    // If the move makes way for the car behind, the blocked state is settled by it.
    if (FixPlayerBlocked()) reachingPlayerBlocked = false;
    directInput = move;
  };
  auto sideFree = [&](float x, Position lane) {
    // A lane is free with nothing solid beside the car, no car near in it and no obstacle ahead.
    // forceChangeLayer waives only the last of these.
    return !CheckSideObstacle(AtX(here, x)) && !CheckCharacter(here, lane, distCheckCharacter) &&
           (!CheckFrontObstacle(AtX(here, x), false) || forceChangeLayer);
  };

  switch (positionStand) {
    case Position::Middle: {
      const bool leftFirst = !midCheckLeft;
      const float firstX = leftFirst ? -kLaneX : kLaneX, secondX = -firstX;
      const Position firstLane = leftFirst ? Position::Left : Position::Right;
      const Position secondLane = leftFirst ? Position::Right : Position::Left;
      const DirectionInput firstMove = leftFirst ? DirectionInput::Left : DirectionInput::Right;
      const DirectionInput secondMove = leftFirst ? DirectionInput::Right : DirectionInput::Left;
      if (sideFree(firstX, firstLane))
        take(firstMove);
      else if (sideFree(secondX, secondLane))
        take(secondMove);
      // The side tried first alternates with each decision in the middle, even when neither side
      // was free, so the car does not favour one side.
      midCheckLeft = !midCheckLeft;
      break;
    }
    case Position::Right:
    case Position::Left: {
      const bool fromRight = positionStand == Position::Right;
      const DirectionInput move = fromRight ? DirectionInput::Left : DirectionInput::Right;
      const float farX = fromRight ? -kLaneX : kLaneX;
      const Position farLane = fromRight ? Position::Left : Position::Right;
      // From an outer lane every route leads through the middle, so if that is taken the car
      // stays.
      if (CheckSideObstacle(AtX(here, 0)) || CheckCharacter(here, Position::Middle, distCheckCharacter)) break;
      engine::GameObject* front = CheckFrontObstacle(AtX(here, 0), false);
      if (!front || forceChangeLayer) {
        take(move);
        break;
      }
      // The middle is free beside the car but blocked further on, so it may still serve as a
      // passage to the far lane.
      const Item* it = front->GetComponent<Item>();
      const float gap = (it ? it->GetBoxMin().z : 0.0f) - GetBoxMax().z;
      // With look-aheads of 5 and 7.5, the passage needs a gap of more than about 3.3 units, or 5
      // when a car behind is pressing.
      const float needed = (reachingPlayerBlocked ? visibleDistDual : visibleDist) / 1.5f;
      if (gap > needed && ((!CheckCharacter(here, farLane, distCheckCharacter) && !CheckFrontObstacle(AtX(here, farX), false)) ||
                           forceChangeLayer)) {
        take(move);
        // The same direction is stored, and the next decision after this change uses it for the
        // second lane.
        directInputNext = move;
      }
      break;
    }
    case Position::Null:
      break;
  }
  // The override lasts for one decision. The early returns above leave it set, so it waits until a
  // decision is really made.
  forceChangeLayer = false;
}

// ---- obstacles ahead and beside ------------------------------------------------------------

bool ControllerEnemyRandom::FrontObstacleCondition(const glm::vec3& origin, const glm::vec3& myMin,
                                                   const glm::vec3& myMax, const Item* it, bool isCurrentLane) const {
  const engine::Bounds box = it->GetBoxBounds();
  const glm::vec3 &lo = box.min, &hi = box.max;
  // Centre and both sides are probed, so an obstacle that covers just part of the lane counts: for
  // the lane at 1.8 the probes are 1.0, 1.8 and 2.6.
  if (!(StrictlyInside(origin.x, lo.x, hi.x) || StrictlyInside(origin.x - kSideReach, lo.x, hi.x) ||
        StrictlyInside(origin.x + kSideReach, lo.x, hi.x)))
    return false;
  const float w0 = myMin.z, w1 = myMax.z;
  // In its own lane the car ignores a box it has already entered that ends inside the window. With
  // the window from 100 to 105, a box from 98 to 103 is no hit there, but it is one for another
  // lane.
  const bool inWindow = isCurrentLane ? ((lo.z < w1 && w1 < hi.z) || (w0 < lo.z && hi.z < w1)) : OverlapsZ(lo, hi, w0, w1);
  if (!inWindow || !IsBlocking(it)) return false;
  const auto* obstacle = dynamic_cast<const ObstacleType*>(it);
  if (obstacle && obstacle->IsRamp()) {
    // A ramp in the car's own lane is to be driven up, not dodged. In another lane it counts when
    // its start is less than visibleDist ahead, not over the full longer window.
    if (isCurrentLane) return false;
    if (!(lo.z - GetBoxMax().z < visibleDist)) return false;
  }
  // A car on a ramp is on its way up, so the container ahead is not in its way.
  if (isCurrentLane && it->hasObstacleFall && IsRamp()) return false;
  // Once over a container, the car can go on across others, so they do not block.
  if (overContainer && it->hasObstacleFall) return false;
  return true;
}

engine::GameObject* ControllerEnemyRandom::CheckFrontObstacle(const glm::vec3& origin, bool isCurrentLane) const {
  const float front = GetBoxMax().z;
  const glm::vec3 myMin(0, 0, front + (isCurrentLane ? minDist : 0.0f));
  const glm::vec3 myMax(0, 0, front + (isCurrentLane ? visibleDist : visibleDistDual));
  auto hit = [&](const Item* it, bool lane) {
    // Over containers, a lane with no container 5 units past the front counts as blocked, which
    // makes the car look for another lane before the row ends.
    return FrontObstacleCondition(origin, myMin, myMax, it, lane) || (overContainer && CheckFrontEmptyContainer(origin, 5));
  };
  for (const auto& ref : TrackObstacles()) {
    const auto* it = ref ? ref->GetComponent<ObstacleType>() : nullptr;
    if (it && hit(it, isCurrentLane)) return ref.get();
  }
  EnemyManager* pool = EnemyManager::instance;
  if (!pool) return nullptr;
  // The pooled cars matter for the car's own lane; for other lanes CheckSideObstacle and
  // CheckCharacter cover them. IsBlocking passes over the Obstacle items of running cars, this one
  // included.
  if (isCurrentLane)
    for (const ControllerEnemyRandom* car : pool->randomEnemies)
      if (const Item* it = car ? car->EnemyItem() : nullptr; it && hit(it, true)) return it->gameObject();
  if (const Item* it = pool->specialEnemy ? pool->specialEnemy->EnemyItem() : nullptr; it && hit(it, isCurrentLane))
    return it->gameObject();
  return nullptr;
}

bool ControllerEnemyRandom::SideObstacleCondition(const glm::vec3& origin, const glm::vec3& myMin,
                                                  const glm::vec3& myMax, const Item* it) const {
  const engine::Bounds box = it->GetBoxBounds();
  const glm::vec3 &lo = box.min, &hi = box.max;
  // Only the lane centre is probed, against the car's present length. Ramps get no exception here,
  // since a ramp cannot be entered from the side.
  return StrictlyInside(origin.x, lo.x, hi.x) && OverlapsZ(lo, hi, myMin.z, myMax.z) && IsBlocking(it) &&
         !(overContainer && it->hasObstacleFall);
}

bool ControllerEnemyRandom::CheckSideObstacle(const glm::vec3& origin) const {
  const glm::vec3 myMin = GetBoxMin(), myMax = GetBoxMax();
  auto hit = [&](const Item* it) {
    // The same container rule with distance 0: the lane beside must have a container level with
    // the car's front.
    return SideObstacleCondition(origin, myMin, myMax, it) || (overContainer && CheckFrontEmptyContainer(origin, 0));
  };
  for (const auto& ref : TrackObstacles()) {
    const Item* it = ref ? ref->GetComponent<Item>() : nullptr;
    if (it && hit(it)) return true;
  }
  EnemyManager* pool = EnemyManager::instance;
  if (!pool) return false;
  for (const ControllerEnemyRandom* car : pool->randomEnemies)
    if (const Item* it = car->EnemyItem(); it && hit(it)) return true;
  const Item* xl = pool->specialEnemy ? pool->specialEnemy->EnemyItem() : nullptr;
  return xl && hit(xl);
}

// ---- other cars ----------------------------------------------------------------------------

bool ControllerEnemyRandom::CheckCharacterCondition(const Controller* character, Position originStand, float dist,
                                                    const glm::vec3& myMax, const glm::vec3& myMin,
                                                    const glm::vec3& max, const glm::vec3& min) const {
  if (character->positionStand != originStand) return false;
  const float ahead = min.z - myMax.z, behind = myMin.z - max.z;
  // A car blocks if it overlaps this one in z or its gap in front or behind is under dist. With
  // dist 1 and this car from 100 to 104, one starting at 104.5 blocks and one at 105.5 does not.
  return (0 < ahead && ahead < dist) || (0 < behind && behind < dist) || OverlapsZ(min, max, myMin.z, myMax.z);
}

bool ControllerEnemyRandom::CheckCharacter(const glm::vec3&, Position originStand, float dist) const {
  GameController* gc = GameController::instace;
  if (!gc) return false;
  const glm::vec3 myMin = GetBoxMin(), myMax = GetBoxMax();
  auto test = [&](const Controller* c) {
    return CheckCharacterCondition(c, originStand, dist, myMax, myMin, c->GetBoxMax(), c->GetBoxMin());
  };
  if (gc->player && test(gc->player)) return true;
  const glm::vec3 here = transform()->position();
  for (const ControllerEnemyRandom* car : gc->enemyRandom) {
    // A car at exactly this car's position counts as this one.
    if (!car || car == this || !car->running || car->transform()->position() == here) continue;
    if (test(car)) return true;
  }
  const ControllerEnemyRandom* xl = gc->enemyRandomXL;
  return xl && xl != this && xl->running && test(xl);
}

bool ControllerEnemyRandom::CheckBackCharacter(const glm::vec3&, Position originStand, float dist) const {
  GameController* gc = GameController::instace;
  if (!gc) return false;
  // The gap runs from this car's rear to the other's position, not to its front bumper. With the
  // rear at 100, a car at 96 is 4 behind and counts for a dist of 5.
  const float back = transform()->position().z + GetBoxCenter().z - GetBoxHalfSize().z;
  auto behind = [&](const Controller* c) {
    if (c->positionStand != originStand) return false;
    const float gap = back - c->transform()->position().z;
    return 0 < gap && gap < dist;
  };
  if (gc->player && behind(gc->player)) return true;
  for (const ControllerEnemyRandom* car : gc->enemyRandom)
    if (car && car != this && car->running && behind(car)) return true;
  const ControllerEnemyRandom* xl = gc->enemyRandomXL;
  return xl && xl != this && xl->running && behind(xl);
}

// True when the car should change lanes for the one behind it. It also resets the blocked state
// when nobody is close any more.
bool ControllerEnemyRandom::FixPlayerBlocked() {
  // The reach is 3 wider than where UpdateAction sets the flag: set below 5 units, cleared at 8,
  // so it does not flicker in between.
  if (CheckBackCharacter(transform()->position(), positionStand, distCheckBackCharacter + 3)) {
    GameAttribute* a = GameAttribute::Instance();
    GameController* gc = GameController::instace;
    const float base = a ? a->GetSpeedWithoutEffects() : 0.0f;
    // Speeding up comes first. With a base of 12 and a step of 0.1, the car gives way only above
    // 11.9, and not on a ramp.
    return reachingPlayerBlocked && speedMove > base - (gc ? gc->speedAdd : 0.1f) && !IsRamp();
  }
  reachingPlayerBlocked = false;
  return false;
}

// ---- containers and ramps ------------------------------------------------------------------

bool ControllerEnemyRandom::OverContainer() const {
  const float x = GetCurrentLaneX();
  const glm::vec3 myMin = GetBoxMin(), myMax = GetBoxMax();
  for (const auto& ref : TrackObstacles()) {
    const Item* it = ref ? ref->GetComponent<Item>() : nullptr;
    // A container is an Obstacle item with hasObstacleFall; one anywhere along the car's length in
    // its lane is enough.
    if (!it || it->itemType != Kind::Obstacle || !it->hasObstacleFall) continue;
    const engine::Bounds box = it->GetBoxBounds();
  const glm::vec3 &lo = box.min, &hi = box.max;
    if (StrictlyInside(x, lo.x, hi.x) && OverlapsZ(lo, hi, myMin.z, myMax.z)) return true;
  }
  return false;
}

bool ControllerEnemyRandom::CheckFrontEmptyContainer(const glm::vec3& origin, float distAtFront) const {
  // A single point is tested, not a stretch: with the front at 100 and distAtFront 5, a container
  // from 90 to 110 covers 105 and the result is false.
  const float z = GetBoxMax().z + distAtFront;
  for (const auto& ref : TrackObstacles()) {
    const Item* it = ref ? ref->GetComponent<Item>() : nullptr;
    if (!it || !it->hasObstacleFall) continue;
    const engine::Bounds box = it->GetBoxBounds();
  const glm::vec3 &lo = box.min, &hi = box.max;
    if (StrictlyInside(origin.x, lo.x, hi.x) && StrictlyInside(z, lo.z, hi.z)) return false;
  }
  return true;
}

engine::GameObject* ControllerEnemyRandom::CheckFrontRamp(const glm::vec3& origin) const {
  const float front = GetBoxMax().z;
  for (const auto& ref : TrackObstacles()) {
    const auto* it = ref ? ref->GetComponent<ObstacleType>() : nullptr;
    if (!it || !it->IsRamp()) continue;
    const engine::Bounds box = it->GetBoxBounds();
  const glm::vec3 &lo = box.min, &hi = box.max;
    // The reach is twice the own-lane look-ahead, 10 units by default, so UpdateSpeed can speed up
    // well before the ramp.
    if (StrictlyInside(origin.x, lo.x, hi.x) && OverlapsZ(lo, hi, front, front + 2 * visibleDist)) return ref.get();
  }
  return nullptr;
}

}  // namespace game
