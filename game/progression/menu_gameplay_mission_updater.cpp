/*
 * Keeps the mission labels in step with the live Missions instance. Start, OnEnable and Update all
 * end in UpdateLabels, which works out each label's mission index and remaining count, compares
 * them with the cache in shown_ and rewrites the text on a difference. Without a Missions
 * instance, or once all groups are done, the labels stay as they are.
 */
#include "game/progression/menu_gameplay_mission_updater.h"

#include "engine/ui/label.h"
#include "game/core/translations_manager.h"
#include "game/progression/missions.h"

namespace game {

void MenuGameplayMissionUpdater::Start() {
  if (progressText.empty()) progressText = Localization::GetTermTranslation("TEXTOS/MISSION_PROGRESS");
  UpdateLabels();
}

std::string MenuGameplayMissionUpdater::FormatRemaining(int remaining) {
  std::string digits = std::to_string(remaining < 0 ? 0 : remaining);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // The dot goes before a digit when the digits still to come are a multiple of three: "1234567"
    // gets one at i = 1 (6 left) and i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

void MenuGameplayMissionUpdater::UpdateLabels() {
  Missions* missions = Missions::Instance();
  if (!missions || missions->AllMissionsDone()) return;
  if (progressText.empty()) progressText = Localization::GetTermTranslation("TEXTOS/MISSION_PROGRESS");
  shown_.resize(missionLabels.size());
  const int first = missions->GetFirstMissionInGroup();
  for (size_t k = 0; k < missionLabels.size(); ++k) {
    engine::Label* label = missionLabels[k].get();
    if (!label) continue;
    const int index = first + static_cast<int>(k);
    int remaining = -1;
    const bool counted = !(missions->IsOneRaceMission(index) && !showOneRaceMissions) &&
                         !missions->IsOneActionMission(index);
    const int objective = missions->GetMissionObjective(index);
    if (counted && objective > 1 && !missions->IsMissionDone(index)) {
      remaining = objective - missions->GetMissionProgress(index);
      if (remaining < 0) remaining = 0;
    }
    Shown& s = shown_[k];
    // The live text is compared too, so a label changed from outside is rebuilt.
    if (label->text == s.text && s.index == index && s.remaining == remaining) continue;
    // Cutting at the first ':' drops the old count; without a ':' find gives npos and the whole
    // text stays.
    std::string text = label->text.substr(0, label->text.find(':'));
    if (remaining >= 0) {
      std::string count = progressText;
      size_t slot = count.find("{0}");
      if (slot != std::string::npos) count.replace(slot, 3, FormatRemaining(remaining));
      text += ": " + count;
    }
    label->text = text;
    s = {std::move(text), index, remaining};
  }
}

}  // namespace game
