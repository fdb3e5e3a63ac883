// The first-run tutorial of the race director. Until the tutorial is built, a pending
// tutorial run plays as a normal run: TutorialInit switches the flag off.
#include "game/race/game_controller.h"

#include "game/core/game_data.h"
#include "game/pending/pending_calls.h"
#include "game/screens/gui_controller.h"

namespace game {

void GameController::TutorialInit() {
  PendingCall("GameController.TutorialInit");
  if (!tutorial) return;
  // The first run stands in for the tutorial run: once it has started the tutorial counts as
  // done, as the end of the tutorial run would store.
  tutorial = false;
  // What the tutorial's end shows again: the run hid the pause and power-up buttons for it.
  GUIController::Instance()->OnTutorialFinished();
  GUIController::Instance()->ShowConsumiblesBtt();
  GameData::SaveTutorial(false);
  GameData::SaveFirstPlay(false);
  GameData::SaveToDisk();
}

void GameController::TutorialUpdateGUI() {}
void GameController::TutorialHide() {}
void GameController::TutorialStepDone(const std::string&, const std::string&) {}
void GameController::PassFirstStep() { inStep1 = true; }
void GameController::PassSecondStep() { inStep2 = true; }
int GameController::TutorialStepIndex(const std::string&) const { return 0; }

}  // namespace game
