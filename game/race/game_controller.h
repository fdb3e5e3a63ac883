// The race director: race tuning, per-run state and the run's life cycle (intro, run start,
// race clock, distance score and speed ramp, save-me and revive, game over, abandoning).
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class CameraFollow;
class Controller;
class ControllerEnemyFollow;
class ControllerEnemyRandom;

class GameController : public engine::Component {
 public:
  struct CrossStop {
    std::array<int, 2> stop{};
  };

  // One step of the first-run tutorial (scene data): its id, its hint on the run's overlay
  // (may be absent) and the hint text handed to the screens.
  struct TutorialStep {
    std::string id_NeverChange;
    engine::Ref<engine::GameObject> gui;
    std::string text;
    bool done = false;
    const std::string& GetId() const { return id_NeverChange; }
    void SetDone(bool d) { done = d; }
    bool IsDone() const { return done; }
  };

  // ---- scene references (set by the scene builder)
  engine::Ref<engine::GameObject> GameCrossPromotion;
  CameraFollow* cameraFol = nullptr;

  // ---- race tuning
  float speedAddEveryDistance = 20;  // units of travel between two speed-ramp steps
  float speedAdd = 0.1f;
  float speedMax = 20;
  float speedLessSideHit = 2.7f;
  int shieldHits = 1;
  int minfullMultiplyValue = 1;
  float saveMeTime = 3;  // seconds
  float resumeTime = 3;  // seconds
  float scoreMax = 1e9f;
  int consumibleItemsMax = 9999;
  float scoreAddObs = 50;
  float scoreAddEnemy = 500;
  float scoreAddEnemyXL = 1000;
  float scoreAddItem = 100;
  float scoreAddRamp = 50;
  float scoreAddRampBus = 100;
  float scoreAddFall = 100;
  int coinsAddEnemy = 10;
  int coinsAddEnemyXL = 100;
  int selectPlayer = 0;
  glm::vec3 posStart{0, 1.1f, 0};
  glm::vec3 posStartSaveMe{0, 1.1f, 14};
  glm::vec3 posStartEnemies{0, 100, -100};
  float enemyFollowDistanceDefault = 4;
  float enemyFollowDistanceSmall = 3.2f;
  float enemyFollowDistance = 0;
  float newEnemyOdds = 85, enemyXLtimeMin = 45, enemyXLtimeMax = 60, enemyXLodds = 5;
  std::array<float, 2> moreEnemiesTimeMin{70, 120};
  std::array<float, 2> moreEnemiesTimeMax{90, 150};
  float moreEnemiesTime = 0;
  float waveEnemiesDurationMin = 45, waveEnemiesDurationMax = 60, waveEnemiesTime = 0;
  bool enemyWaves = false;
  float enemyStayDuration = 1, enemyStayTime = 60;
  int numEnemies = 0;
  bool nearCrossStop = true;
  float nearCrossDistBefore = 30, nearCrossDistAfter = 0;

  // ---- run state
  bool gameplay = false;
  bool updateGame = false;
  bool initialized = false;
  float newEnemyTime = 0, enemyXLtime = 0;
  float percentCount = 0;
  float distanceCheck = 0;
  float initEnemyRandomTime = 2;
  bool enemyRandInitialized = false;
  float waitTimeSM = 0;  // engine seconds: deadline of the save-me offer
  bool pauseSaveMe = false;
  float raceTime = 0;
  int countAddSpeed = 0;
  Controller* player = nullptr;
  ControllerEnemyFollow* enemyFollow = nullptr;
  std::vector<ControllerEnemyRandom*> enemyRandom;
  ControllerEnemyRandom* enemyRandomXL = nullptr;
  float missionSymbolTime = 0, missionSymbolMinTime = 15;
  float magicBoxTime = 0, magicBoxMinTime = 60, magicBoxOdds = 4;
  float collectTime = 0, collectMinTime = 60, collectOdds = 50;
  int magicBoxCount = 0;
  float billTime = 0, billMinTime = 60, billOdds = 50;
  float verticalObstacleTime = 0, verticalObstacleMinTime = 15, verticalObstacleIniTime = 60,
        verticalObstacleMoreTime = 180;
  float verticalCoinsTime = 0, verticalCoinsMinTime = 60, verticalCoinsIniTime = 70;
  bool firstPlay = false;
  bool saveMeUsed = false;
  int coinMultiplyValue = 1;
  int billMultiplyValue = 1;
  int raceMultiplyValue = 1;
  int raceShieldHits = 0;
  int raceTapTurbo = 0;

  // ---- tutorial state (armed again at every run start, revive and Home in the tutorial)
  bool tutorial = false;
  float tutorialStepDoneTime = 0;  // race seconds of the last completed step
  int tutorialGUIoffset = 350;     // UI units: where the hints slide from and to, off the centre
  int tutorialStep = 0;            // the first step not done; kNoTutorialStep outside the tutorial
  std::vector<TutorialStep> tutorialSteps;  // "left" and "right" first: the triggers and lane test use 0 and 1
  float tutorialBlinkCont = 0;
  bool tutorialBlink = true;
  engine::Ref<engine::GameObject> tutorialColliders;  // children "1" and "2": the tutorial triggers
  bool inStep1 = false, inStep2 = false;
  int policeHitsBeforeTutorialStart = 0;
  bool tutorialPoliceInitialized = false;
  static constexpr int kNoTutorialStep = 9999999;

  bool wasUpdatedLastFrame = false;
  std::vector<CrossStop> crossStops;
  std::array<float, 4> crossBorders{};

  // Street effects (scene objects; any may be absent).
  engine::Ref<engine::GameObject> cloudParticles, billParticles, roadParticles, newspaperParticles,
      dustParticles;
  engine::Ref<engine::GameObject> rainParticles, snowParticles, lightningParticles;  // night weather

  static GameController* instace;
  static GameController* Instance() { return instace; }

  engine::Event<> OnPlayerUsedSaveMe, OnPlay, OnGameFinished, OnTutorialStart, OnTutorialFinished;

  // ---- component hooks
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- life cycle
  engine::Routine Play();
  void StartPlaying();
  void EndPlaying();
  void ResetGame();
  void SaveMe();
  engine::Routine OnScorePanelOpened();

  // ---- save-me
  void SetWaitTimeSaveMe();
  float GetWaitTimeSaveMe() const { return waitTimeSM; }
  void PauseSaveMeCountDown();
  void ResumeSaveMeCountDown();
  void ResetSaveMe();
  int GetSaveMeCost() const;

  // ---- queries
  bool PlayerIsOnGameplay() const;
  bool PlayerIsRunning() const;
  bool IsPlaying() const { return gameplay; }
  bool IsInitialized() const { return initialized; }
  Controller* GetPlayerController() const { return player; }
  float GetSpeedTotalInc() const { return speedAdd * static_cast<float>(countAddSpeed); }
  float GetLeftLaneX() const { return -1.8f; }
  float GetMiddleLaneX() const { return 0.0f; }
  float GetRightLaneX() const { return 1.8f; }
  float GetSizeLaneX() const { return 1.8f; }
  const std::array<float, 4>& GetCrossBorders() const { return crossBorders; }

  void ResetFullMultiplyValue() { raceMultiplyValue = minfullMultiplyValue; }
  void GotImpulse(int num);
  void GotShield(int num);
  void GotFullMultiply(int num);

  // ---- per-frame pieces (public for tests)
  void UpdateDistanceScore();
  void UpdateSpeedRamp();

  // ---- tutorial (first-run tutorial, game_controller_tutorial.cpp)
  void TutorialInit();
  void TutorialUpdateGUI();  // every running frame
  void TutorialGUIStep(TutorialStep& step);
  void TutorialStepDone(const std::string& idStepDone, const std::string& label);
  int GetTutorialStepInd(const std::string& id) const;  // -1 when absent
  void PassFirstStep();
  void PassSecondStep();
  bool IsSecondStepPassed() const { return inStep2; }
  bool IsInCorrectTutorialLane() const;
  void TutorialHide();
  void TutorialReset();
  bool Tutorial() const { return tutorial; }
  bool IsDoingTutorial() const { return tutorial; }
  engine::Routine EndTutorial();  // started by the name "EndTutorial"
  // The police step: whether the schedule may send the tutorial's police car now.
  bool TutorialPoliceMayStart();
  // The random police car the step's hint points at: the first one running, else the first.
  ControllerEnemyRandom* TutorialPoliceCar() const;

  // ---- police (pool and schedule)
  void InitEnemyFollow();
  void InitEnemyRandom();
  void UpdateEnemies();
  void DisableEnemies();
  void StopRandomEnemies();
  void ResetEnemies();
  std::vector<ControllerEnemyRandom*> GetActiveEnemies() const;
  std::vector<ControllerEnemyRandom*> GetEnemyRandomController() const { return enemyRandom; }
  ControllerEnemyRandom* GetEnemyRandomControllerXL() const { return enemyRandomXL; }
  ControllerEnemyFollow* GetEnemyFollowController() const { return enemyFollow; }
  float GetEnemyFollowDistance() const { return enemyFollowDistance; }

 private:
  void InitGame();
  void InitTimes();
  void InitParticles();
  void InitPlayer();
  void InitCamera();
  void OnPauseChanged();
  void CreepStep(engine::Transform* car, engine::Transform* chaser, float d);
  // Shows the chasing car behind the getaway car for the intro; null without one.
  engine::Transform* PlaceChaserForIntro(engine::Transform* car);
};

}  // namespace game
