/*
 * Keeps a ball at rest, outside the physics world, until the player comes near, then throws it
 * once. The throwed flag stops Update from throwing again until reset, which OnEnable calls, puts
 * the ball back at its marker.
 */
#include "game/track/soccer_ball.h"

#include "game/track/scenery_random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/track/player_distance.h"

namespace game {

namespace {
constexpr float kHitImpulse = 20;
}  // namespace

void SoccerBall::Start() {
  throwed = false;
  ballRigidbody = GetComponent<engine::Rigidbody>();
  if (startPosition) transform()->SetPosition(startPosition->position());
  SetInWorld(false);
}

void SoccerBall::OnEnable() { reset(); }

// A resting ball leaves the physics world (body and collider off) until it is kicked: the
// street carries many of them and nothing touches one on the sidewalk.
void SoccerBall::SetInWorld(bool inWorld) {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(inWorld);
  if (ballRigidbody) ballRigidbody->SetEnabled(inWorld);
}

void SoccerBall::reset() {
  if (ballRigidbody && ballRigidbody->enabled()) {
    ballRigidbody->SetIsKinematic(false);  // a kinematic body ignores velocity changes
    ballRigidbody->SetVelocity(glm::vec3(0.0f));
    ballRigidbody->SetAngularVelocity(glm::vec3(0.0f));
  }
  if (ballRigidbody) {
    ballRigidbody->SetUseGravity(false);
    ballRigidbody->SetIsKinematic(true);
  }
  SetInWorld(false);
  // The marker is a sibling, so local positions match under the same parent.
  if (startPosition) transform()->SetLocalPosition(startPosition->localPosition());
  throwed = false;
}

void SoccerBall::Update() {
  if (throwed || !PlayerApproaching(transform(), distanceToPlayerForThrowing)) return;
  throwBall();
}

void SoccerBall::throwBall() {
  // Set before the body check, so a ball without a body is not tried again each frame.
  throwed = true;
  if (!ballRigidbody) return;
  // The body and collider must be back in the world, and the body no longer kinematic, before the
  // impulse can move it.
  SetInWorld(true);
  ballRigidbody->SetIsKinematic(false);
  ballRigidbody->SetUseGravity(true);
  // Turns the push towards x = 0: at x = 6 a force.x of 4 becomes -4.
  const float x = transform()->position().x > 0 ? -force.x : force.x;
  ballRigidbody->AddForce({x, force.y, force.z}, engine::ForceMode::Impulse);
}

void SoccerBall::OnCollisionEnter(engine::Collider* other) {
  if (!ballRigidbody || !other || other->gameObject()->tag() != "Player") return;
  // An even draw sends the ball left or right.
  const float x = SceneryRandom::Range(0, 2) == 0 ? -kHitImpulse : kHitImpulse;
  ballRigidbody->AddForce({x, kHitImpulse, kHitImpulse}, engine::ForceMode::Impulse);
}

}  // namespace game
