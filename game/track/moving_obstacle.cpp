/*
 * Drives cars along the road and lets loose objects be knocked aside. Enabling a placement starts
 * a routine that waits for play to begin, draws a speed and raises the two flags the per-frame
 * update needs to move the car. A blocking contact, the end of play or disabling drops the driving
 * flag again, through one shared reset. A loose object reduces a hit to a sideways push and leaves
 * the copy and its flight to ObstacleType::ThrowClon.
 */
#include "game/track/moving_obstacle.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/sound_manager.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::Time;
using Kind = Item::TypeItem;

namespace {

constexpr float kThrowEverySeconds = 1;  // a loose object is knocked at most once a second

bool Playing() {
  GameAttribute* a = GameAttribute::Instance();
  return a && a->isPlaying;
}

Controller* PlayerCar() { return GameController::instace ? GameController::instace->player : nullptr; }

Item* ItemOf(engine::GameObject* o) { return o && o->CompareTag("Item") ? o->GetComponent<Item>() : nullptr; }

// A car (the player's, or a random police car) whose body tumbles under physics.
bool IsWreck(engine::Collider* c) {
  engine::GameObject* o = c->gameObject();
  const bool car = o->CompareTag("Player") || (o->CompareTag("Enemy") && o->GetComponent<ControllerEnemyRandom>());
  engine::Rigidbody* body = c->attachedRigidbody();
  // A car without a body, or with a kinematic one, counts as still driving, so touching it stops
  // nobody.
  return car && body && !body->isKinematic();
}

}  // namespace

bool IsBlockingKind(Item::TypeItem kind) {
  switch (kind) {
    case Kind::Obstacle: case Kind::Moving_Obstacle: case Kind::Obstacle_Barricade:
    case Kind::Cross_Moving_Obstacle: case Kind::Vertical_Obstacle: case Kind::TunnelWall:
      return true;
    default:
      return false;
  }
}

// ---- MovingObstacle ------------------------------------------------------------------------

float MovingObstacle::DrawSpeed(float top, float previous) {
  // Both draws keep the lower bound first as long as the top is at least 1.5 in size: a top of -6
  // draws between -6 and -1.5.
  if (top > 0) return engine::Random::Range(kMinSpeed, top);
  if (top < 0) return engine::Random::Range(top, -kMinSpeed);
  return previous;
}

void MovingObstacle::Enable() {
  ObstacleType::Enable();
  if (PatternSystem::instance) PatternSystem::instance->AddActiveObstacle(gameObject());
  StartRoutine("UseMovingItem", UseMovingItem());
}

void MovingObstacle::Disable() {
  Item::Disable();
  if (movingItem) ResetMovingItem();
  if (PatternSystem::instance) PatternSystem::instance->RemoveActiveObstacle(gameObject());
}

engine::Routine MovingObstacle::UseMovingItem() {
  while (!Playing()) co_await engine::FrameWait();
  // The last draw goes in as the fallback, so a top speed of 0 leaves randSpeed as it was.
  randSpeed = DrawSpeed(speedMove, randSpeed);
  StartAnimation();
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(true);
  itemActive = true;
  movingItem = true;
}

void MovingObstacle::Update() {
  // Runs ahead of the driving step and outside its early returns, so a thrown copy goes on flying
  // after the car has stopped.
  ThrowingClon();
  MovingItem();
  UpdateLights();
}

void MovingObstacle::MovingItem() {
  if (!movingItem) return;
  // The end of play drops the flag, while a pause below leaves it up so that driving can resume.
  // Playing() also proves that the instance read next exists.
  if (!itemActive || !Playing()) {
    ResetMovingItem();
    return;
  }
  if (GameAttribute::Instance()->pause) {
    StopAnimation();
    return;
  }
  // Repeated while driving, because StartAnimation ignores a car more than 30 units from the
  // player along z and has to be tried again as the gap closes.
  StartAnimation();
  transform()->Translate(transform()->forward() * (randSpeed * Time::deltaTime), engine::Space::World);
}

void MovingObstacle::ResetMovingItem() {
  movingItem = false;
  StopAnimation();
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(false);
}

void MovingObstacle::OnTriggerEnter(engine::Collider* other) {
  if (!itemActive || !movingItem || !other) return;
  engine::GameObject* o = other->gameObject();
  if (Item* it = ItemOf(o)) {
    if (IsBlockingKind(it->itemType)) {
      ResetMovingItem();
    } else if (it->itemType == Kind::Throw && Time::time - throwTime > kThrowEverySeconds) {
      if (auto* loose = dynamic_cast<Throw*>(it)) {
        // Points from this car to the object. If the two positions coincide the direction is zero,
        // and MoveItem then picks a side.
        const glm::vec3 d = it->transform()->position() - transform()->position();
        const float len = glm::length(d);
        loose->ThrowItem(len > 1e-5f ? d / len : glm::vec3(0.0f), nullptr);
      }
    }
    return;
  }
  // An untagged part, such as a child with its own collider, is judged by the kind of its tagged
  // parent.
  engine::Transform* parent = o->transform()->parent();
  if (!o->CompareTag("Item") && parent && parent->gameObject()->CompareTag("Item")) {
    if (Item* p = parent->gameObject()->GetComponent<Item>(); p && IsBlockingKind(p->itemType)) ResetMovingItem();
    return;
  }
  if (IsWreck(other)) ResetMovingItem();
}

void MovingObstacle::ItemGet(Controller* controller) {
  ObstacleType::ItemGet(controller);
  if (!controller) return;
  bool stops = engine::IsExactly<Controller>(controller) || dynamic_cast<ControllerEnemyFollow*>(controller);
  // Replaces the answer above for a random police car: it stops this one only while it is
  // vulnerable itself.
  if (auto* random = dynamic_cast<ControllerEnemyRandom*>(controller)) stops = enemyRVulnerable(random, PlayerCar());
  if (stops && movingItem) ResetMovingItem();
}

// ---- Throw ---------------------------------------------------------------------------------

void Throw::ItemGet(Controller* controller) {
  // ThrowClon stamps throwTime, so further contacts within the same second are ignored.
  if (!controller || Time::time - throwTime <= kThrowEverySeconds) return;
  ThrowItem(GetHitDir(controller), controller);
}

void Throw::ThrowItem(glm::vec3 hitDirection, Controller* controller) {
  MoveItem(hitDirection, controller);
  Controller* player = PlayerCar();
  if (controller && controller == player) {
    SoundManager::Play("HitThrowObj");
  } else if (player && glm::distance(transform()->position(), player->transform()->position()) <
                           SoundManager::maxAudibleEnemyDistance) {
    SoundManager::Play("HitThrowObj");
  }
}

void Throw::MoveItem(glm::vec3 hitDir, Controller* controller) {
  // Only the sideways part of the hit is used below; height and depth are fixed. A dead-centre hit
  // has no side, so Range(0, 2) yields 0 or 1 to choose one.
  if (hitDir.x == 0) hitDir.x = engine::Random::Range(0, 2) == 0 ? 0.1f : -0.1f;
  auto* random = dynamic_cast<ControllerEnemyRandom*>(controller);
  // A police car still closing in on the player sends the object tumbling under gravity, as
  // the other cars' bumps do; everyone else flicks it aside.
  if (controller && (!random || !random->reachingPlayer))
    ThrowClon(this, glm::normalize(glm::vec3(hitDir.x, 0.85f, 1)), 10, -10, 5, false);
  else
    ThrowClon(this, glm::normalize(glm::vec3(hitDir.x, 2, 1)), 8, -10, 30, true);
}

}  // namespace game
