// Controller: creation, run set-up, boosters and their countdowns, shields, lights, the
// police-ram reward, crash, move-back and revive flashing.
#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/saturating.h"
#include "game/core/sound_manager.h"
#include "game/track/character_particles_controller.h"
#include "game/race/enemy_particles_controller.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/screens/main_menu_scene_controller.h"
#include "game/progression/missions.h"
#include "game/screens/power_up_display_controller.h"
#include "game/track/setting_material.h"
#include "game/shop/shop_character.h"
#include "game/race/animator_controller.h"
#include "game/race/camera_follow.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/track/wheel_rotation.h"

namespace game {

using engine::FrameWait;
using engine::Time;

namespace {
GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }
// Gate for the booster clocks: false while paused, outside play or before the attributes exist, so
// a countdown freezes then instead of running out.
bool RunGoesOn() {
  GameAttribute* a = Attr();
  return a && !a->pause && a->isPlaying;
}
void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

// ---- creation ----------------------------------------------------------------------------

void Controller::Awake() {
  // Only the first child tagged PlayerModel counts. With no such child, shadow, anim, wheels and
  // renderers are not set here, so later code has to null-check them.
  for (engine::Transform* child : transform()->children()) {
    if (child->gameObject()->CompareTag("PlayerModel")) {
      model = child->gameObject();
      break;
    }
  }
  if (model) {
    shadow = model->FindChildWithTag("Shadow");
    anim = model->GetComponent<engine::Animation>();
    wheels = model->GetComponentsInChildren<WheelRotation>(true);
    renderers = model->GetComponentsInChildren<engine::MeshRenderer>(true);
  }
  GetBoxCollider();
  if (shadow) {
    // The resting pose is stored once because UpdateDeadShadow moves and turns the shadow after a
    // crash; StartRace and Reset put it back from here.
    iniShadowPos = shadow->transform()->localPosition();
    iniShadowRot = shadow->transform()->localRotation();
  }
  SetShown(magnet, false);
  particles = GetComponentInChildren<CharacterParticlesController>(true);
  enemyParticles = GetComponent<EnemyParticlesController>();
  TurnPoliceLightsOff();
  TurnHeadLightsOn();
  animatorController = GetComponent<AnimatorController>();
  keyInput = false;
  touchInput = true;
}

// ---- run start and reset -----------------------------------------------------------------

void Controller::InitPlayer() {
  if (!IsPlayerCar()) return;
  SetEnabled(true);
  gameObject()->SetActive(true);
  StartRace();
}

void Controller::StartRace() {
  if (animatorController) {
    animatorController->Resume();
    animatorController->CharacterRun();
  }
  DisablePhysics();
  if (shadow) {
    shadow->transform()->SetLocalPosition(iniShadowPos);
    shadow->transform()->SetLocalRotation(iniShadowRot);
    shadow->SetActive(true);
  }
  UpdateSpeed();
  SetShown(magnet, false);
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(true);
  TurnPoliceLightsOff();
  TurnHeadLightsOn();
  directInput = DirectionInput::Null;
  // Only the player's car and the chasing car arm their update through WaitStart; other
  // controllers come out of StartRace without one.
  if (IsPlayerCar() || dynamic_cast<ControllerEnemyFollow*>(this)) StartRoutine(WaitStart());
}

// Polls once per frame, as the game controller may not exist yet or may still be initializing when
// the race is started.
engine::Routine Controller::WaitStart() {
  while (!(Director() && Director()->initialized)) co_await FrameWait();
  EnableUpdateAction();
}

void Controller::Reset() {
  GameController* gc = Director();
  glm::vec3 revive = gc ? gc->posStartSaveMe : glm::vec3(0, 1.1f, 14);
  // Only x and z come from the revive point; height is fixed at 0.1. The fallback (0, 1.1, 14)
  // therefore puts the car at (0, 0.1, 14).
  transform()->SetPosition({revive.x, 0.1f, revive.z});
  forceMag = forceMagDefault;
  torqueMag = torqueMagDefault;
  animationSpeed = 1;
  positionStand = Position::Middle;
  isRoll = isDoubleJump = isMultiply = isShield = obstacleFall = isTunnel = false;
  // The countdowns stop with the routines below: no booster time may outlive them, or the next
  // run starts with a booster bar that never drains.
  boosterTime = magnetTime = scoreMultiplyTime = coinMultiplyTime = billMultiplyTime = 0;
  SetShown(magnet, false);
  ResetShields();
  EndFullMultiply();
  ResetCoinMultiply();
  ResetBillMultiply();
  RampReset();
  if (shadow) {
    shadow->transform()->SetLocalPosition(iniShadowPos);
    shadow->transform()->SetLocalRotation(iniShadowRot);
  }
  // A stopped countdown never reaches the lines after its loop. That is why the magnet, multiplier
  // flags and multiplier values are put back by hand above instead of being left to the Cancel
  // routines.
  StopAllRoutines();
  TurnHeadLightsOn();
  if (animatorController) animatorController->CharacterRun();
}

// ---- nitro -------------------------------------------------------------------------------

void Controller::Sprint(float speed, float time) {
  GameController* gc = Director();
  GameAttribute* a = Attr();
  if (gc && gc->tutorial) {
    // In the tutorial a second tap during nitro is ignored, so the step is reported once per
    // sprint and time cannot pile up.
    if (IsSprintActive()) return;
    gc->TutorialStepDone("nitro", "DoubleTap");
    if (a) a->NormalSpeedTutorial();
  }
  Animation(2);
  animationSpeed = 2;
  // Speed is added only when no sprint is active, while time always adds up. With 1 s left, a new
  // sprint of 3 s gives sprintTime 4 and leaves the speed as it is.
  if (!IsSprintActive()) {
    if (a) a->speed += speed;
    if (gc && gc->enemyFollow) gc->enemyFollow->Stop();
  }
  sprintTime += time;
  if (particles) {
    particles->EnableStartNitro();
    particles->EnableNitro();
  }
  TurnPoliceLightsOn();
  TurnHeadLightsOff();
  SoundManager::Play("Nitro");
  SoundManager::Play("NitroStart");
  // The old routine has to go first, or two of them would drain sprintTime at double rate and both
  // widen the view.
  StopRoutine(sprintDuration);
  sprintDuration = StartRoutine(CancelSprint());
}

// Runs in three phases: drain sprintTime while widening the view, narrow the view while shedding
// speed, then shed whatever speed is left. The view moves in steps per frame, not per second: 60
// to 120 takes 60 frames at 1.0, and the way back 600 frames at 0.1.
engine::Routine Controller::CancelSprint() {
  CameraFollow* chase = CameraFollow::instace;
  float sprintFOV = chase ? chase->sprintFOV : 120.0f;
  float normalFOV = chase ? chase->normalFOV : 60.0f;
  engine::Camera* cam = engine::Camera::main();
  bool nitroShown = true;
  // Nitro does not end in mid-air: the loop goes on until the car is grounded, and sprintTime may
  // fall below zero meanwhile. Without a chase camera the loop is skipped at once.
  while ((sprintTime > 0 || !isGrounded) && chase) {
    if (RunGoesOn()) sprintTime -= Time::deltaTime;
    if (cam) cam->fieldOfView = std::min(sprintFOV, cam->fieldOfView + 1.0f);
    // Effects go off half a second early, matching the 0.5 s sound fade. nitroShown makes this
    // happen once per routine, although the test stays true on later frames.
    if (sprintTime < 0.5f && nitroShown) {
      nitroShown = false;
      if (particles) particles->DisableNitro();
      SoundManager::FadeOut("Nitro", 0.5f);
      TurnPoliceLightsOff();
      TurnHeadLightsOn();
    }
    co_await FrameWait();
  }
  UpdateAnimationSpeed(1);
  GameAttribute* a = Attr();
  GameController* gc = Director();
  // The target is read after the drain, so it reflects the speed the run has reached by now and
  // not the one at the start of the nitro.
  float normalSpeed = a ? a->GetSpeedWithoutEffects() : speedMove;
  float step = (gc ? gc->speedAdd : 0.1f) * 10.0f;
  while (cam && cam->fieldOfView > normalFOV) {
    cam->fieldOfView -= 0.1f;
    if (a && a->speed > normalSpeed) a->speed -= step;
    // A positive sprintTime here means nitro was refilled during the wind-down, so the routine
    // leaves without clearing it.
    if (sprintTime > 0) co_return;
    co_await FrameWait();
  }
  while (a && a->speed > normalSpeed) {
    a->speed -= step;
    if (sprintTime > 0) co_return;
    co_await FrameWait();
  }
  sprintTime = 0;
}

// ---- timed boosters ----------------------------------------------------------------------

namespace {
// One countdown step: loses the frame time while the run goes on, reports into boosterTime.
bool CountDown(float& remaining, float& boosterTime) {
  if (RunGoesOn()) remaining -= Time::deltaTime;
  // All timed boosters write the same boosterTime, so with several active it holds the value of
  // whichever counted down last. It is clamped at 0, while remaining can end slightly negative;
  // the callers zero it after their loops.
  boosterTime = std::max(remaining, 0.0f);
  return remaining > 0;
}
void ItemBonus() {
  if (Attr() && Director()) Attr()->ScoreAdd(Director()->scoreAddItem, "ITEM\n+");
}
}  // namespace

void Controller::Magnet(float time) {
  SetShown(magnet, true);
  // The time is replaced, not added: with 4 s left, a new 10 s magnet gives 10 s, not 14. It is
  // set before the routine starts because the first CountDown reads it.
  magnetTime = boosterTime = time;
  ItemBonus();
  if (particles) particles->EnableMagnet();
  StopRoutine("CancelMagnet");
  StartRoutine("CancelMagnet", CancelMagnet());
}

engine::Routine Controller::CancelMagnet() {
  while (CountDown(magnetTime, boosterTime)) co_await FrameWait();
  magnetTime = 0;
  SetShown(magnet, false);
  if (particles) particles->DisableMagnet();
}

void Controller::Multiply(float time) {
  GUIController::Instance()->StartScoreX2();
  scoreMultiplyTime = boosterTime = time;
  isMultiply = true;
  ItemBonus();
  // The name is the key that links stop and start, so both strings must be spelled alike.
  // Otherwise a second pickup would leave two routines draining scoreMultiplyTime.
  StopRoutine("CancleMultiply");
  StartRoutine("CancleMultiply", CancleMultiply());
}

engine::Routine Controller::CancleMultiply() {
  while (CountDown(scoreMultiplyTime, boosterTime)) co_await FrameWait();
  scoreMultiplyTime = 0;
  GUIController::Instance()->EndScoreX2();
  isMultiply = false;
}

void Controller::CoinMultiply(float time) {
  coinMultiplyTime = boosterTime = time;
  // Only the flag and the time are set here; coinMultiplyValue is left alone, and
  // ResetCoinMultiply returns it to 1 at the end.
  isCoinMultiply = true;
  ItemBonus();
  StopRoutine("CancelCoinMultiply");
  StartRoutine("CancelCoinMultiply", CancelCoinMultiply());
}

engine::Routine Controller::CancelCoinMultiply() {
  while (CountDown(coinMultiplyTime, boosterTime)) co_await FrameWait();
  coinMultiplyTime = 0;
  ResetCoinMultiply();
}

void Controller::BillMultiply(float time) {
  billMultiplyTime = boosterTime = time;
  isBillMultiply = true;
  ItemBonus();
  StopRoutine("CancelBillMultiply");
  StartRoutine("CancelBillMultiply", CancelBillMultiply());
}

engine::Routine Controller::CancelBillMultiply() {
  while (CountDown(billMultiplyTime, boosterTime)) co_await FrameWait();
  billMultiplyTime = 0;
  if (GameController* gc = Director()) {
    // These are the same resting values that ResetBillMultiply sets; change both places together.
    gc->billMultiplyValue = 1;
    gc->billOdds = 50;
  }
  isBillMultiply = false;
}

void Controller::ResetCoinMultiply() {
  isCoinMultiply = false;
  if (GameController* gc = Director()) gc->coinMultiplyValue = 1;
  // Raised on each call, including the one from Reset when no coin multiplier was running, so
  // listeners must cope with a finish that had no start.
  OnCoinMultiplierFinish.Raise();
}

void Controller::ResetBillMultiply() {
  isBillMultiply = false;
  if (GameController* gc = Director()) {
    gc->billOdds = 50;
    gc->billMultiplyValue = 1;
  }
}

// ---- shields -----------------------------------------------------------------------------

void Controller::StartTemporaryShield(float time) {
  // If a shield is already up, only its time and effect are renewed; the tutorial step counts just
  // for a shield that was off before.
  if (!isShield) {
    StartShield();
    if (Director() && Director()->tutorial) Director()->TutorialStepDone("shield", "Shield");
  }
  if (particles) particles->EnableTemporaryShield();
  shieldTime = boosterTime = time;
  StopRoutine("UpdateTemporaryShieldTime");
  StartRoutine("UpdateTemporaryShieldTime", UpdateTemporaryShieldTime());
}

engine::Routine Controller::UpdateTemporaryShieldTime() {
  while (CountDown(shieldTime, boosterTime)) co_await FrameWait();
  shieldTime = 0;
  if (particles) particles->DisableTemporaryShield();
  // Running out of time does not drop the shield while race hits remain: with raceShieldHits at 2,
  // isShield stays true and only the temporary effect goes.
  if (Director() && Director()->raceShieldHits <= 0) CancelShield();
}

void Controller::StartShield() {
  isShield = true;
  if (particles) particles->EnableShield();
}

void Controller::CancelShield() {
  if (particles) particles->DisableShield();
  isShield = false;
}

void Controller::DecreaseShieldHits() {
  GameController* gc = Director();
  // A temporary shield takes the hit before any race hit is spent. With 2 hits in stock, the first
  // blow zeroes the time and leaves 2, the next two bring the count to 1 and 0, and only then does
  // CancelShield run. Zeroing shieldTime also lets the countdown routine finish by itself and
  // remove its effect.
  if (IsTemporaryShieldActive()) {
    shieldTime = boosterTime = 0;
  } else if (gc) {
    gc->raceShieldHits -= 1;
    PowerUpDisplayController::Instance()->UpdatePowerUpShield();
  }
  if (gc && gc->raceShieldHits <= 0) CancelShield();
}

void Controller::ResetShields() {
  // Clears only the stock of hits; isShield is not touched, so a caller wanting the shield down
  // must clear it too, as Reset does.
  if (GameController* gc = Director()) gc->raceShieldHits = 0;
  PowerUpDisplayController::Instance()->UpdatePowerUpShield();
}

void Controller::FullMultiply() {
  if (isFullMultiply) return;
  isFullMultiply = true;
  GUIController::Instance()->ShowScoreReward();
}

void Controller::EndFullMultiply() {
  isFullMultiply = false;
  if (GameController* gc = Director()) gc->ResetFullMultiplyValue();
  GUIController::Instance()->ShowScoreReward();
}

void Controller::ResetImpulses() {
  GameController* gc = Director();
  if (!gc) return;
  // Unspent impulses are handed back before the race counter is cleared. Reversing the two lines
  // would return 0; as it stands, a repeated call adds nothing.
  ShopCharacter::instance()->AddImpulses(gc->raceTapTurbo);
  gc->raceTapTurbo = 0;
  PowerUpDisplayController::Instance()->UpdatePowerUpImpulse();
}

int Controller::NumItemsWithTimeBarActive() const {
  GameController* gc = Director();
  // Any car but the current player reports 0. For the player the result is 0 to 5, as nitro is not
  // counted; the magnet has no flag and is judged by its time.
  if (!gc || gc->player != this) return 0;
  return static_cast<int>(isMultiply) + static_cast<int>(magnetTime > 0) + static_cast<int>(isCoinMultiply) +
         static_cast<int>(isBillMultiply) + static_cast<int>(IsTemporaryShieldActive());
}

// ---- lights ------------------------------------------------------------------------------

void Controller::UpdateHeadLights() {
  GameAttribute* a = Attr();
  if (!a) return;
  // While nitro runs, or speed is still to be restored after the first side hit, the lamps flip
  // every 0.1 s, about five flashes a second. The early return keeps the day and night check below
  // from disturbing the blinking.
  if ((!a->speedRestored && a->StarterFirstSideHitDone()) || IsSprintActive()) {
    if (Time::time - headLightsTime >= 0.1f) {
      headLightsTime = Time::time;
      isHeadLightsOn = !isHeadLightsOn;
      if (isHeadLightsOn)
        TurnHeadLightsOn();
      else
        TurnHeadLightsOff();
    }
    return;
  }
  // Night is polled once a second, which also settles the lamps into the right state within a
  // second after blinking stops.
  if (Time::time - updateLightT >= 1.0f) {
    updateLightT = Time::time;
    if (SettingMaterial::Instance() && SettingMaterial::Instance()->IsNight())
      TurnHeadLightsOn();
    else
      TurnHeadLightsOff();
  }
}

void Controller::TurnHeadLightsOn() {
  // The first lamp stands for the whole set, making repeated calls cheap. Lamps must therefore be
  // switched together: one changed alone would be skipped by this early return.
  if (headLights.empty() || !headLights[0] || headLights[0]->activeSelf()) return;
  for (auto& l : headLights) SetShown(l, true);
}

void Controller::TurnHeadLightsOff() {
  if (headLights.empty() || !headLights[0] || !headLights[0]->activeSelf()) return;
  for (auto& l : headLights) SetShown(l, false);
}

void Controller::TurnPoliceLightsOn() {
  if (!policeLights) return;
  policeLights->SetActive(true);
  if (auto* a = policeLights->GetComponent<engine::Animation>()) a->Play();
}

void Controller::TurnPoliceLightsOff() {
  if (!policeLights) return;
  if (auto* a = policeLights->GetComponent<engine::Animation>()) a->Stop();
  policeLights->SetActive(false);
}

void Controller::EnablePilot() {
  for (auto& m : money) SetShown(m, true);
}

void Controller::DisablePilot() {
  for (auto& m : money) SetShown(m, false);
}

void Controller::Animation(float speed) {
  if (!model) return;
  if (anim) {
    MainMenuSceneController* menu = MainMenuSceneController::Instance();
    // The clip is looked up by the name the menu provides; without a menu or clip, only the wheels
    // follow the speed.
    if (menu && menu->vehicleRaceAnimation)
      if (engine::AnimationState* state = (*anim)[menu->vehicleRaceAnimation->name()]) state->SetSpeed(speed);
  }
  for (WheelRotation* w : wheels) {
    // Zero or less stops the wheels, which is how Dead uses Animation(0). animationSpeed is not
    // stored here; UpdateAnimationSpeed does both.
    if (speed > 0)
      w->EnableRotation(speed);
    else
      w->DisableRotation();
  }
}

void Controller::UpdateAnimationSpeed(float speed) {
  Animation(speed);
  animationSpeed = speed;
}

// ---- ramming police cars -----------------------------------------------------------------

void Controller::EnemyHit(engine::GameObject* other) {
  auto* police = other ? other->GetComponent<ControllerEnemyRandom>() : nullptr;
  if (!police) return;
  // The police car's road item has already handled the contact.
  GameAttribute* a = Attr();
  GameController* gc = Director();
  // A wrecked player earns nothing, even if contact with a police car goes on after life has
  // reached 0.
  if (!a || !gc || a->life <= 0) return;
  if (police->isEnemyRandomXL)
    AddEnemyScoreAndCoins(gc->scoreAddEnemyXL, gc->coinsAddEnemyXL, police);
  else
    AddEnemyScoreAndCoins(gc->scoreAddEnemy, gc->coinsAddEnemy, police);
  if (animatorController) animatorController->CharacterHit();
}

void Controller::AddEnemyScoreAndCoins(float scoreAdd, int coinsAdd, ControllerEnemyRandom* enemy) {
  GameAttribute* a = Attr();
  GameController* gc = Director();
  if (!a || !gc) return;
  a->ScoreAdd(scoreAdd, "ENEMY\n+");
  Missions::OnPoliceHit();
  gc->TutorialStepDone("enemy", "SlideHit");
  // For example, 5 coins with a multiplier of 2 give 5 x 2 x 2 = 20. The same number goes to the
  // on-screen text, the coin total and the missions, so they cannot disagree.
  const int coins = SaturatingMul(SaturatingMul(coinsAdd, gc->coinMultiplyValue), 2);  // every coin counts double
  GUIController::Instance()->TextAdd("COINS\n+" + std::to_string(coins), true);
  a->coin = SaturatingAdd(a->coin, coins);
  Missions::AddCoins(static_cast<float>(coins));
  if (enemy && !IsSprintActive()) enemy->GiveCoin();
}

// ---- crash and revive --------------------------------------------------------------------

engine::Routine Controller::Dead() {
  OnPlayerDead.Raise();
  TurnHeadLightsOff();
  StartRoutine(MoveBack());
  // Zeroing the times lets the countdown routines still running fall out of their loops and do
  // their own clean-up, such as hiding the magnet.
  shieldTime = boosterTime = scoreMultiplyTime = coinMultiplyTime = sprintTime = magnetTime = billMultiplyTime = 0;
  isShield = false;
  RampReset();
  animationSpeed = 0;
  Animation(0);
  if (animatorController) animatorController->CharacterDead();
  // Physics tumbles the car only when there is no death animation to play; running both would have
  // them compete for its pose.
  if (!animatorController || !animatorController->HasDeadAnimation()) EnablePhysics();
  GUIController::Instance()->DisablePauseBtt();

  float until = Time::time + 2.0f;
  while (Time::time < until) {
    UpdateDeadShadow();
    co_await FrameWait();
  }
  GameController* gc = Director();
  if (!gc) co_return;
  if (gc->tutorial) {
    gc->SaveMe();
    co_return;
  }
  GUIController::Instance()->SaveMeOn(gc->saveMeTime);
  gc->SetWaitTimeSaveMe();
  // Runs 0.1 s past waitTimeSM, so the display gets a last value at or just below zero. Only the
  // clock ends this loop: a revive has to stop this routine before it reaches ResetGame.
  while (Time::time < gc->waitTimeSM + 0.1f) {
    GUIController::Instance()->SaveMeUpdate(gc->waitTimeSM - Time::time);
    UpdateDeadShadow();
    co_await FrameWait();
  }
  GUIController::Instance()->SaveMeOff();
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(false);
  DisablePhysics();
  gc->ResetGame();
}

engine::Routine Controller::MoveBack() {
  glm::vec3 p = transform()->position();
  float targetZ = p.z - 0.5f;
  for (;;) {
    glm::vec3 cur = transform()->position();
    // The goal copies the current x and y each frame, so only z is pulled and a tumbling car keeps
    // its other movement.
    glm::vec3 goal(cur.x, cur.y, targetZ);
    if (glm::distance(cur, goal) <= 0.05f) break;
    // Covers a share of the remaining way, 1/30 per frame at 60 Hz, so 0.5 units shrink to the
    // 0.05 tolerance in about 68 frames. The clamp stops a long frame from overshooting.
    transform()->SetPosition(cur + (goal - cur) * std::clamp(2.0f * Time::deltaTime, 0.0f, 1.0f));
    co_await FrameWait();
  }
  co_await FrameWait();
}

void Controller::UpdateDeadShadow() {
  if (!shadow || !model) return;
  // Positive while the car leans less than 90 degrees. Beyond that the shadow is hidden, and this
  // method does not show it again; StartRace does.
  if (glm::dot(model->transform()->up(), glm::vec3(0, 1, 0)) > 0) {
    glm::vec3 p = shadow->transform()->position();
    float groundY = groundHeight == nullFloat ? 0.0f : groundHeight;
    shadow->transform()->SetPosition({p.x, groundY + 0.05f, p.z});
    // Only yaw is taken from the model, so the shadow stays flat on the ground while the car
    // pitches and rolls.
    float yaw = model->transform()->eulerAngles().y;
    shadow->transform()->SetRotation(engine::EulerToQuat({0, yaw, 0}));
  } else {
    shadow->SetActive(false);
  }
}

void Controller::ShowShadow(bool visible) { SetShown(shadow, visible); }

engine::Routine Controller::Flashing() {
  float end = Time::time + 1.3f;
  float lastSwitch = Time::time;
  bool visible = true;
  auto show = [this](bool v) {
    for (engine::MeshRenderer* r : renderers) r->SetEnabled(v);
  };
  show(true);
  while (Time::time < end) {
    if (Time::time - lastSwitch >= 0.1f) {
      lastSwitch = Time::time;
      visible = !visible;
      show(visible);
    }
    co_await FrameWait();
  }
  // The last flip may have left the car hidden, so the renderers are switched on again at the end.
  show(true);
}

}  // namespace game
