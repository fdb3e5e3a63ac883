// The obstacle family of road items and the collision rules of the road: front and side hits,
// shields, the nitro smash, deaths and their analytics, ramps climbed instead of hit, police
// cars knocked out by obstacles, and the thrown copy that replaces a smashed obstacle.
// Kinds: Obstacle (standing, may carry a ramp), Enemy (a random police car met as an
// obstacle), Barricade, TunnelWall, Bomb; the moving kinds derive from here too.
#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "game/track/item.h"

namespace engine {
class Animation;
class Collider;
}  // namespace engine

namespace game {

class Ramp;
class WheelRotation;
class ControllerEnemyFollow;
class ControllerEnemyRandom;

class ObstacleType : public Item {
 public:
  // What to do to the player when no shield saves it.
  using PlayerDamagedCallback = void (ObstacleType::*)();

  // ---- template data
  int decreaseLife = 0;       // life or side-hit health taken by a hit
  float speedMove = 0;        // moving kinds: top speed (units/s), its sign the wheels' direction
  float speedMoveAnim = 1;    // driving animation speed and wheel factor
  bool hitObstacleHide = true;  // a smashed or shield-blocked obstacle flies off as a copy
  std::vector<engine::Ref<engine::GameObject>> lights;  // lamps lit at night
  std::string analyticsName;  // empty: the kind's name (set at the first frame)
  float distEnemyCrash = 40;  // units: police cars farther ahead than this drive through

  // ---- state
  float throwTime = 0;  // engine seconds of the last throw
  std::vector<WheelRotation*> wheels;
  engine::Animation* anim = nullptr;
  bool isRamp = false;
  Ramp* ramp = nullptr;  // the first ramp piece among the direct children (see Obstacle)
  float updateLightT = 0;
  engine::Ref<engine::GameObject> clon;  // the last thrown copy
  glm::vec3 throwDir{0.0f};
  float throwMag = 0;     // units per frame of a copy thrown without physics
  float throwTorque = 0;  // degrees per frame
  float tParab = 0;       // seconds into that copy's arc

  static constexpr float kThrowCopySeconds = 2;
  static constexpr float kThrowCopyMagnitude = 50;

  // ---- component hooks
  void Start() override { ObstacleSetUp(); }
  void Update() override;

  // ---- Item
  void ItemGet(Controller* controller) override;
  void Enable() override;

  // ---- virtual operations after Item's
  // The player's hit: true when the player was hit without a shield (not "was damaged").
  virtual bool HitObstaclePlayer(Controller* player);
  virtual bool SetIsRamp() { return false; }
  virtual void EnableRampGround() {}
  virtual void DisableRampGround() {}
  bool IsRamp() const { return isRamp; }

  // ---- police contacts
  void HitObstacleEnemyF(ControllerEnemyFollow* enemy);
  void HitObstacleEnemyR(ControllerEnemyRandom* enemy);

  // ---- hit geometry
  glm::vec3 GetBackObs(const Controller* controller) const;
  glm::vec3 GetHitDir(const Controller* controller) const;
  bool AboveHit(const Controller* player) const;
  bool FrontHit(const Controller* player, float dot) const;
  bool enemyIsNotFlyingOverPlayer(const Controller* player) const;
  bool enemyRVulnerable(const ControllerEnemyRandom* enemy, const Controller* player) const;

  // ---- damage and analytics
  void checkIfPlayerCollisionIsSavedByShield(Controller* player, PlayerDamagedCallback playerDamagedCallback);
  void playerDeathByFrontHit();
  void playerDamagedBySideHit();
  void SetDeathParameters(const std::string& logDeadHit);
  void logDead(const std::string& hitType);
  std::string getDeadEventLabel() const;
  void SetAnalyticsName();

  // ---- thrown copy
  // Copies `it` (its last "ThrowModel" child, or the whole object with physics) onto the
  // "Throw" layer, sends it flying and hides `it`. timeDestroy -1 keeps the copy.
  void ThrowClon(Item* it, glm::vec3 dir, float magnitude, float torque, float timeDestroy, bool clonPhysics);
  void ThrowingClon();

  // ---- driving animation (moving kinds)
  void StartAnimation();
  void StopAnimation();
  float GetAnimationSpeed() const;

  // ---- lamps
  void UpdateLights();
  void LightsOn();
  void LightsOff();

 protected:
  // The first-frame set-up: Item's, animation and wheels, ramp test, analytics name, kind.
  void ObstacleSetUp();
  // Nitro steps shared by the base hit and the police car: the copy or a bounce, the shake.
  void NitroSmash(Controller* player);
  // A wreck thrown off a high obstacle flies higher.
  void WreckHeight(Controller* player);
  // The car's x lies strictly inside this ramp obstacle's x span.
  bool RampUnder(const Controller* car) const;
  void ClimbRamp(Controller* car);
  void ThrowTowardsCamera();
  void CrashEffect(Controller* player, bool front, bool againstCar, bool nitro);
  void HitSound(bool dead) const;
  static bool RaceIsOver();
};

// A standing obstacle: joins the generator's active-obstacle list while placed. It counts as
// a ramp when a direct child lies on the "Ramp" layer; a ramp is climbed, not hit, by a car
// whose x lies strictly inside its x span.
class Obstacle : public ObstacleType {
 public:
  void SetItemType() override { itemType = TypeItem::Obstacle; }
  bool SetIsRamp() override;
  void Enable() override;
  void Disable() override;
  bool HitObstaclePlayer(Controller* player) override;
  void EnableRampGround() override { SetRampGround(true); }
  void DisableRampGround() override { SetRampGround(false); }

  // Tutorial grow-in: full size in about ten frames (a tenth per frame, not time-scaled).
  engine::Routine EnableScaling();

 private:
  void SetRampGround(bool enabled);
  glm::vec3 restScale_{0.0f};  // recorded once, so a grow-in cut short cannot shrink it for good
  bool restScaleKnown_ = false;
};

// A random police car met on the road: the player stomps it from above, smashes it on nitro,
// bounces off it while it drives; a standing car the player did not knock out kills head-on.
class Enemy : public Obstacle {
 public:
  bool HitObstaclePlayer(Controller* player) override;
};

class Barricade : public ObstacleType {
 public:
  void SetItemType() override { itemType = TypeItem::Obstacle_Barricade; }
  void Update() override;
  void Enable() override;
  void Disable() override;
};

// The wall closing one lane of a two-lane tunnel: kills head-on before the tunnel, bounces
// the car back inside it. No life or ageless test.
class TunnelWall : public ObstacleType {
 public:
  void SetItemType() override { itemType = TypeItem::TunnelWall; }
  void Enable() override;
  void Disable() override;
  bool HitObstaclePlayer(Controller* player) override;
};

// An explosive barrel thrown by the bomber boss. Keeps its template's kind.
class Bomb : public ObstacleType {
 public:
  engine::Ref<engine::GameObject> model, explossionParticles, groundExplossion, shadow, hitGroundParticle;
  float expansiveForce = 300;

  void ItemGet(Controller*) override {}
  void Enable() override { gameObject()->SetActive(true); }
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void enableExplossionEffects(bool enabled);
  void expansiveForceOn(engine::Collider* avatar);
  void explode(engine::Collider* avatar);
  void OnBarrelHitGround();
};

}  // namespace game
