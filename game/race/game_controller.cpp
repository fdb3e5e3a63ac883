/*
 * Drives a race from its intro to its end or abandonment. Play runs as a coroutine over many
 * frames and hands over to StartPlaying, which arms the tutorial and then sets up clocks, camera,
 * car and police through InitGame. From there Update advances the race clock and, while the car is
 * running, the hints, score, speed ramp and police schedule. SaveMe revives the car within the
 * same run, ResetGame saves the result and stops the car, and EndPlaying clears the run flags for
 * the next start. Speed, distance, life and pause live in the shared GameAttribute, which is
 * checked for null before use.
 */
#include "game/race/game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/core/sound_manager.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "game/services/admob_ads_manager.h"
#include "game/services/app_event_handler.h"
#include "game/race/boss_manager.h"
#include "game/track/booster_manager.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/enemy_manager.h"
#include "game/screens/main_menu_scene_controller.h"
#include "game/progression/missions.h"
#include "game/track/setting_material.h"
#include "game/shop/shop_character.h"
#include "game/race/animator_controller.h"
#include "game/race/camera_follow.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/track/collider_spawn_check.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::FrameWait;
using engine::Time;

GameController* GameController::instace = nullptr;

namespace {
GameAttribute* Attr() { return GameAttribute::Instance(); }

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

// ---- scene start -------------------------------------------------------------------------

void GameController::Awake() {
  instace = this;
  SetShown(billParticles, false);
  SetShown(roadParticles, false);
  SetShown(newspaperParticles, false);
  SetShown(dustParticles, false);
}

// The pause handler must come off here, or the event would go on calling a destroyed controller.
// The static pointer is cleared just when it still points here, so a newer controller that has
// already run Awake stays registered.
void GameController::OnDestroy() {
  if (GameAttribute* a = GameAttribute::gameAttribute) a->OnPauseStateChanged.Remove(this, &GameController::OnPauseChanged);
  if (instace == this) instace = nullptr;
}

void GameController::Start() {
  firstPlay = GameData::LoadFirstPlay();
  saveMeUsed = GameData::LoadUsedSaveMe();
  tutorial = GameData::LoadTutorial();
  enemyFollowDistance = enemyFollowDistanceDefault;
  raceMultiplyValue = minfullMultiplyValue;
  SetShown(cloudParticles, false);
  if (firstPlay) {
    ShopCharacter* shop = ShopCharacter::instance();
    // Zeroed before the gift, so that a first run starts from three of each and not from three on
    // top of leftovers.
    shop->impulsesOwned = shop->shieldsOwned = shop->fullMultiplysOwned = 0;
    shop->AddImpulses(3);
    shop->AddShields(3);
    shop->AddFullMultiplys(3);
  }
  // Lane edges along x. The lane centres are -1.8, 0 and 1.8 and each edge lies half a lane (0.9)
  // from a centre, so the left lane spans -2.7 to -0.9.
  crossBorders = {-2.7f, -0.9f, 0.9f, 2.7f};
  if (GameAttribute* a = Attr()) a->OnPauseStateChanged.Add(this, &GameController::OnPauseChanged);
}

void GameController::OnPauseChanged() {
  if (Attr() && Attr()->pause)
    SoundManager::PauseGameplaySounds();
  else
    SoundManager::ResumeGameplaySounds();
}

// ---- the intro ---------------------------------------------------------------------------

void GameController::CreepStep(engine::Transform* car, engine::Transform* chaser, float d) {
  // The chaser moves the full step d while the car's step depends on the gap. Up to 4 units the
  // car also moves d and the gap holds; at 6 it moves (8 - 6) / 8 = a quarter of d, and from 8 on
  // it waits. Without a chaser the gap counts as 0 and the car moves at full step.
  const float gapLimit = 8.0f;
  float gap = chaser ? std::fabs(car->position().z - chaser->position().z) : 0.0f;
  float s = gap <= gapLimit * 0.5f ? d : d * std::clamp((gapLimit - gap) / gapLimit, 0.0f, 1.0f);
  car->Translate({0, 0, s}, engine::Space::World);
  if (chaser) chaser->Translate({0, 0, d}, engine::Space::World);
}

engine::Routine GameController::Play() {
  co_await FrameWait();
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->SnowMoving();
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->StartWeather();
  GUIController::Instance()->StartPlaying();
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->StartAnimation();
  SoundManager::Play("Bank");
  // Both timed waits of the intro count from this moment, so the second one includes the time
  // spent in the first.
  float t0 = Time::time;
  // A camera without its "Ini" clip paces the intro as a clip of length 0.
  float L = 0.0f;
  if (cameraFol) {
    if (auto* animation = cameraFol->GetComponent<engine::Animation>())
      if (engine::AnimationClip* ini = animation->GetClip("Ini")) L = ini->length();
  }
  // With L at 0 the condition holds at once, so a missing clip shortens the intro instead of
  // blocking it.
  co_await engine::Until([t0, L] { return Time::time - t0 >= L / 2.5f; });

  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->StartEnemyAnimation();
  engine::GameObject* carObject = ShopCharacter::instance()->GetPlayer();
  // A fixed step per frame, not scaled by frame time: a starterSpeed of 5 gives 0.085 units a
  // frame at any frame rate.
  const float d = 0.017f * (Attr() ? Attr()->starterSpeed : 5.0f);
  // Leaving here means StartPlaying is not reached, so gameplay stays as it was and Update does
  // not start a run.
  if (!carObject) {
    engine::Log::Error("race: no player car to start the run with");
    co_return;
  }
  engine::Transform* car = carObject->transform();
  engine::Transform* chaser = PlaceChaserForIntro(car);
  if (Controller* c = carObject->GetComponent<Controller>()) c->EnablePilot();
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->DisableSkinDommy();

  // The chaser is placed 10 units back and first closes to 8 while the car stands still. At 0.085
  // a frame that takes about 24 frames. A null chaser skips the loop.
  while (chaser && std::fabs(car->position().z - chaser->position().z) > 8.0f) {
    co_await FrameWait();
    chaser->Translate({0, 0, d}, engine::Space::World);
  }
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->AnimationRace(ShopCharacter::instance()->carIndex);
  while (Time::time - t0 < L - 0.01f) {
    co_await FrameWait();
    CreepStep(car, chaser, d);
  }
  SoundManager::Play("InitSkid");
  SoundManager::Play("InitSkidBang");
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->EndEnemyAnimation();
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->EndAnimation();
  InitCamera();
  // InitCamera has to come first, since this loop waits for the camera to turn forward. The cars
  // keep creeping so that they do not freeze during the turn.
  while (cameraFol && !cameraFol->IsLookingForward()) {
    co_await FrameWait();
    CreepStep(car, chaser, d);
  }
  if (!tutorial) {
    GUIController::Instance()->EnablePauseBtt();
    GUIController::Instance()->ShowConsumiblesBtt();
  }
  StartPlaying();
}

void GameController::InitCamera() {
  engine::GameObject* carObject = ShopCharacter::instance()->GetPlayer();
  if (cameraFol && carObject) cameraFol->Init(carObject->transform());
}

// ---- run start ---------------------------------------------------------------------------

void GameController::StartPlaying() {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Main();
  prefs.SetInt("Races", prefs.GetInt("Races", 0) + 1);
  prefs.Save();
  gameplay = true;
  // Runs before InitGame because it reads the initialized flag: on a fresh start the flag is still
  // false, so it leaves the player's input alone. InitGame sets the flag afterwards.
  TutorialInit();
  InitGame();
  SetShown(GameCrossPromotion, false);
}

void GameController::InitGame() {
  AdmobAdsManager::Instance()->ShowBanner();
  InitTimes();
  // Race time of the first rise in the number of random police cars, between 70 and 90 seconds
  // with the default ranges. UpdateEnemies draws the next one from the following entry.
  moreEnemiesTime = engine::Random::Range(moreEnemiesTimeMin[0], moreEnemiesTimeMax[0]);
  enemyWaves = false;
  // One random car may run from the start, or none when the pool allows none.
  numEnemies = EnemyManager::instance && EnemyManager::instance->maxRandomEnemies > 0 ? 1 : 0;
  const VehicleData* vehicle = PurchasesManager::Instance()->GetVehicle(ShopCharacter::instance()->carIndex);
  bool nearer = vehicle && vehicle->cameraNearer;
  if (cameraFol) cameraFol->distance = nearer ? cameraFol->distanceSmall : cameraFol->distanceDefault;
  enemyFollowDistance = nearer ? enemyFollowDistanceSmall : enemyFollowDistanceDefault;
  InitParticles();
  InitPlayer();
  InitEnemyFollow();
  enemyRandomXL = EnemyManager::instance ? EnemyManager::instance->specialEnemy : nullptr;
  if (GameAttribute* a = Attr()) a->Init();
  // The random cars are not set up here; Update does it once the race clock has passed
  // initEnemyRandomTime.
  enemyRandInitialized = false;
  updateGame = true;
  initialized = true;
  // Raised last, so listeners find the player, police and flags of the new run already in place.
  OnPlay.Raise();
}

void GameController::InitTimes() {
  // Each mark starts at minus two thirds of its interval, so a race clock at 0 is already part of
  // the way through the first wait: an interval of 60 gives -40, one of 15 gives -10.
  billTime = billMinTime / -1.5f;
  missionSymbolTime = missionSymbolMinTime / -1.5f;
  magicBoxTime = magicBoxMinTime / -1.5f;
  collectTime = collectMinTime / -1.5f;
  verticalObstacleTime = verticalObstacleMinTime / -1.5f;
  verticalCoinsTime = verticalCoinsMinTime / -1.5f;
  raceTime = 0;
  magicBoxCount = 0;
  BoosterManager::InitBoosterTimes();
}

void GameController::InitParticles() {
  if (cloudParticles && cameraFol) {
    glm::vec3 p = cloudParticles->transform()->position();
    // Only z follows the camera, 90 units ahead; x and y stay as placed in the scene. Update
    // repeats this each running frame.
    p.z = cameraFol->transform()->position().z + 90;
    cloudParticles->transform()->SetPosition(p);
  }
  SetShown(cloudParticles, true);
  SetShown(billParticles, false);
  SetShown(roadParticles, false);
  SetShown(newspaperParticles, false);
  SetShown(dustParticles, false);
}

void GameController::InitPlayer() {
  selectPlayer = GameData::LoadSelectPlayer();
  engine::GameObject* carObject = ShopCharacter::instance()->GetPlayer();
  // May be null when there is no car or it has no Controller, which is why later uses of player
  // test it first.
  player = carObject ? carObject->GetComponent<Controller>() : nullptr;
  ColliderSpawnCheck::player = carObject;
  if (player) player->InitPlayer();
}

// ---- every frame -------------------------------------------------------------------------

bool GameController::PlayerIsOnGameplay() const {
  GameAttribute* a = Attr();
  return a && !a->pause && a->isPlaying && PatternSystem::instance && PatternSystem::instance->loadingComplete;
}

bool GameController::PlayerIsRunning() const {
  GameAttribute* a = Attr();
  return a && a->life > 0 && PlayerIsOnGameplay();
}

void GameController::Update() {
  // Sits ahead of the running check below, so the clock depends just on gameplay and on no boss
  // having appeared.
  if (gameplay && !(BossManager::instance() && BossManager::instance()->BossHasAppeared())) raceTime += Time::deltaTime;
  // waitTimeSM is a deadline in engine time, so a paused countdown pushes it along with the clock.
  // With a deadline of 103 paused at 101 for 5 seconds, it becomes 108 at time 106 and 2 seconds
  // are still left.
  if (pauseSaveMe) waitTimeSM += Time::deltaTime;
  if (!(updateGame && gameplay && PlayerIsRunning())) return;

  if (!enemyRandInitialized && EnemyManager::instance && EnemyManager::instance->maxRandomEnemies > 0 &&
      raceTime > initEnemyRandomTime) {
    if (!tutorial) {
      InitEnemyRandom();
      // In the tutorial the random police wait for the police step and one more second after the
      // step before it. If no step has that id the index is -1 and the step test passes at once.
      enemyRandInitialized = true;
    } else if (tutorialStep >= GetTutorialStepInd("enemy") && raceTime - tutorialStepDoneTime > 1.0f) {
      InitEnemyRandom();
      enemyRandInitialized = true;
    }
  }
  TutorialUpdateGUI();
  if (!tutorial) UpdateDistanceScore();
  UpdateSpeedRamp();
  UpdateEnemies();
  if (cloudParticles && cameraFol) {
    glm::vec3 p = cloudParticles->transform()->position();
    p.z = cameraFol->transform()->position().z + 90;
    cloudParticles->transform()->SetPosition(p);
  }
}

// With a mission multiplier of 2, a full multiplier of 1 and a booster factor of 2, a speed of 10
// over 0.02 seconds adds (2 + 1) x 2 x 10 x 0.02 = 1.2.
void GameController::UpdateDistanceScore() {
  GameAttribute* a = Attr();
  if (!a) return;
  // Per-frame factor: (mission multiplier + full multiplier) x booster factor.
  float m = static_cast<float>(Missions::scoreMultiply);
  if (player && player->isFullMultiply) m += static_cast<float>(raceMultiplyValue);
  if (player && player->isMultiply) m *= static_cast<float>(a->multiplyValue);
  float gain = m * a->speed * Time::deltaTime;
  // A gain that would reach scoreMax is dropped whole, not clipped, and the missions do not get it
  // either.
  if (a->distance + gain < scoreMax) {
    a->distance += gain;
    Missions::AddDistance(gain);
    wasUpdatedLastFrame = !wasUpdatedLastFrame;
  }
  const auto& points = AppEventHandler::AchievementPoints;
  // The saved value is the index of the next achievement to reach; one past the end skips the
  // loop. Several can be passed in one frame. The thresholds need to be in ascending order,
  // because reaching a later one saves its index + 1 and passes over those before it.
  for (int i = GameData::LoadPlayerAchievements(); i >= 0 && i < static_cast<int>(points.size()); ++i) {
    if (a->distance < static_cast<float>(points[static_cast<size_t>(i)])) continue;
    if (AppEventHandler::IsPlayerGameCenterAuthenticated() && i < static_cast<int>(AppEventHandler::Achievements.size()))
      Vellox::Bridge::UnlockAchievement(AppEventHandler::Achievements[static_cast<size_t>(i)]);
    GameData::SavePlayerAchievements(i + 1);
  }
}

void GameController::UpdateSpeedRamp() {
  GameAttribute* a = Attr();
  if (!a) return;
  // Counts travel without score multipliers, so at speed 10 a 20-unit step comes every 2 seconds.
  distanceCheck += a->speed * Time::deltaTime;
  if (distanceCheck < speedAddEveryDistance) return;
  // A step that would overshoot is not taken: from 19.95 with 0.1 to add, the speed stays at
  // 19.95. countAddSpeed counts only steps taken, since GetSpeedTotalInc multiplies it by
  // speedAdd.
  if (a->speed + speedAdd <= speedMax && a->sideHit == a->sideHitMax && !tutorial) {
    a->speed += speedAdd;
    ++countAddSpeed;
  }
  // An active sprint may exceed the limit; otherwise the speed is pulled back to it.
  if (a->speed >= speedMax && !(player && player->IsSprintActive())) a->speed = speedMax;
  distanceCheck = 0;  // the surplus is dropped
}

// ---- save-me -----------------------------------------------------------------------------

void GameController::SetWaitTimeSaveMe() { waitTimeSM = Time::time + saveMeTime; }

void GameController::PauseSaveMeCountDown() {
  pauseSaveMe = true;
  SoundManager::Pause("SaveMe");
}

void GameController::ResumeSaveMeCountDown() {
  pauseSaveMe = false;
  SoundManager::Play("SaveMe");
}

void GameController::ResetSaveMe() {
  waitTimeSM = 0;
  pauseSaveMe = false;
  SoundManager::Stop("SaveMe");
}

// The first save-me is free and that use is stored. After it the cost is 1, then 2, 3 and so on,
// as SaveMe raises saveMeCount. Read the cost before calling SaveMe, which changes it and charges
// nothing itself.
int GameController::GetSaveMeCost() const {
  if (!saveMeUsed) return 0;
  return (Attr() ? Attr()->saveMeCount : 0) + 1;
}

void GameController::SaveMe() {
  // Stopped first, so that the death routine cannot carry on over the revived car.
  if (player) player->StopRoutine("Dead");
  if (tutorial) {
    // A revive in the tutorial goes back to the first step and leaves the save-me count and the
    // free use untouched.
    TutorialInit();
  } else {
    GUIController::Instance()->EnablePauseBtt();
    if (saveMeUsed) {
      if (Attr()) Attr()->saveMeCount += 1;
    } else {
      saveMeUsed = true;
      GameData::SaveUsedSaveMe(true);
      // Written to disk at once, so that quitting now does not bring the free save-me back.
      GameData::SaveToDisk();
    }
    Missions::OnPlayerUsesSaveMe();
    SoundManager::Play("BuyClick");
  }
  if (GameAttribute* a = Attr()) {
    a->ResetAttributesSaveMe();
    a->ResetSceneElements();
  }
  if (CameraFollow::instace) CameraFollow::instace->Reset();
  // Stop the cars before parking them: ResetEnemies rebuilds the enemyRandom list from the pool
  // and only sets positions.
  StopRandomEnemies();
  ResetEnemies();
  if (GameAttribute* a = Attr()) {
    a->ResetController();
    // Set after the attribute resets above, so this value is the one the revived run continues
    // with.
    a->speed = a->GetSpeedWithoutEffects();
  }
  if (player) {
    player->UpdateAnimationSpeed(1);
    player->EnableUpdateAction();
    player->StartRoutine(player->Flashing());
    if (player->animatorController) player->animatorController->CharacterRun();
  }
  if (enemyFollow) {
    enemyFollow->TurnPoliceLightsOff();
    enemyFollow->EnableUpdateAction();
  }
  OnPlayerUsedSaveMe.Raise();
  GUIController::Instance()->ShowConsumiblesBtt();
}

// ---- game over and leaving ---------------------------------------------------------------

void GameController::ResetGame() {
  OnGameFinished.Raise();
  if (player) player->ResetImpulses();
  // This is what halts the per-frame work, as PlayerIsRunning turns false; gameplay and updateGame
  // stay set until EndPlaying.
  if (GameAttribute* a = Attr()) a->isPlaying = false;
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->ResetCurve();
  if (player) {
    player->StopAllRoutines();
    player->SetEnabled(false);
  }
  // The race is saved before EndRace brings up the end of the race on screen.
  GameData::SaveRace();
  GameData::SaveToDisk();
  GUIController::Instance()->EndRace();
  pauseSaveMe = false;
  AppEventHandler::UpdateAddRaces();
  GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

void GameController::EndPlaying() {
  OnGameFinished.Raise();
  // All three must drop together: Update stops on the first two, and a cleared initialized keeps
  // the next TutorialInit from touching the player's input.
  gameplay = updateGame = initialized = false;
  InitTimes();
  if (GameAttribute* a = Attr()) {
    a->Reset();
    a->pause = false;
  }
  DisableEnemies();
  GUIController::Instance()->StopPlaying();
  // InitGame does not reset these two, so the next run's speed ramp relies on their being cleared
  // here.
  countAddSpeed = 0;
  distanceCheck = 0;
  SetShown(cloudParticles, false);
  GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

// Finishes at once, so a caller awaiting it is not held up.
engine::Routine GameController::OnScorePanelOpened() { co_return; }

// ---- consumables -------------------------------------------------------------------------

void GameController::GotImpulse(int num) { ShopCharacter::instance()->AddImpulses(num); }

void GameController::GotShield(int num) { ShopCharacter::instance()->AddShields(num); }

void GameController::GotFullMultiply(int num) { ShopCharacter::instance()->AddFullMultiplys(num); }

}  // namespace game
