// The screen manager's rows of the gameplay missions: the pause screen's rows and the
// mission-group pop-up at the end of a run.
#include "game/screens/gui_controller.h"

namespace game {

void GUIController::UpdateMissions() {}
void GUIController::UpdateInfoMissions(bool /*missionGroupDone*/) {}

}  // namespace game
