// Per-run attributes: score, coins, bills, speed, life, side-hit health and its recovery
// window, pause and resume. One component on the scene object "GameSingleton".
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class GameAttribute : public engine::Component {
 public:
  // ---- tuning (values at run start and after a revive)
  float starterSpeed = 5;
  float starterLife = 1;
  float starterSideHit = 1;
  float sideHitMax = 2;
  float starterSideHitCounterReset = 20;      // seconds of recovery window after a side hit
  float starterFirstSideHitCounterReset = 0;  // set at the first frame to half the above
  float starterSideHitCounterSlow = 5;        // seconds of slow time after a side hit

  // ---- the run (reset at run start; coins, bills and score survive a revive)
  float distance = 0;  // the run's score
  int coin = 0;
  int bill = 0;
  bool isPlaying = false;
  bool pause = false;
  bool suspended = false;
  bool ageless = false;
  bool deleyDetect = false;
  int multiplyValue = 0;
  int saveMeCount = 0;
  float speed = 5;
  float life = 3;
  float sideHit = 2;
  float sideHitCounterReset = 20;
  float sideHitCounterSlow = 5;
  bool firstTimeHitCounter = false;
  bool speedRestored = false;

  static GameAttribute* gameAttribute;
  static GameAttribute* Instance();
  engine::Event<> OnPauseStateChanged;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- life cycle
  void Init();
  void ResetAttributes();
  void ResetAttributesSaveMe();
  void Reset();
  void ResetSceneElements();
  void ResetController();

  // ---- score
  void ScoreAdd(float addScore, const std::string& text);
  void AddCoins(float coinAmount);

  // ---- side hits
  void StartSideHitCounter(float restoreSpeed, bool firstTime);
  void RestoreSideHit() { sideHit = sideHitMax; }
  bool SideHitRestored() const { return sideHit == sideHitMax; }
  bool SideHitSpeedRestored() const { return speedRestored; }
  bool StarterFirstSideHitDone() const;
  float GetSpeedWithoutEffects() const;
  void ActiveShakeCamera();

  // ---- pause
  void Pause();
  void Resume();

  // ---- tutorial speed helpers
  void SlowSpeedTutorial();
  void NormalSpeedTutorial();

 private:
  engine::Routine UpdateSideHitCounter(float restoreSpeed);
};

// Shortest decimal form of a bonus for the floating texts: 500 -> "500", 2.5 -> "2.5".
std::string ShortestNumber(float value);

}  // namespace game
