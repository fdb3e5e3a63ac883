/*
 * Both components refresh only when enabled, so a value that changes while they show stays unseen.
 */
#include "game/screens/score_labels.h"

#include <string>

#include "engine/ui/label.h"
#include "game/core/game_data.h"
#include "game/screens/gui_controller.h"
#include "game/track/pattern_system.h"

namespace game {

void ShowHighestScore::Start() {
  // An earlier OnEnable without a label wrote nothing, hence the repeat below.
  if (!label) label = GetComponent<engine::Label>();
  OnEnable();
}

void ShowHighestScore::OnEnable() {
  if (!PatternSystem::instance || !PatternSystem::instance->loadingComplete || !label) return;
  label->text = std::to_string(GameData::LoadHighScore());
}

void ShowOnNewHighScore::OnEnable() {
  GUIController* gui = GUIController::Instance();
  if (target) target->SetActive(gui->ShowRecordLabel());
  // Read first, then cleared.
  gui->SetShowRecordLabel(false);
}

}  // namespace game
