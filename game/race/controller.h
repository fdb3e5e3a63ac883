// One car on the three-lane street: the player's getaway car and, by derivation, both
// police kinds. Lanes, input, forward motion, ramps, falls, crash tumble, boosters,
// shields, lights, the crash and revive routines.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class Animation;
class AudioSource;
class MeshRenderer;
class Collider;
}  // namespace engine

namespace game {

class Item;
class Ramp;
class ObstacleFall;
class AnimatorController;
class CharacterParticlesController;
class EnemyParticlesController;
class ControllerEnemyRandom;
class WheelRotation;

// The base holds the whole driving model, and the virtual operations are where a derived car can
// differ. Update calls UpdateAction only while updateAction is set. Much of the state is public
// and shared between per-frame steps, so a flag set from outside takes effect at the step that
// reads it.
class Controller : public engine::Component {
 public:
  // The numbers matter: SetPositionStand casts a plain int to this type. Null is no lane; in
  // centerOnLane it means that x is not to be put on a lane centre.
  enum class Position { Middle = 0, Left = 1, Right = 2, Null = 3 };
  enum class DirectionInput { Null = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

  // ---- motion and input
  bool updateAction = false;
  engine::Ref<engine::GameObject> magnet;
  float speedMove = 5;
  float gravity = 20;  // units/s^2 while airborne outside a parabolic flight
  float jumpValue = 8;
  // All bits set, so the ground rays hit every layer unless set-up narrows the mask.
  int groundMask = ~0;
  int itemMask = 0, itemPlayerMask = 0;
  bool isRoll = false, isDoubleJump = false;
  bool isMultiply = false, isCoinMultiply = false, isBillMultiply = false;
  bool isShield = false;
  bool isFullMultiply = false;
  // A request, not a lasting state: CheckSideCollision handles it in the next MoveForward and
  // clears it.
  bool sideHit = false;
  glm::vec3 hitDir{0.0f};
  float sprintTime = 0, magnetTime = 0, scoreMultiplyTime = 0, coinMultiplyTime = 0, billMultiplyTime = 0,
        jumpTime = 0, shieldTime = 0, boosterTime = 0;
  // Armed by a new touch or key press and cleared by the direction taken from it, so one gesture
  // moves the car one lane.
  bool activeInput = false;
  bool jumpSecond = false;
  glm::vec3 moveDir{0.0f};
  // currentPos is the finger's place in the last frame, for swipes; tapPos and tapPosAnt are the
  // latest tap and the one before, for double taps.
  glm::vec2 currentPos{0.0f}, tapPos{0.0f}, tapPosAnt{0.0f}, tapPosReset{-10000.0f, -10000.0f};
  float tapTime = 0;
  float doubleTapDuration = 0.3f;  // seconds
  float doubleTapMagnitude = 50;   // pixels
  bool keyInput = false, touchInput = true;
  int fingerID = 0;
  // The lane aimed at. It changes the moment a turn starts, while the car's x may still be near
  // the old lane.
  Position positionStand = Position::Middle;
  DirectionInput directInput = DirectionInput::Null;
  float speedRotLane = 12;
  // Sideways velocity in units per second, written by TravelLane and zeroed by ReachLane;
  // MoveForward adds it to the forward motion.
  glm::vec3 direction{0.0f};
  // Lane whose centre x must take in the next MoveForward, which then sets it back to Null.
  Position centerOnLane = Position::Null;
  glm::vec3 currectPosCharacter{0.0f};

  // ---- ramps and falls
  engine::Ref<Ramp> ramp;
  bool rampIn = false, rampOut = false, rampPlatformIn = false, rampPlatformOut = false;
  glm::quat currRot{1, 0, 0, 0}, newRot{1, 0, 0, 0};
  float t = 0, tParab = 0;
  // Velocity of a parabolic flight. Exactly zero means no flight and lets gravity act, so it has
  // to be cleared when a flight ends.
  glm::vec3 parabDir{0.0f};
  bool jumpedOffRamp = false, passedPlatform = false, jumpedPlatform = false, rampCancel = false,
       obstacleFall = false;

  // ---- parts found at creation
  engine::BoxCollider* box = nullptr;
  engine::Ref<engine::GameObject> model, shadow;
  float shadowAlpha = 0;
  // The first two tell which half of a lane change the car is in. The third is true only from the
  // start of a change until the next CheckLane.
  bool changeLane1Half = false, changeLane2Half = false, changeLaneDetected = false;
  engine::Animation* anim = nullptr;
  std::vector<WheelRotation*> wheels;
  float animationSpeed = 1;
  // Stands in groundHeight for no ground found.
  float nullFloat = -1000000;
  float forceMag = 1, forceMagDefault = 0.5f, forceMagAir = 3;
  glm::vec3 torqueMag{5, 0, 2}, torqueMagDefault{2.5f, 0, 1};
  glm::vec3 torqueMagSkid{4, 2, 1};
  glm::vec3 iniShadowPos{0.0f};
  glm::quat iniShadowRot{1, 0, 0, 0};
  // Name and time of the last car contact. Repeats are judged by lastEnemyHitObject_ and the time,
  // not by this name.
  std::string enemyHit;
  float enemyHitTime = 0;
  // The last object tagged Item that was touched; CheckSideCollision looks at it to tell a tunnel
  // wall from other obstacles.
  engine::Ref<engine::GameObject> obstacleHit;
  CharacterParticlesController* particles = nullptr;
  EnemyParticlesController* enemyParticles = nullptr;
  bool isGrounded = false;
  float groundHeight = 0;
  engine::Ref<engine::GameObject> ground;
  // Set again on each contact with the tunnel's inside and cleared by the trigger at its end, so
  // it holds between the two.
  bool isTunnel = false;
  int tunnelType = -1;  // Item::TypeItem of the tunnel entered; -1 for none
  engine::Ref<engine::GameObject> policeLights;
  bool policeLightsHasAnimations = false;
  std::vector<engine::Ref<engine::GameObject>> headLights;
  float headLightsOn = 1, headLightsOff = 0;
  engine::Ref<engine::GameObject> pilot;
  std::vector<engine::Ref<engine::GameObject>> money;
  bool isHeadLightsOn = true;
  float headLightsTime = 0, updateLightT = 0;
  std::vector<engine::MeshRenderer*> renderers;
  AnimatorController* animatorController = nullptr;
  engine::RoutineHandle sprintDuration;
  // True while the car is being sent back to its former lane; touch and key directions are ignored
  // meanwhile.
  bool checkSideCollision = false;
  float countDeleyInput = 0;

  engine::Event<> OnPlayerDead;
  engine::Event<> OnEnterTunnel;
  static engine::Event<> OnCoinMultiplierFinish;

  // ---- component hooks
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // ---- virtual operations, in slot order
  virtual void GetItem(Item* it);
  virtual void EnableUpdateAction();
  virtual void UpdateAction();
  virtual void UpdateSpeed();
  virtual void EnemyHit(engine::GameObject* other);
  virtual void UpdateHeadLights();

  // Stops input, lanes and motion, but Update goes on probing the ground while the race runs.
  void DisableUpdateAction() { updateAction = false; }

  // ---- input and lanes
  void PerformImpulse();
  void SendInput();
  void RemoveInput();
  // Stops the reading of touches and keys only. The car drives on, finishes a lane change already
  // begun and is still steered out of a lane closed by a tunnel.
  void BlockInput() { keyInput = touchInput = false; }
  // Turns on keys as well as touch, although keyInput is off by default.
  void EnableInput() { keyInput = touchInput = true; }
  void ResetTap();
  // changeLaneDetected covers the frame in which a change begins, when neither half has been set
  // yet.
  bool IsChangingLane() const { return changeLane1Half || changeLane2Half || changeLaneDetected; }
  bool IsCenteredOnLane() const { return centerOnLane == Position::Null; }
  Position GetPositionStand() const { return positionStand; }
  // The value is not checked; pass 0 for middle, 1 for left or 2 for right. The car does not jump
  // there but travels over in the following frames.
  void SetPositionStand(int pos) { positionStand = static_cast<Position>(pos); }
  float GetCurrentLaneX() const;
  bool IsGrounded() const { return isGrounded; }
  // Null whenever the last probe found nothing below the car.
  engine::GameObject* GetGround() const { return ground.get(); }
  float GetGroundHeight() const { return groundHeight; }
  bool IsOnFloor() const;
  // True only between the contact and the next MoveForward; the bounce that follows is tracked by
  // checkSideCollision.
  bool IsSideCollision() const { return sideHit; }
  bool IsTunnel() const { return isTunnel; }
  bool Touching() const;
  bool IsInTutorialNitroStep() const;

  // ---- ramps, falls, crash physics
  void TriggerRampIn(Ramp* r);
  void TriggerRampOut(Ramp* r);
  void RampIn();
  void RampOut();
  void RampCancel() { rampCancel = true; }
  void RampReset();
  // Covers both the way up and the way off. Meanwhile the lane yaw is left alone, motion follows
  // the car's own axes and ObstacleFall is not started by a trigger exit.
  bool IsRamp() const { return rampIn || rampOut; }
  void ObstacleFall(game::ObstacleFall* obs);
  void ObstacleFallReset();
  void ParabJump(float speedJump);
  void ParabolicMove(float factor);
  void EnablePhysics();
  void DisablePhysics();
  bool PhysicsEnabled() const;
  Item* ObstacleInsideBounds() const;
  bool InsideBounds(float x, float y, float z) const;
  glm::vec3 GetBoxMax() const;
  glm::vec3 GetBoxMin() const;
  glm::vec3 GetBoxCenter() const;
  glm::vec3 GetBoxSize() const;
  glm::vec3 GetBoxHalfSize() const { return GetBoxSize() * 0.5f; }
  engine::BoxCollider* GetBoxCollider();
  void SetForceMag(float f) { forceMag = f; }
  float GetForceMagAir() const { return forceMagAir; }
  void SetTorqueMag(float x, float y, float z) { torqueMag = {x, y, z}; }
  glm::vec3 GetTorqueMagSkid() const { return torqueMagSkid; }

  // ---- boosters
  void Sprint(float speed, float time);
  void Magnet(float time);
  void Multiply(float time);
  void CoinMultiply(float time);
  void BillMultiply(float time);
  void StartTemporaryShield(float time);
  void StartShield();
  void CancelShield();
  void DecreaseShieldHits();
  void FullMultiply();
  void EndFullMultiply();
  void ResetCoinMultiply();
  void ResetBillMultiply();
  void ResetShields();
  void ResetImpulses();
  bool IsSprintActive() const { return sprintTime > 0; }
  bool IsMagnetActive() const { return magnetTime > 0; }
  bool IsMultiplyActive() const { return isMultiply; }
  bool IsCoinMultiplyActive() const { return isCoinMultiply; }
  bool IsBillMultiplyActive() const { return isBillMultiply; }
  bool IsShieldActive() const { return isShield; }
  bool IsFullMultiplyActive() const { return isFullMultiply; }
  // A shield with no time left on shieldTime counts as active but not as temporary.
  bool IsTemporaryShieldActive() const { return isShield && shieldTime > 0; }
  int NumItemsWithTimeBarActive() const;

  // ---- set-up, lights, crash and revive
  void InitPlayer();
  void StartRace();
  void Reset();
  void AddEnemyScoreAndCoins(float scoreAdd, int coinsAdd, ControllerEnemyRandom* enemy);
  void TurnHeadLightsOn();
  void TurnHeadLightsOff();
  void TurnPoliceLightsOn();
  void TurnPoliceLightsOff();
  void EnablePilot();
  void DisablePilot();
  void Animation(float speed);
  void UpdateAnimationSpeed(float speed);
  float GetAnimationSpeed() const { return animationSpeed; }
  AnimatorController* GetAnimatorController() const { return animatorController; }

  engine::Routine WaitStart();
  engine::Routine Dead();
  engine::Routine MoveBack();
  engine::Routine Flashing();

  // True for the getaway car itself (not a police kind).
  bool IsPlayerCar() const;

 protected:
  void GroundProbe();
  void KeyInput();
  void TouchInput();
  // Has to run before MoveForward, which applies the direction and centerOnLane set here.
  void CheckLane();
  void StartLaneChange(Position target, bool moveRight);
  void TravelLane(bool towardsRight, bool firstHalf);
  void ReachLane(Position lane);
  void UpdateLaneYaw();
  void CheckSideCollision();
  void MoveForward();
  void UpdateRamp();
  void UpdateRampIn();
  void UpdateRampOut();
  void UpdateObstacleFall();
  void Landing(bool bus);
  bool PassedGroundRamp() const;
  // Signed distance (units, along the car's up) from the car's bottom down to the ramp's slope
  // below it; false when the slope is not under the car.
  bool SlopeGap(float* outGap) const;
  bool WaitForJumpOffPlatform();
  void LandedOnPlatform();
  void PutOnGround();
  void ShowShadow(bool visible);
  void UpdateDeadShadow();
  bool TutorialObstacleNear() const;
  void RunAnimation();
  void LandingEffects();
  // Police sounds carry only so far; the player's own always play.
  bool IsAudibleToPlayer() const;

  engine::Routine CancelSprint();
  engine::Routine CancelMagnet();
  engine::Routine CancleMultiply();
  engine::Routine CancelCoinMultiply();
  engine::Routine CancelBillMultiply();
  engine::Routine UpdateTemporaryShieldTime();

  engine::Rigidbody* body() const;
  // The contact code only compares this address and does not follow it, so it may outlast the
  // object.
  const engine::GameObject* lastEnemyHitObject_ = nullptr;  // identity of the last car contacted
};

}  // namespace game
