/*
 * Stages the selected car for the menu, then hands the same set over to the run intro. InitVehicle
 * swaps the car instance and parks it, and InitMainMenuScene resets the swing and the blinking and
 * poses the camera around it, so the car must come first. Update then moves camera, headlights and
 * particles each frame, the first two gated by cameraSpring and lightsMainMenu. StartAnimation
 * clears both flags and plays the camera's clip, which EndAnimation stops. The other systems are
 * reached through global instances, several of which may be absent in a given scene, hence the
 * null checks.
 */
#include "game/screens/main_menu_scene_controller.h"

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/purchases_manager.h"
#include "game/track/character_particles_pool.h"
#include "game/track/setting_material.h"
#include "game/race/animator_controller.h"
#include "game/race/camera_follow.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/enemy_manager.h"
#include "game/race/game_controller.h"
#include "game/shop/shop_character.h"
#include "game/track/collider_spawn_check.h"
#include "game/track/wheel_rotation.h"

namespace game {

using engine::Time;

MainMenuSceneController* MainMenuSceneController::instance = nullptr;

namespace {

// No frame time enters the step, so the swing's speed follows the frame rate: at 60 frames a
// second and pixel size 1 it is 0.03 units a second, at pixel size 2 half that.
constexpr float kSwingStepAtPixelSize1 = 0.0005f;  // units per frame
constexpr float kSwingRestSeconds = 2.0f;
constexpr float kParticlesAfterSeconds = 3.0f;     // engine time since start
// Added to the camera's z: with the camera at z 10 the bills sit at 7.5.
constexpr float kBillsAheadOfCamera = -2.5f;       // units along z

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

engine::Animation* CameraClips() {
  return CameraFollow::instace ? CameraFollow::instace->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

// ---- component hooks ----------------------------------------------------------------------

void MainMenuSceneController::Awake() {
  instance = this;
  // Composed once from the builder's values, so those must be set before Awake; changing them
  // later moves neither the parked car nor CameraPoint's fallback.
  playerInitialPosition = {0, vehicleRideHeight, vehicleInitialPositionZ};
  purchasesManager = PurchasesManager::Instance();
  // SwingCamera divides by this: zero would give an infinite step, and a negative size would push
  // the distance away from the end it is heading for.
  if (devicePixelSize <= 0) {
    engine::Log::Error(engine::Str("menu scene: pixel size ", devicePixelSize, " is not positive; using 1"));
    devicePixelSize = 1;
  }
  if (cameraMinDistanceToVehicles > cameraMaxDistanceToVehicles)
    engine::Log::Error("menu scene: the camera swing's minimum is above its maximum; the camera will not rest");
  for (engine::Animation* a : bankDoors)
    if (a) a->Stop();
  for (engine::Animation* a : bankPolices)
    if (a) a->Stop();
}

// An instance that registered itself in the meantime keeps its place.
void MainMenuSceneController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// InitVehicle has to precede InitMainMenuScene: it turns the police lights off where the other
// turns them on, and the camera is placed from the car's position.
void MainMenuSceneController::Start() {
  StartRoutine("ShowParticles", ShowParticles());
  InitVehicle(ShopCharacter::instance()->carIndex);
  InitMainMenuScene();
}

// The particles come last so that they use the camera position of this frame. They have no flag
// and go on following during the intro.
void MainMenuSceneController::Update() {
  if (cameraSpring) SwingCamera();
  if (lightsMainMenu) BlinkHeadLights();
  FollowCameraWithParticles();
}

// The wait counts from engine start, not from the opening of the menu, so a scene started after 3
// seconds shows the particles without waiting. They are moved right after activation so they do
// not appear at an old place.
engine::Routine MainMenuSceneController::ShowParticles() {
  while (Time::time < kParticlesAfterSeconds) co_await engine::NextFrame();
  if (GameController* gc = GameController::instace) {
    SetShown(gc->billParticles, true);
    SetShown(gc->roadParticles, true);
    SetShown(gc->newspaperParticles, true);
    SetShown(gc->dustParticles, true);
  }
  FollowCameraWithParticles();
}

// ---- the set ------------------------------------------------------------------------------

engine::GameObject* MainMenuSceneController::SelectedCar() const {
  // Looked up on each call, since InitVehicle replaces instances and a kept pointer could outlive
  // its car. A vehicle without an instance gives null, which the callers treat as nothing to do.
  VehicleData* v = purchasesManager ? purchasesManager->GetVehicle(ShopCharacter::instance()->carIndex) : nullptr;
  return v ? v->vehicleInstance.get() : nullptr;
}

Controller* MainMenuSceneController::SelectedController() const {
  engine::GameObject* car = SelectedCar();
  return car ? car->GetComponent<Controller>() : nullptr;
}

void MainMenuSceneController::InitVehicle(int index) {
  if (!purchasesManager) return;
  std::vector<VehicleData>& cars = purchasesManager->vehicles;
  // Tested before anything is touched, so a bad index leaves the present car standing.
  if (index < 0 || index >= static_cast<int>(cars.size())) {
    engine::Log::Error(engine::Str("menu scene: no car ", index, " in the catalogue"));
    return;
  }
  // The shared effects go back to the pool before their car can go.
  if (CharacterParticlesPool* pool = CharacterParticlesPool::Instance()) pool->ResetPool();
  // The player's input settings go over to the car that replaces theirs. A car about to be
  // destroyed leaves the scene now (destruction waits for the frame's end, and the street's
  // spawn check would still see it where the last run ended) and the race lets go of it.
  bool keyInput = false, touchInput = true, carried = false;
  GameController* gc = GameController::instace;
  // With car 0 standing and index 2, car 0 gives its settings and is switched off. Calling again
  // with the index that already stands finds no other car, so `carried` stays false and that car
  // keeps its own settings.
  for (size_t j = 0; j < cars.size(); ++j) {
    engine::GameObject* old = cars[j].vehicleInstance.get();
    if (!old || static_cast<int>(j) == index) continue;
    if (auto* c = old->GetComponent<Controller>()) {
      keyInput = c->keyInput;
      touchInput = c->touchInput;
      carried = true;
      if (gc && gc->player == c) gc->player = nullptr;
    }
    if (ColliderSpawnCheck::player.get() == old) ColliderSpawnCheck::player.reset();
    old->SetActive(false);
  }
  // Runs after the loop above because that one still reads the old instances; exactly one entry
  // gets true.
  for (size_t j = 0; j < cars.size(); ++j) cars[j].InstantiateVehicleIf(static_cast<int>(j) == index);
  VehicleData& chosen = cars[static_cast<size_t>(index)];
  if (SettingMaterial* setting = SettingMaterial::Instance())
    for (const std::string& material : chosen.NecessaryMaterialsOnCurvedShader()) setting->LoadTemporalMaterial(material);
  engine::GameObject* car = chosen.vehicleInstance.get();
  if (!car) return;
  if (auto* c = car->GetComponent<Controller>()) {
    // Without a previous car the locals hold mere defaults, which must not overwrite the new car's
    // own settings.
    if (carried) {
      c->keyInput = keyInput;
      c->touchInput = touchInput;
    }
    c->TurnPoliceLightsOff();
    c->SetEnabled(false);  // the car does not drive in the menu
    if (engine::Animation* a = c->anim) {
      // Only an animation object with this tag fades to the menu clip; others, or all of them when
      // no clip is set, are stopped. AnimationRace makes the same choice for the run.
      if (a->gameObject()->CompareTag("IdleAnimIni") && vehicleMainMenuAnimation) {
        if (engine::AnimationState* s = (*a)[vehicleMainMenuAnimation->name()]) s->SetSpeed(1);
        a->CrossFade(vehicleMainMenuAnimation->name());
      } else {
        a->Stop();
      }
    }
    if (c->animatorController) c->animatorController->PlayerIdle();
  }
  for (WheelRotation* w : car->GetComponentsInChildren<WheelRotation>(true)) w->DisableRotation();
  // glm takes w first, so this is the identity rotation.
  car->transform()->SetPositionAndRotation(playerInitialPosition, glm::quat(1, 0, 0, 0));
}

// Switches back on what StartAnimation switched off. The blink starts dark with its clock at now,
// so the first dark phase lasts its full time. cameraIsGettingCloser is not reset: the swing goes
// on in its last direction.
void MainMenuSceneController::InitMainMenuScene() {
  cameraSpring = true;
  headLightsOn = false;
  headLightsTime = Time::time;
  lightsMainMenu = true;
  if (Controller* c = SelectedController()) c->TurnPoliceLightsOn();
  cameraCurrentDistanceToVehicle = cameraInitialDistanceToVehicles;
  cameraCurrentZ = cameraInitialZ;
  if (CameraFollow* cam = CameraFollow::instace) {
    engine::Transform* t = cam->transform();
    // Rotation first: the position is measured along the forward direction that results from it.
    t->SetLocalRotation(engine::EulerToQuat(cameraRotation));
    t->SetLocalPosition(CameraPoint(t->forward()));
  }
  for (engine::Animation* a : bankDoors) ShowFirstFrame(a);
  for (engine::Animation* a : bankPolices) ShowFirstFrame(a);
}

// Play gives Sample a clip to pose from at time zero, and Stop keeps it from running on. Without
// the Sample, the clip would be stopped before a frame had applied its pose.
void MainMenuSceneController::ShowFirstFrame(engine::Animation* a) {
  if (!a) return;
  a->Rewind();
  a->Play();
  a->Sample();
  a->Stop();
}

// Starts at the car's x and z but at cameraHeight, then backs off along `f`. With the car at z 10,
// cameraHeight 2, f (0, -0.6, 0.8), distance 5 and cameraCurrentZ 1, y is 2 + 3 = 5 and z is 10 -
// 4 + 1 = 7.
glm::vec3 MainMenuSceneController::CameraPoint(const glm::vec3& f) const {
  engine::GameObject* car = SelectedCar();
  glm::vec3 at = car ? car->transform()->position() : playerInitialPosition;
  return glm::vec3(at.x, cameraHeight, at.z) - f * cameraCurrentDistanceToVehicle +
         glm::vec3(0, 0, 1) * cameraCurrentZ;
}

void MainMenuSceneController::TurnSelectedVehicleLightsOn() {
  if (Controller* c = SelectedController()) c->TurnPoliceLightsOn();
}

void MainMenuSceneController::EnablePilot() {
  if (Controller* c = SelectedController()) c->EnablePilot();
}

void MainMenuSceneController::DisablePilot() {
  if (Controller* c = SelectedController()) c->DisablePilot();
}

// ---- every frame --------------------------------------------------------------------------

void MainMenuSceneController::SwingCamera() {
  const float step = kSwingStepAtPixelSize1 / devicePixelSize;
  const float now = Time::time;
  // Each step stamps cameraUpdateTime, so at an end the rest counts from the last step. The
  // distance is not clamped: with a minimum of 3 and a step of 0.0005, 3.0002 goes to 2.9997,
  // stays there for 2 seconds, and then the direction turns.
  if (cameraIsGettingCloser) {
    if (cameraCurrentDistanceToVehicle > cameraMinDistanceToVehicles) {
      cameraCurrentDistanceToVehicle -= step;
      cameraUpdateTime = now;
    } else if (now - cameraUpdateTime > kSwingRestSeconds) {
      cameraIsGettingCloser = false;
    }
  } else {
    if (cameraCurrentDistanceToVehicle < cameraMaxDistanceToVehicles) {
      cameraCurrentDistanceToVehicle += step;
      cameraUpdateTime = now;
    } else if (now - cameraUpdateTime > kSwingRestSeconds) {
      cameraIsGettingCloser = true;
    }
  }
  if (CameraFollow* cam = CameraFollow::instace) cam->transform()->SetPosition(CameraPoint(cam->transform()->forward()));
}

// The controller's headLightsOn and headLightsOff are durations in seconds, while this class's
// headLightsOn is the current state. Durations of 0.5 and 2 give a cycle of about 2.5 seconds.
// Between changes the state is applied again each frame, so a car swapped in mid-phase picks it
// up.
void MainMenuSceneController::BlinkHeadLights() {
  Controller* c = SelectedController();
  if (!c) return;
  const float now = Time::time;
  if (headLightsOn) {
    if (now - headLightsTime > c->headLightsOn) {
      c->TurnHeadLightsOff();
      headLightsOn = false;
      headLightsTime = now;
    } else {
      c->TurnHeadLightsOn();
    }
  } else {
    if (now - headLightsTime > c->headLightsOff) {
      c->TurnHeadLightsOn();
      headLightsOn = true;
      headLightsTime = now;
    } else {
      c->TurnHeadLightsOff();
    }
  }
}

// Changes z only, and only for the bills and the dust; x and y stay as they were set.
void MainMenuSceneController::FollowCameraWithParticles() {
  GameController* gc = GameController::instace;
  CameraFollow* cam = CameraFollow::instace;
  if (!gc || !cam) return;
  const float z = cam->transform()->position().z;
  auto placeAlongZ = [](const engine::Ref<engine::GameObject>& o, float atZ) {
    if (!o) return;
    glm::vec3 p = o->transform()->position();
    o->transform()->SetPosition({p.x, p.y, atZ});
  };
  placeAlongZ(gc->billParticles, z + kBillsAheadOfCamera);
  placeAlongZ(gc->dustParticles, z);
}

// ---- the run intro ------------------------------------------------------------------------

void MainMenuSceneController::StartAnimation() {
  anim = true;
  // Both flags must fall before the clip and the steady lights start, or Update would overwrite
  // the camera's position and go on blinking.
  cameraSpring = false;
  lightsMainMenu = false;
  StopAllRoutines();  // also the particles' wait, when Play comes within the first seconds
  Controller* car = SelectedController();
  if (car) car->TurnPoliceLightsOff();
  ControllerEnemyFollow* chaser = EnemyManager::instance ? EnemyManager::instance->followerEnemy : nullptr;
  const SettingMaterial* setting = SettingMaterial::Instance();
  // Without material settings it counts as day.
  const bool night = setting && setting->IsNight();
  // The cast gives both entries one type, which the braced list needs. The chaser thus gets the
  // same headlights as the player's car.
  for (Controller* c : {car, static_cast<Controller*>(chaser)}) {
    if (!c) continue;
    if (night)
      c->TurnHeadLightsOn();
    else
      c->TurnHeadLightsOff();
  }
  if (engine::Animation* clips = CameraClips()) clips->Play("Ini");
  for (engine::Animation* a : bankDoors)
    if (a) a->Play();
  for (engine::Animation* a : bankPolices)
    if (a) a->Play();
  GameController* gc = GameController::instace;
  // This is the race's player, not SelectedController; InitVehicle may have cleared it, and then
  // no pilot is disabled here.
  if (gc && gc->player) gc->player->DisablePilot();
}

// The flag is set even without a chaser, so IsEnemyAnimation holds until EndEnemyAnimation in
// either case. The place is relative to the chaser's parent, 5 units back along z.
void MainMenuSceneController::StartEnemyAnimation() {
  enemyAnim = true;
  ControllerEnemyFollow* chaser = EnemyManager::instance ? EnemyManager::instance->followerEnemy : nullptr;
  if (!chaser) return;
  chaser->gameObject()->SetActive(true);
  chaser->transform()->SetLocalPosition({0, 0, -5});
  chaser->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

// Takes the car from the argument, not from the shop's selection. A car without the tag plays its
// default clip here, where the menu had stopped it; one without a controller still gets turning
// wheels.
void MainMenuSceneController::AnimationRace(int carIndex) {
  VehicleData* v = purchasesManager ? purchasesManager->GetVehicle(carIndex) : nullptr;
  engine::GameObject* car = v ? v->vehicleInstance.get() : nullptr;
  if (!car) return;
  auto* c = car->GetComponent<Controller>();
  if (engine::Animation* a = c ? c->anim : nullptr) {
    if (a->gameObject()->CompareTag("IdleAnimIni") && vehicleRaceAnimation) {
      if (engine::AnimationState* s = (*a)[vehicleRaceAnimation->name()]) s->SetSpeed(1);
      a->CrossFade(vehicleRaceAnimation->name());
    } else {
      a->Play();
    }
  }
  for (WheelRotation* w : car->GetComponentsInChildren<WheelRotation>(true)) w->EnableRotation(1);
}

// Does not bring the swing back; that waits for InitMainMenuScene.
void MainMenuSceneController::EndAnimation() {
  anim = false;
  if (engine::Animation* clips = CameraClips()) clips->Stop();
}

}  // namespace game
