/*
 * Records requests for main menu scene animations and pilot changes as named counts in
 * PendingCalls(), without touching any scene.
 */
#pragma once
#include <string>
#include "game/pending/pending_calls.h"
namespace game {
class MainMenuSceneController {
 public:
  // The local static is built on the first call, so later callers share one object and any change
  // to vehicleRaceAnimation.
  static MainMenuSceneController* Instance() { static MainMenuSceneController s; return &s; }
  std::string vehicleRaceAnimation = "Race";
  void StartAnimation() { PendingCall("MainMenuSceneController.StartAnimation"); }
  void StartEnemyAnimation() { PendingCall("MainMenuSceneController.StartEnemyAnimation"); }
  void DisableSkinDommy() { PendingCall("MainMenuSceneController.DisableSkinDommy"); }
  // The unnamed int is dropped: calls with 0 and with 3 raise the same counter.
  void AnimationRace(int) { PendingCall("MainMenuSceneController.AnimationRace"); }
  void EndEnemyAnimation() { PendingCall("MainMenuSceneController.EndEnemyAnimation"); }
  void EndAnimation() { PendingCall("MainMenuSceneController.EndAnimation"); }
  void InitMainMenuScene() { PendingCall("MainMenuSceneController.InitMainMenuScene"); }
  void DisablePilot() { PendingCall("MainMenuSceneController.DisablePilot"); }
  void EnablePilot() { PendingCall("MainMenuSceneController.EnablePilot"); }
};
}  // namespace game
