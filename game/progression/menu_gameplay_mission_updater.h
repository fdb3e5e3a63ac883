// Adds the "remaining" count to the mission labels of a panel: label k names mission
// (first of the current group + k); its own text is what comes before ":". Missions with an
// objective of 1, done ones and one-action ones get no count; one-run ones only when
// showOneRaceMissions is set. Depends on Missions and the term lookup.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

class MenuGameplayMissionUpdater : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Label>> missionLabels;  // one per mission of a group
  bool showOneRaceMissions = false;
  std::string progressText;  // "TEXTOS/MISSION_PROGRESS", a format with "{0}"

  void Start() override;
  void OnEnable() override { UpdateLabels(); }
  void Update() override { UpdateLabels(); }

  void UpdateLabels();
  // A count with "." between each group of three digits ("1.234.567"); below 0 shows "0".
  static std::string FormatRemaining(int remaining);

 private:
  // What each label was last given and the count it carried (-1: none): a label is rewritten
  // only when either changed, so an open panel costs no text work per frame.
  struct Shown {
    std::string text;
    int index = -1;
    int remaining = -1;
  };
  std::vector<Shown> shown_;
};

}  // namespace game
