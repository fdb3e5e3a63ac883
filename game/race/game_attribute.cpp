/*
 * Holds the state of one run and the rules that change it. Init starts a run and opens the first
 * recovery window; ResetAttributesSaveMe revives the player within the same run, and Reset puts
 * the scene and cars back. Score and coins also feed the missions and the interface. The recovery
 * window is a routine that runs beside the game, watching life, sideHit and pause, and gives back
 * the speed taken by a side hit.
 */
#include "game/race/game_attribute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/saturating.h"
#include "game/core/sound_manager.h"
#include "game/track/character_particles_controller.h"
#include "game/progression/missions.h"
#include "game/race/animator_controller.h"
#include "game/race/camera_follow.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/track/pattern_system.h"
#include "engine/audio/audio_listener.h"

namespace game {

using engine::Time;

GameAttribute* GameAttribute::gameAttribute = nullptr;

GameAttribute* GameAttribute::Instance() {
  // Looks the object up by name if Awake has not yet set the pointer; the result can still be
  // null.
  if (!gameAttribute) {
    if (engine::GameObject* singleton = engine::GameObject::Find("GameSingleton"))
      gameAttribute = singleton->GetComponent<GameAttribute>();
  }
  return gameAttribute;
}

// Adds decimals until the text reads back as the same float: 2.5 fails with none and succeeds with
// one. If nine are not enough, the nine-decimal text is returned.
std::string ShortestNumber(float value) {
  char buffer[64];
  // Plain decimals only: a label reads "+500", never "+5e+02".
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

void GameAttribute::Awake() { gameAttribute = this; }

void GameAttribute::Start() { starterFirstSideHitCounterReset = starterSideHitCounterReset * 0.5f; }

void GameAttribute::OnDestroy() {
  if (gameAttribute == this) gameAttribute = nullptr;
}

// ---- life cycle --------------------------------------------------------------------------

void GameAttribute::Init() {
  Missions::missionGroupRace = Missions::missionGroup;
  GUIController::Instance()->UpdateInfoMissions(false);
  if (PatternSystem::instance) PatternSystem::instance->ResetCounters();
  // Must come before the counter starts: the counter's loop ends at once if life is zero or
  // sideHit is already at its maximum.
  ResetAttributes();
  StartSideHitCounter(0, true);  // the chaser runs through the opening window
}

void GameAttribute::ResetAttributes() {
  coin = bill = 0;
  distance = 0;
  saveMeCount = 0;
  speed = starterSpeed;
  life = starterLife;
  sideHit = starterSideHit;
  sideHitCounterReset = starterSideHitCounterReset;
  sideHitCounterSlow = starterSideHitCounterSlow;
  pause = suspended = ageless = deleyDetect = false;
  isPlaying = true;
  Missions::ResetMissionAttributes();
}

// Unlike ResetAttributes, this leaves score, coins, bills, speed and saveMeCount as they were.
// Life and sideHit are again set before the counter starts.
void GameAttribute::ResetAttributesSaveMe() {
  life = starterLife;
  sideHit = starterSideHit;
  StartSideHitCounter(0, true);
  pause = suspended = ageless = deleyDetect = false;
  isPlaying = true;
  if (PatternSystem::instance) PatternSystem::instance->ResetCountersSaveMe();
}

void GameAttribute::Reset() {
  if (PatternSystem::instance) PatternSystem::instance->ResetCounters();
  ResetSceneElements();
  if (CameraFollow::instace) CameraFollow::instace->Reset();
  ResetController();
  GameController* gc = GameController::instace;
  if (gc && gc->player) gc->player->EndFullMultiply();
  // Ends the recovery window as well, so it cannot add speed later on.
  StopAllRoutines();
}

void GameAttribute::ResetSceneElements() {
  if (PatternSystem::instance) PatternSystem::instance->Reseted();
}

void GameAttribute::ResetController() {
  GameController* gc = GameController::instace;
  if (gc && gc->player) {
    Controller* p = gc->player;
    p->Reset();
    p->jumpTime = p->magnetTime = p->scoreMultiplyTime = p->sprintTime = 0;
    p->DisablePhysics();
    if (p->particles) p->particles->DisableAll();
    if (p->animatorController) p->animatorController->PlayerIdle();
  }
  if (gc && gc->enemyFollow) {
    gc->enemyFollow->Reset();
    gc->enemyFollow->DisablePhysics();
  }
  SoundManager::FadeOut("Nitro", 0.5f);
}

// ---- score -------------------------------------------------------------------------------

void GameAttribute::ScoreAdd(float addScore, const std::string& text) {
  GameController* gc = GameController::instace;
  if (!gc || gc->tutorial) return;
  // The bonus factor adds the full multiplier after the booster factor, unlike the per-frame score.
  int m = Missions::scoreMultiply;
  Controller* p = gc->player;
  if (p && p->isMultiply) m *= multiplyValue;
  if (p && p->isFullMultiply) m += gc->raceMultiplyValue;
  // With scoreMultiply 3, multiplyValue 2 and raceMultiplyValue 5, both boosters give 3 * 2 + 5 =
  // 11, so 500 becomes 5500.
  float bonus = static_cast<float>(m) * addScore;
  // A bonus that would reach the maximum is dropped whole, not clipped, and neither missions nor
  // the floating text see it.
  if (distance + bonus < gc->scoreMax) {
    distance += bonus;
    Missions::AddDistance(bonus);
    GUIController::Instance()->TextAdd(text + ShortestNumber(bonus), false);
  }
}

void GameAttribute::AddCoins(float coinAmount) {
  GameController* gc = GameController::instace;
  int f = (gc ? gc->coinMultiplyValue : 1) * 2;  // every coin picked up counts double
  // The run's count is a whole number while the missions get the float product: 3 coins with
  // coinMultiplyValue 2 make a factor of 4 and add 12 to both.
  coin = SaturatingAdd(coin, SaturatingMul(SaturatingCount(coinAmount), f));
  Missions::AddCoins(coinAmount * static_cast<float>(f));
  GUIController::Instance()->HighlightCoinIcon();
}

// ---- side hits ---------------------------------------------------------------------------

void GameAttribute::StartSideHitCounter(float restoreSpeed, bool firstTime) {
  GameController* gc = GameController::instace;
  if (gc && gc->enemyFollow) StartRoutine(gc->enemyFollow->Run());
  firstTimeHitCounter = firstTime;
  float window;
  if (gc && gc->tutorial)
    window = std::min(sideHitCounterSlow, starterSideHitCounterSlow);
  else
    window = firstTime ? starterFirstSideHitCounterReset : starterSideHitCounterReset;
  sideHitCounterReset = window;
  // Refilled only now, because the tutorial window above is taken from what was left of the slow
  // time.
  sideHitCounterSlow = starterSideHitCounterSlow;
  StartRoutine(UpdateSideHitCounter(restoreSpeed));
}

// Runs until both timers are used up, the player dies or sideHit reaches its maximum. Time counts
// only while the game is playing and not paused. speedRestored makes sure restoreSpeed is added
// once: normally when the slow time ends, after 5 of the 20 seconds by default.
engine::Routine GameAttribute::UpdateSideHitCounter(float restoreSpeed) {
  speedRestored = false;
  while ((sideHitCounterReset > 0 || sideHitCounterSlow > 0) && life > 0 && sideHit != sideHitMax) {
    if (!pause && isPlaying) {
      sideHitCounterReset -= Time::deltaTime;
      sideHitCounterSlow -= Time::deltaTime;
    }
    if (!speedRestored && sideHitCounterSlow <= 0) {
      speedRestored = true;
      speed += restoreSpeed;
    }
    co_await engine::FrameWait();
  }
  GameController* gc = GameController::instace;
  // The window is over, so the chaser is told to stop if it is still running.
  if (gc && gc->enemyFollow && gc->enemyFollow->running) gc->enemyFollow->stoping = true;
  // Health restored before the slow time ended leaves the speed still owed. After a death it is
  // not paid back.
  if (sideHit == sideHitMax && !speedRestored) {
    speed += restoreSpeed;
    speedRestored = true;
  }
}

bool GameAttribute::StarterFirstSideHitDone() const {
  GameController* gc = GameController::instace;
  return gc && gc->raceTime > starterFirstSideHitCounterReset;
}

// The speed the run has built up by its steps, without reading the current speed: start 5, step
// 0.5 and 4 steps give 7, capped at speedMax.
float GameAttribute::GetSpeedWithoutEffects() const {
  GameController* gc = GameController::instace;
  if (!gc) return starterSpeed;
  return std::min(gc->speedMax, starterSpeed + gc->speedAdd * static_cast<float>(gc->countAddSpeed));
}

void GameAttribute::ActiveShakeCamera() {
  if (CameraFollow::instace) CameraFollow::instace->ActiveShake();
}

// ---- pause -------------------------------------------------------------------------------

namespace {
// Visits the player, chaser, random cars and XL car as plain Controllers, skipping null ones.
template <typename Fn>
void ForEachCar(Fn fn) {
  GameController* gc = GameController::instace;
  if (!gc) return;
  if (gc->player) fn(static_cast<Controller*>(gc->player));
  if (gc->enemyFollow) fn(static_cast<Controller*>(gc->enemyFollow));
  for (ControllerEnemyRandom* e : gc->enemyRandom)
    if (e) fn(static_cast<Controller*>(e));
  if (gc->enemyRandomXL) fn(static_cast<Controller*>(gc->enemyRandomXL));
}
}  // namespace

void GameAttribute::Pause() {
  // Only the playback is set to 0; Resume relies on animationSpeed still holding each car's own
  // rate.
  ForEachCar([](Controller* c) { c->Animation(0); });
  GameController* gc = GameController::instace;
  if (gc && gc->player && gc->player->particles) gc->player->particles->PauseNitro();
  SoundManager::PlayPauseMusic();
  // Set before the event is raised, so listeners that read the flag see the new state.
  pause = true;
  OnPauseStateChanged.Raise();
}

void GameAttribute::Resume() {
  engine::AudioListener::volume = 1.0f;
  ForEachCar([](Controller* c) { c->Animation(c->animationSpeed); });
  GameController* gc = GameController::instace;
  if (gc && gc->player && gc->player->particles) gc->player->particles->ResumeNitro();
  SoundManager::StopPauseMusic();
  pause = false;
  OnPauseStateChanged.Raise();
}

// ---- tutorial speed ----------------------------------------------------------------------

void GameAttribute::SlowSpeedTutorial() { speed = std::max(0.0f, speed - 0.5f); }

// Returns to the starting speed however many slowing steps were taken.
void GameAttribute::NormalSpeedTutorial() { speed = starterSpeed; }

}  // namespace game
