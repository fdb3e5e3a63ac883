// The screen manager's rows of the gameplay missions: the pause screen's rows and the
// mission-group pop-up at the end of a run. Both show the group being played, or the last
// group once every group is done.
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/core/translations_manager.h"
#include "game/progression/missions.h"
#include "game/screens/gui_controller.h"

namespace game {

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kDoneGreen{0.55f, 1, 0.6f, 1};

// Points the row's label at the mission's term and sizes it to its row as the rows expect.
void SetRowLabel(engine::Label* label, engine::GameObject* back, const std::string& term) {
  if (!label) return;
  // The rows are refilled whenever they show, so the text is translated here.
  label->text = term.empty() ? std::string() : Localization::GetTermTranslation(term);
  if (auto* row = back ? back->GetComponent<engine::Widget>() : nullptr) {
    label->SetWidth(static_cast<float>(static_cast<int>(row->width() / 1.5f)));
    label->SetHeight(row->height());
  }
}

template <typename T>
T* At(const std::vector<engine::Ref<T>>& v, size_t i) {
  return i < v.size() ? v[i].get() : nullptr;
}

void Show(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetText(engine::Label* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void GUIController::UpdateMissions() {
  Missions* m = Missions::Instance();
  if (!m) return;
  const int n = m->nMissionsInGroup;
  const bool allDone = m->AllMissionsDone();
  const int first = m->GetFirstMissionInGroup() - (allDone ? n : 0);
  SetText(missionTitleText2GP.get(), "X" + std::to_string(Missions::scoreMultiply + (allDone ? 0 : 1)));
  int complete = 0;
  for (int i = 0; i < n; ++i) {
    const size_t row = static_cast<size_t>(i);
    const int mission = first + i;
    const bool done = allDone || GameData::LoadMissionDone(mission);
    complete += done ? 1 : 0;
    Show(At(missionDoneGP, row), done);
    engine::Label* label = At(missionLabelsGP, row);
    SetRowLabel(label, At(backMissionGP, row), m->GetKey(mission));
    if (label) label->color = done ? kDoneGreen : kWhite;
  }
  if (progressBarMissionsGP && n > 0) progressBarMissionsGP->SetValue(static_cast<float>(complete) / n);
}

void GUIController::UpdateInfoMissions(bool missionGroupDone) {
  Missions* m = Missions::Instance();
  if (!m) return;
  const int n = m->nMissionsInGroup;
  const bool allDone = m->AllMissionsDone();
  const int first = m->GetFirstMissionInGroup() - (allDone ? n : 0);
  SetText(rewardInfoMissions.get(), "X" + std::to_string(Missions::scoreMultiply + (allDone ? 0 : 1)));
  int complete = 0;
  for (int i = 0; i < n; ++i) {
    const size_t row = static_cast<size_t>(i);
    const int mission = first + i;
    const bool incomplete = !allDone && missionGroupDone && !GameData::LoadMissionDone(mission);
    complete += incomplete ? 0 : 1;
    engine::Label* label = At(infoMissionLabels, row);
    if (label && incomplete) label->color = kWhite;
    if (label && !incomplete) label->color = kDoneGreen;
    if (auto* arrow = At(arrowInfoMissions, row) ? At(arrowInfoMissions, row)->GetComponent<engine::Sprite>() : nullptr)
      arrow->spriteName = incomplete ? arrowIncompleteSprite : arrowCompleteSprite;
    Show(At(completeInfoMissions, row), !incomplete);
    Show(At(uncompleteInfoMissions, row), incomplete);
    SetRowLabel(label, At(backInfoMission, row), m->GetKey(mission));
    SetText(At(numberArrowInfoMissions, row), std::to_string(i + 1));
  }
  if (progressBarInfoMissions && n > 0) progressBarInfoMissions->SetValue(static_cast<float>(complete) / n);
}

}  // namespace game
