/*
 * Decides what a car's contact with a road item costs, and shows it through crash effects, sounds
 * and thrown copies. ItemGet sorts the car by class and passes it to the player's rules or to one
 * of two sets of police rules, which use the box bounds to tell front, side and ramp contacts
 * apart. Life, side-hit reserve and speed sit in the shared GameAttribute, so steps that depend on
 * the outcome run after the damage. ThrowClon hides the item and stores its copy in clon, which
 * ThrowingClon moves on later frames. ObstacleSetUp finds the animation, wheels and ramp used by
 * the rest.
 */
#include "game/track/obstacle_type.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/layers.h"
#include "game/core/sound_manager.h"
#include "game/race/boss_manager.h"
#include "game/track/character_particles_controller.h"
#include "game/race/enemy_particles_controller.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/track/setting_material.h"
#include "game/race/animator_controller.h"
#include "game/race/camera_follow.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"
#include "game/track/ramp.h"
#include "game/track/wheel_rotation.h"

namespace game {

using engine::GameObject;
using engine::Time;
using Kind = Item::TypeItem;

namespace {

// Driving clips of the moving kinds' animations: the backward one wins when a model has it.
const char* const kItemBwClip = "ItemBackward";
const char* const kItemFwClip = "ItemForward";

GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }

glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float len = glm::length(v);
  // A length near zero gives the zero vector instead of a division by almost nothing; its dot
  // product with any direction is 0, which FrontHit does not take as head-on by angle.
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

// Both edges are excluded: a value equal to lo or hi is outside.
bool StrictlyInside(float v, float lo, float hi) { return v > lo && v < hi; }

// The last object of the hierarchy (depth first, in order) tagged "ThrowModel".
GameObject* LastThrowModel(GameObject* root) {
  GameObject* found = root->CompareTag("ThrowModel") ? root : nullptr;
  // A later match replaces an earlier one, so with the root and two of its children tagged the
  // second child is returned.
  for (engine::Transform* child : root->transform()->children())
    if (GameObject* f = LastThrowModel(child->gameObject())) found = f;
  return found;
}

// A drawing-only copy of a hierarchy: same local poses, meshes and materials, no logic and no
// colliders, so nothing can hit it.
GameObject* VisualCopy(const GameObject* source, engine::Transform* parent) {
  GameObject* copy = GameObject::Create(source->name(), parent);
  copy->transform()->SetLocalPosition(source->transform()->localPosition());
  copy->transform()->SetLocalRotation(source->transform()->localRotation());
  copy->transform()->SetLocalScale(source->transform()->localScale());
  copy->SetActive(source->activeSelf());
  if (auto* r = source->GetComponent<engine::MeshRenderer>()) {
    auto* cr = copy->AddComponent<engine::MeshRenderer>(r->mesh(), r->sharedMaterial());
    // The renderer is created with one material; the full list follows so that meshes with several
    // materials look the same.
    cr->SetSharedMaterials(r->sharedMaterials());
    cr->SetEnabled(r->enabled());
  }
  for (engine::Transform* child : source->transform()->children()) VisualCopy(child->gameObject(), copy->transform());
  return copy;
}

void Retag(GameObject* o) {
  // Contact code recognises items by these tags. Other tags stay as they are.
  if (o->CompareTag("Item") || o->CompareTag("Ramp")) o->SetTag("Untagged");
  for (engine::Transform* child : o->transform()->children()) Retag(child->gameObject());
}

}  // namespace

// ---- set-up, per frame, placement ----------------------------------------------------------

void ObstacleType::ObstacleSetUp() {
  ItemSetUp();
  anim = GetComponentInChildren<engine::Animation>(true);
  wheels = GetComponentsInChildren<WheelRotation>(true);
  SetIsRamp();
  SetAnalyticsName();  // before the kind: it names the template's kind
  SetItemType();
}

void ObstacleType::Update() {
  ThrowingClon();
  UpdateLights();
}

void ObstacleType::Enable() {
  Item::Enable();
  LightsOff();
}

bool ObstacleType::RaceIsOver() {
  // A missing GameAttribute counts as a finished race, so code past this check can use Attr()
  // without testing it again.
  GameAttribute* a = Attr();
  return !a || a->ageless || a->life <= 0;
}

void ObstacleType::ItemGet(Controller* controller) {
  if (!controller) return;
  // The police classes derive from Controller, so the player is matched by exact type; a plain
  // cast would send police cars down the player's path.
  if (engine::IsExactly<Controller>(controller))
    HitObstaclePlayer(controller);
  else if (auto* follow = dynamic_cast<ControllerEnemyFollow*>(controller))
    HitObstacleEnemyF(follow);
  else if (auto* random = dynamic_cast<ControllerEnemyRandom*>(controller))
    HitObstacleEnemyR(random);
}

// ---- the player's hit ----------------------------------------------------------------------

void ObstacleType::NitroSmash(Controller* player) {
  // An item that may be hidden flies off as a copy; one that has to stay in place marks a side hit
  // on the car instead. Neither path takes life.
  if (hitObstacleHide) {
    CrashEffect(player, false, false, true);
    ThrowTowardsCamera();
  } else {
    player->sideHit = true;
  }
  if (GameAttribute* a = Attr()) a->ActiveShakeCamera();
}

void ObstacleType::WreckHeight(Controller* player) {
  GameAttribute* a = Attr();
  // Applies only once the hit has used up the life, so callers run it after the damage.
  if (!a || a->life > 0) return;
  const float carCenter = player->transform()->position().y + player->GetBoxCenter().y;
  // The limit lies a third of the box height above its centre, not half. With the item at y 0, a
  // centre of 1 and a height of 1.5, it is 1.5, and a car centred at 1.6 gets the air force.
  const float obstacleTop = transform()->position().y + GetBoxCenter().y + GetBoxSize().y / 3.0f;
  if (carCenter > obstacleTop) player->forceMag = player->forceMagAir;
}

void ObstacleType::HitSound(bool dead) const {
  // A police car's own crash sound, except the large one's, which thuds like an obstacle.
  // The police item is the car itself or a child of the "Enemy"-tagged car.
  auto* police = GetComponentInParent<ControllerEnemyRandom>();
  const bool policeTagged = CompareTag("Enemy") || (police && police->gameObject()->CompareTag("Enemy"));
  if (policeTagged && !(police && police->isEnemyRandomXL))
    SoundManager::ForcePlay("EnemyHit");
  else if (dead)
    SoundManager::Play("HitDead");
  else
    SoundManager::ForcePlay("Hit");
}

// The result is true only for a hit taken without sprint and without a shield;
// Bomb::OnTriggerEnter launches the car on a true result.
bool ObstacleType::HitObstaclePlayer(Controller* player) {
  if (RaceIsOver()) return false;
  GameAttribute* a = Attr();
  GameController* gc = Director();
  // A sprinting car is dealt with before the shield is looked at, so nitro spends neither shield
  // hits nor life.
  if (player->IsSprintActive()) {
    NitroSmash(player);
    if (gc) {
      if (itemType == Kind::Obstacle || itemType == Kind::Moving_Obstacle || itemType == Kind::Cross_Moving_Obstacle)
        a->ScoreAdd(gc->scoreAddObs, "OBSTACLE\n+");
      else if (itemType == Kind::Obstacle_Barricade)
        player->AddEnemyScoreAndCoins(gc->scoreAddEnemy, gc->coinsAddEnemy, nullptr);
    }
    HitSound(a->life <= 0);
    return false;
  }
  // Read before the damage step, so the result reflects the shield the car arrived with, whatever
  // DecreaseShieldHits does to it.
  const bool hadShield = player->isShield;
  const glm::vec3 hitDir = GetHitDir(player);
  player->hitDir = hitDir;
  const float dot = glm::dot(player->transform()->forward(), hitDir);
  if (FrontHit(player, dot)) {
    checkIfPlayerCollisionIsSavedByShield(player, &ObstacleType::playerDeathByFrontHit);
    a->ActiveShakeCamera();
    CrashEffect(player, true, false, false);
  } else {
    player->sideHit = true;
    if (player->animatorController) player->animatorController->CharacterHit();
    a->ActiveShakeCamera();
    CrashEffect(player, false, gameObject()->layer() == layers::Player, false);
    checkIfPlayerCollisionIsSavedByShield(player, &ObstacleType::playerDamagedBySideHit);
  }
  // These two come last because both read the life that the hit has left.
  WreckHeight(player);
  HitSound(a->life <= 0);
  return !hadShield;
}

void ObstacleType::checkIfPlayerCollisionIsSavedByShield(Controller* player, PlayerDamagedCallback playerDamagedCallback) {
  if (!player->isShield) {
    // The damage rule is passed as a member pointer, so front and side hits share this shield test
    // and differ only in the price paid without a shield.
    if (playerDamagedCallback) (this->*playerDamagedCallback)();
    return;
  }
  player->DecreaseShieldHits();
  if (hitObstacleHide) ThrowTowardsCamera();
}

void ObstacleType::playerDeathByFrontHit() { SetDeathParameters("FrontHit"); }

void ObstacleType::playerDamagedBySideHit() {
  GameAttribute* a = Attr();
  GameController* gc = Director();
  if (!a) return;
  // Side hits wear down a reserve before they kill. With sideHit 2 and decreaseLife 1, the first
  // hit leaves 1 and costs speed; the second reaches 0 and takes the death path, where speed is
  // not reduced.
  a->sideHit -= static_cast<float>(decreaseLife);
  if (a->sideHit <= 0) {
    SetDeathParameters("SideHit");
    return;
  }
  // The fallback applies when there is no director: a speed of 20 becomes 17.3.
  const float loss = gc ? gc->speedLessSideHit : 2.7f;
  a->speed -= loss;
  a->StartSideHitCounter(loss, false);
}

void ObstacleType::SetDeathParameters(const std::string& logDeadHit) {
  if (GameAttribute* a = Attr()) a->life -= static_cast<float>(decreaseLife);
  DisableRampGround();  // the wreck must not rest on the ramp it died on
  logDead(logDeadHit);
}

// ---- analytics -----------------------------------------------------------------------------

void ObstacleType::SetAnalyticsName() {
  // A name that is already set is kept. Otherwise the kind's name is used, or its number as text
  // when the kind has no name.
  if (!analyticsName.empty()) return;
  std::string_view name = TypeItemName(itemType);
  analyticsName = name.empty() ? std::to_string(static_cast<int>(itemType)) : std::string(name);
}

void ObstacleType::logDead(const std::string& hitType) {
  // An item belonging to a random police car reports the generator's number at the time of the
  // crash, replacing the one it held.
  if (GetComponentInParent<ControllerEnemyRandom>() && PatternSystem::instance)
    currentPatternIndex = PatternSystem::instance->randomItem;
  GameController* gc = Director();
  const std::string level = gc && gc->tutorial ? "Tutorial" : std::to_string(BossManager::instance() ? BossManager::instance()->GameLevel() : 1);
  Vellox::Bridge::logEventGoogleAnalytics("Dead_" + level, hitType, getDeadEventLabel());
}

std::string ObstacleType::getDeadEventLabel() const {
  // Index 12 with the name "Obstacle" gives "P12_Obstacle"; index -1 gives "P*_Obstacle", and
  // "Boss" gives "P*_Boss" whatever the index.
  const bool anonymous = analyticsName == "Boss" || analyticsName == "Cruce" || currentPatternIndex == -1;
  return "P" + (anonymous ? std::string("*") : std::to_string(currentPatternIndex)) + "_" + analyticsName;
}

// ---- hit geometry --------------------------------------------------------------------------

glm::vec3 ObstacleType::GetBackObs(const Controller* controller) const {
  const glm::vec3 lo = GetBoxMin(), hi = GetBoxMax();
  const glm::vec3 p = transform()->position();
  const float x = controller->transform()->position().x;
  // Picks the point the hit is measured against. A car in line with the box gets its own x back,
  // so the hit direction has no sideways part. Otherwise a crossing car uses the middle of its
  // near face, and other kinds use their position.
  if (StrictlyInside(x, lo.x, hi.x)) return {x, p.y, p.z};
  if (itemType == Kind::Cross_Moving_Obstacle) return {(lo.x + hi.x) * 0.5f, p.y, lo.z};
  return p;
}

glm::vec3 ObstacleType::GetHitDir(const Controller* controller) const {
  const glm::vec3 p = controller->transform()->position();
  const glm::vec3 b = GetBackObs(controller);
  // The car's front edge, pulled back by 0.3. At z 10, with a centred box 4 long, it is 11.7. An
  // obstacle point at z 14 and 1.5 to the side gives (1.5, 0, 2.3) for a level car, and a dot
  // product of about 0.84 with straight ahead: a front hit.
  const float front = p.z + controller->GetBoxCenter().z + controller->GetBoxSize().z * 0.5f - 0.3f;
  return SafeNormalize({b.x - p.x, controller->transform()->forward().y, b.z - front});
}

bool ObstacleType::FrontHit(const Controller* player, float dot) const {
  // 0.8 is the cosine of about 37 degrees, so a hit direction closer than that to the car's
  // heading is head-on, even for a ramp.
  if (dot > 0.8f) return true;
  if (isRamp) return false;
  const glm::vec3 lo = GetBoxMin(), hi = GetBoxMax();
  // A nose more than 1.5 past the near face means the car is already alongside: with the face at z
  // 20, a nose at 21.6 makes it a side hit.
  if (player->GetBoxMax().z > lo.z + 1.5f) return false;
  const float x = player->transform()->position().x;
  if (StrictlyInside(x, lo.x, hi.x)) return true;
  // Where the car's tail is across the road. While it swerves, its middle may be clear of the box
  // with the tail still in line: a forward x of 0.2 and a length of 4 put the tail 0.4 to the left
  // of the box centre.
  const float rearX =
      x + player->GetBoxCenter().x - player->transform()->forward().x * player->GetBoxSize().z * 0.5f;
  return StrictlyInside(rearX, lo.x, hi.x);
}

bool ObstacleType::AboveHit(const Controller* player) const {
  // A car on the ground at a height of 0.3 or less cannot be on top. An airborne or raised one
  // still needs its underside at or over the box top.
  if (player->isGrounded && player->groundHeight <= 0.3f) return false;
  return player->GetBoxMin().y >= GetBoxMax().y;
}

bool ObstacleType::enemyIsNotFlyingOverPlayer(const Controller* player) const {
  // Compares the item's position, not its box, with the roof of the player's car.
  return transform()->position().y <=
         player->transform()->position().y + player->GetBoxCenter().y + player->GetBoxSize().y * 0.5f;
}

bool ObstacleType::enemyRVulnerable(const ControllerEnemyRandom* enemy, const Controller* player) const {
  // A police car that is changing lane while closing in on the player cannot be crashed by
  // obstacles.
  if (enemy->IsChangingLane() && enemy->reachingPlayer) return false;
  if (!player) return false;
  // The gap is signed, so a police car 5 units behind the player gives -5 and passes for any
  // positive limit.
  return enemy->transform()->position().z - player->transform()->position().z < distEnemyCrash;
}

// ---- police contacts -----------------------------------------------------------------------

bool ObstacleType::RampUnder(const Controller* car) const {
  if (!isRamp) return false;
  const float x = car->transform()->position().x;
  // The middle of the car has to be between the ramp's sides; a car that clips the edge is handled
  // as an ordinary contact.
  return StrictlyInside(x, GetBoxMin().x, GetBoxMax().x);
}

void ObstacleType::ClimbRamp(Controller* car) {
  // When the ramp refers to another object, that object's Ramp is handed over; otherwise the
  // item's own is.
  Ramp* ground = ramp && ramp->ramp ? ramp->ramp->GetComponent<Ramp>() : ramp;
  car->TriggerRampIn(ground);
}

void ObstacleType::HitObstacleEnemyF(ControllerEnemyFollow* enemy) {
  // Ramps are the only items that affect this car; other contacts are ignored.
  if (RampUnder(enemy)) ClimbRamp(enemy);
}

void ObstacleType::HitObstacleEnemyR(ControllerEnemyRandom* enemy) {
  // The ramp test comes first so that a police car drives up instead of crashing into the slope.
  if (RampUnder(enemy)) {
    ClimbRamp(enemy);
    return;
  }
  if (itemType == Kind::TunnelWall) {
    // A tunnel wall marks a side hit and ends here, so it does not wreck the police car.
    enemy->sideHit = true;
    return;
  }
  Controller* player = Director() ? Director()->player : nullptr;
  if (!enemyRVulnerable(enemy, player)) return;
  if (enemy->enemyParticles) {
    const float dot = glm::dot(enemy->transform()->forward(), GetHitDir(enemy));
    enemy->enemyParticles->EnableCrash(transform()->position(), FrontHit(enemy, dot));
  }
  enemy->Stop(GetBoxMax());
  if (player && glm::distance(enemy->transform()->position(), player->transform()->position()) <
                    SoundManager::maxAudibleEnemyDistance)
    SoundManager::Play("HitDead");
}

// ---- effects -------------------------------------------------------------------------------

void ObstacleType::CrashEffect(Controller* player, bool front, bool againstCar, bool nitro) {
  if (player && player->particles) player->particles->EnableCrash(transform()->position(), front, againstCar, nitro);
}

void ObstacleType::ThrowTowardsCamera() {
  GameController* gc = Director();
  // Without a follow camera the copy flies towards a point 10 units back along z.
  glm::vec3 target = gc && gc->cameraFol ? gc->cameraFol->transform()->position() : transform()->position() - glm::vec3(0, 0, 10);
  ThrowClon(this, target - transform()->position(), kThrowCopyMagnitude, 0, kThrowCopySeconds, false);
}

// ---- thrown copy ---------------------------------------------------------------------------

void ObstacleType::ThrowClon(Item* it, glm::vec3 dir, float magnitude, float torque, float timeDestroy, bool clonPhysics) {
  if (!it) return;
  dir = SafeNormalize(dir);
  // The clamp follows the normalising and the vector is not rescaled, so a throw straight to the
  // side, (1, 0, 0), shrinks to (0.1, 0, 0) and goes a tenth as far.
  dir.x = std::clamp(dir.x, -0.1f, 0.1f);
  // A throw without physics prefers the tagged model inside the item; a physics throw takes the
  // whole object.
  GameObject* source = clonPhysics ? nullptr : LastThrowModel(it->gameObject());
  const bool whole = !source;
  if (whole) source = it->gameObject();
  const glm::vec3 pos = source->transform()->position();
  const glm::quat rot = source->transform()->rotation();
  GameObject* copy = nullptr;
  // A whole object with physics is rebuilt from its template (colliders and body included);
  // anything else is a drawing-only copy.
  if (whole && clonPhysics && source->sourceTemplate()) copy = engine::Instantiate(source, pos, rot);
  // Also reached when physics was asked for but the object has no template; the copy then flies by
  // the manual path in ThrowingClon.
  if (!copy) {
    copy = VisualCopy(source, nullptr);
    copy->transform()->SetPositionAndRotation(pos, rot);
    // The copy has no parent, so the source's world scale has to become its local scale.
    copy->transform()->SetLocalScale(source->transform()->lossyScale());
    // VisualCopy repeats the source's own active state, which may be off.
    copy->SetActive(true);
  }
  copy->SetName(source->name() + "(Throw)");
  // One copy is tracked at a time. A new throw takes over the handle, and an older copy is no
  // longer moved from here.
  clon = copy;
  throwTime = Time::time;
  // The copy can be neither hit again nor drive off: off the item tags, on its own layer, its
  // road logic switched off.
  for (Item* item : copy->GetComponentsInChildren<Item>(true)) {
    if (auto* obstacle = dynamic_cast<ObstacleType*>(item)) obstacle->throwTime = Time::time;
    item->itemActive = false;
    item->SetEnabled(false);
  }
  Retag(copy);
  copy->SetLayerRecursively(layers::Throw);
  engine::Physics::IgnoreLayerCollision(layers::Throw, layers::Player);
  // A duration of -1 leaves the copy without a timed removal.
  if (timeDestroy != -1) engine::Destroy(copy, timeDestroy);
  // With a body, physics carries the copy after one impulse. Without one, the values are stored
  // for ThrowingClon; a magnitude of 10 becomes a step of 0.125 units per frame.
  if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(dir * magnitude, engine::ForceMode::Impulse);
    body->AddTorque(transform()->right() * torque, engine::ForceMode::Impulse);
  } else {
    throwDir = dir;
    throwTorque = torque;
    throwMag = magnitude / 80.0f;
    tParab = 0;
  }
  if (auto* a = copy->GetComponentInChildren<engine::Animation>(true)) a->SetEnabled(false);
  // Hidden last, once pose and drawing have been read for the copy.
  it->HideObj();
}

void ObstacleType::ThrowingClon() {
  if (!clon) return;
  engine::Transform* tr = clon->transform();
  if (!clon->GetComponent<engine::Rigidbody>()) {
    // Fixed steps per frame, not scaled by the frame time; only the arc's clock is.
    tr->Translate(throwDir * throwMag, engine::Space::World);
    tr->Rotate(transform()->right(), throwTorque, engine::Space::World);
    const glm::vec3 p = tr->position();
    // The height change is added to the current height each frame. It is positive until tParab
    // reaches about 0.35 and negative after that, so the copy rises briefly and then drops faster
    // and faster.
    tr->SetPosition({p.x, p.y + tParab * 0.1736482f - tParab * tParab * 0.5f, p.z});
    tParab += Time::deltaTime;
  } else if (Time::time - throwTime > 1.0f) {
    // During the first second the colliders keep the trigger setting they were copied with; after
    // that they become solid, so the copy can come to rest on things.
    for (engine::Collider* c : clon->GetComponentsInChildren<engine::Collider>(true)) c->SetIsTrigger(false);
  }
}

// ---- driving animation ---------------------------------------------------------------------

float ObstacleType::GetAnimationSpeed() const {
  if (anim) {
    if (engine::AnimationState* s = (*anim)[kItemBwClip]) return s->speed();
    if (engine::AnimationState* s = (*anim)[kItemFwClip]) return s->speed();
    // An animation with neither clip reports 0, and the wheels are not consulted.
    return 0;
  }
  if (!wheels.empty() && wheels[0]) return std::abs(wheels[0]->GetSpeed());
  return 0;
}

void ObstacleType::StartAnimation() {
  GameController* gc = Director();
  Controller* player = gc ? gc->player : nullptr;
  // Only the distance along z counts, ahead or behind; a far car stays unanimated until a later
  // call finds it within 30 units.
  if (!player || std::abs(player->transform()->position().z - transform()->position().z) > 30.0f) return;
  // A clip that already has the wanted speed is left alone, so calling this every frame does not
  // restart it.
  if (anim && GetAnimationSpeed() != speedMoveAnim) {
    anim->Play();
    engine::AnimationState* s = (*anim)[kItemBwClip];
    if (!s) s = (*anim)[kItemFwClip];
    if (s) s->SetSpeed(speedMoveAnim);
  }
  // Wheels turn backwards for a car with a negative top speed; the clip gets the same speed either
  // way.
  for (WheelRotation* w : wheels)
    if (w) w->EnableRotation(speedMove < 0 ? -speedMoveAnim : speedMoveAnim);
}

void ObstacleType::StopAnimation() {
  if (anim) anim->Stop();
  for (WheelRotation* w : wheels)
    if (w) w->DisableRotation();
}

// ---- lamps ---------------------------------------------------------------------------------

void ObstacleType::UpdateLights() {
  // The lamps are checked about once a second, so those switched off by Enable come on at the next
  // check at night.
  if (lights.empty() || Time::time - updateLightT <= 1.0f) return;
  updateLightT = Time::time;
  if (SettingMaterial::Instance() && SettingMaterial::Instance()->IsNight())
    LightsOn();
  else
    LightsOff();
}

void ObstacleType::LightsOn() {
  for (auto& l : lights)
    if (l) l->SetActive(true);
}

void ObstacleType::LightsOff() {
  for (auto& l : lights)
    if (l) l->SetActive(false);
}

// ---- Obstacle ------------------------------------------------------------------------------

bool Obstacle::SetIsRamp() {
  // Cleared first so that a repeated set-up does not keep an old ramp. The first child on the ramp
  // layer decides, and isRamp is set even if that child has no Ramp component.
  isRamp = false;
  ramp = nullptr;
  for (engine::Transform* child : transform()->children()) {
    if (child->gameObject()->layer() != layers::Ramp) continue;
    isRamp = true;
    ramp = child->gameObject()->GetComponent<Ramp>();
    break;
  }
  return isRamp;
}

void Obstacle::Enable() {
  Item::Enable();
  LightsOff();
  // Enable adds the object to the generator's active list and Disable takes it off again; keep the
  // two calls paired.
  if (PatternSystem::instance) PatternSystem::instance->AddActiveObstacle(gameObject());
  // The item may have been disabled halfway through growing. The routine is stopped and the full
  // size put back, so the item does not reappear partly scaled.
  StopRoutine("EnableScaling");
  if (restScaleKnown_) transform()->SetLocalScale(restScale_);
  GameController* gc = Director();
  if (gc && gc->tutorial && gameObject()->activeInHierarchy()) StartRoutine("EnableScaling", EnableScaling());
}

void Obstacle::Disable() {
  Item::Disable();
  if (PatternSystem::instance) PatternSystem::instance->RemoveActiveObstacle(gameObject());
}

engine::Routine Obstacle::EnableScaling() {
  // The size is captured on the first run only, because on later runs the current scale may be a
  // half-grown one.
  if (!restScaleKnown_) {
    restScale_ = transform()->localScale();
    restScaleKnown_ = true;
  }
  const glm::vec3 full = restScale_;
  transform()->SetLocalScale(glm::vec3(0.0f));
  for (;;) {
    // Grows by a tenth of full size per frame, not per second, and the minimum stops it from
    // overshooting: a full size of 2 goes 0.2, 0.4 and so on in about ten frames.
    glm::vec3 s = glm::min(transform()->localScale() + full * 0.1f, full);
    transform()->SetLocalScale(s);
    if (!glm::any(glm::lessThan(s, full))) break;
    co_await engine::FrameWait();
  }
}

bool Obstacle::HitObstaclePlayer(Controller* player) {
  if (RaceIsOver()) return false;
  // A car in line with the ramp climbs it and takes no damage.
  if (RampUnder(player)) {
    ClimbRamp(player);
    return false;
  }
  ObstacleType::HitObstaclePlayer(player);
  // The base result is dropped: this kind reports false even for an unshielded hit.
  return false;
}

void Obstacle::SetRampGround(bool enabled) {
  if (!isRamp) return;
  for (engine::Transform* child : transform()->children()) {
    // Only direct children on the ground layer are switched.
    if (child->gameObject()->layer() != layers::Ground) continue;
    if (auto* c = child->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(enabled);
  }
}

// ---- Enemy ---------------------------------------------------------------------------------

bool Enemy::HitObstaclePlayer(Controller* player) {
  if (RaceIsOver()) return false;
  GameAttribute* a = Attr();
  GameController* gc = Director();
  // The police item is the car itself or a child of it.
  auto* police = GetComponentInParent<ControllerEnemyRandom>();
  const float score = gc ? gc->scoreAddEnemy : 500.0f;
  const int coins = gc ? gc->coinsAddEnemy : 10;
  if (player->IsSprintActive()) {
    NitroSmash(player);
    player->AddEnemyScoreAndCoins(score, coins, nullptr);
    HitSound(a->life <= 0);
    return false;
  }
  const bool hadShield = player->isShield;
  // A contact can kill only while the police car is neither running nor stopped by the player; an
  // item without a police car cannot kill at all.
  const bool canKill = police && !police->running && !police->stopByPlayer;
  const glm::vec3 hitDir = GetHitDir(player);
  player->hitDir = hitDir;
  const float dot = glm::dot(player->transform()->forward(), hitDir);
  // Tested first, so landing on the roof earns the reward and skips both the front and the side
  // hit.
  if (AboveHit(player)) {
    player->AddEnemyScoreAndCoins(score, coins, police);
  } else if (canKill && FrontHit(player, dot) && enemyIsNotFlyingOverPlayer(player)) {
    checkIfPlayerCollisionIsSavedByShield(player, &ObstacleType::playerDeathByFrontHit);
    a->ActiveShakeCamera();
    CrashEffect(player, true, false, false);
  } else {
    // Unlike the base rule, a side contact here takes no reserve, life or speed; it sets the flag,
    // shakes the camera and shows the effect.
    player->sideHit = true;
    a->ActiveShakeCamera();
    CrashEffect(player, false, gameObject()->layer() == layers::Player, false);
  }
  WreckHeight(player);
  HitSound(a->life <= 0);
  return !hadShield;
}

// ---- Barricade -----------------------------------------------------------------------------

void Barricade::Update() {
  UpdateLights();
  ThrowingClon();
}

void Barricade::Enable() {
  ObstacleType::Enable();
  if (PatternSystem::instance) PatternSystem::instance->AddActiveObstacle(gameObject());
}

void Barricade::Disable() {
  SetItemActive(false);
  if (PatternSystem::instance) PatternSystem::instance->RemoveActiveObstacle(gameObject());
}

// ---- TunnelWall ----------------------------------------------------------------------------

void TunnelWall::Enable() {
  Item::Enable();
  LightsOff();
  if (PatternSystem::instance) PatternSystem::instance->AddActiveObstacle(gameObject());
}

void TunnelWall::Disable() {
  Item::Disable();
  if (PatternSystem::instance) PatternSystem::instance->RemoveActiveObstacle(gameObject());
}

bool TunnelWall::HitObstaclePlayer(Controller* player) {
  // Head-on means that the wall starts no more than 0.5 behind the car's nose. With the nose at z
  // 20, a wall starting at 19.6 is head-on and one at 19.4 is a scrape. A car already in the
  // tunnel only scrapes.
  const bool headOn = GetBoxMin().z > player->GetBoxMax().z - 0.5f && !player->isTunnel;
  const bool nitro = player->IsSprintActive();
  if (headOn && !nitro && !player->isShield) {
    GameAttribute* a = Attr();
    if (a) a->life -= static_cast<float>(decreaseLife);
    logDead("FrontHit");
    if (a) a->ActiveShakeCamera();
    CrashEffect(player, true, false, false);
    return false;
  }
  player->sideHit = true;
  // A shield hit is spent only where the car would have died; scrapes and nitro leave the shield
  // alone.
  if (player->isShield && !nitro && headOn) player->DecreaseShieldHits();
  return false;
}

// ---- Bomb ----------------------------------------------------------------------------------

void Bomb::OnEnable() {
  // Brings a barrel that is enabled again back to its unexploded state, with model, collider and
  // shadow on.
  enableExplossionEffects(false);
  if (hitGroundParticle) hitGroundParticle->SetActive(false);
}

void Bomb::OnTriggerEnter(engine::Collider* other) {
  auto* car = other->gameObject()->GetComponent<Controller>();
  if (!car) return;
  // This car may climb a ramp here but does not set off the barrel.
  if (auto* follow = dynamic_cast<ControllerEnemyFollow*>(car)) {
    HitObstacleEnemyF(follow);
  } else if (auto* random = dynamic_cast<ControllerEnemyRandom*>(car)) {
    HitObstacleEnemyR(random);
    expansiveForceOn(other);
    enableExplossionEffects(true);
  } else if (engine::IsExactly<Controller>(car)) {
    BossManager::CountBarrelHit();
    // The explosion shows in any case, but the launch, which also ends the run, depends on the hit
    // result; a shield or nitro yields false under the base rules.
    if (HitObstaclePlayer(car)) expansiveForceOn(other);
    enableExplossionEffects(true);
  }
}

// One switch for both states: the effects are on exactly when the model, collider and shadow are
// off. With its collider off, an exploded barrel cannot be set off by the next car.
void Bomb::enableExplossionEffects(bool enabled) {
  if (explossionParticles) explossionParticles->SetActive(enabled);
  if (groundExplossion) {
    groundExplossion->SetActive(enabled);
    const glm::vec3 p = transform()->position();
    // The ground effect is placed just above y = 0, whatever height the barrel has.
    groundExplossion->transform()->SetPosition({p.x, 0.01f, p.z});
  }
  if (model) model->SetActive(!enabled);
  if (auto* c = GetComponent<engine::Collider>()) c->SetEnabled(!enabled);
  if (shadow) shadow->SetActive(!enabled);
  if (enabled) SoundManager::Play("Explossion");
}

void Bomb::expansiveForceOn(engine::Collider* avatar) {
  if (!avatar) return;
  GameObject* o = avatar->gameObject();
  const bool player = o->CompareTag("Player");
  // Comes before the push, because a kinematic body does not react to forces.
  if (player)
    if (auto* c = o->GetComponent<Controller>()) c->EnablePhysics();
  if (auto* body = avatar->attachedRigidbody()) {
    body->AddForce(glm::vec3(0, 1, 0) * expansiveForce, engine::ForceMode::Force);
    body->AddTorque({2.5f, 0, 1}, engine::ForceMode::Impulse);
  }
  // Sets the life to 0 outright, however much was left; other cars only receive the push.
  if (player)
    if (GameAttribute* a = Attr()) a->life = 0;
}

void Bomb::explode(engine::Collider* avatar) {
  // Sets the barrel off without any shield or hit test. With a null avatar the push is skipped and
  // the effects still run.
  expansiveForceOn(avatar);
  enableExplossionEffects(true);
}

void Bomb::OnBarrelHitGround() {
  SoundManager::Play("ExplossiveBarrelHitGround");
  if (!hitGroundParticle) return;
  // Detached so that the effect stays at the point of impact and does not follow the barrel.
  hitGroundParticle->transform()->SetParent(nullptr);
  const glm::vec3 p = transform()->position();
  hitGroundParticle->transform()->SetPosition({p.x, p.y, p.z + 0.1f});
  hitGroundParticle->SetActive(true);
}

}  // namespace game
