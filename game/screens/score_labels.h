// Two small label components of the score screen: the stored high score, and the new-record
// mark that shows once after a record run.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

// Shows the stored high score whenever it is enabled (once the street has loaded).
class ShowHighestScore : public engine::Component {
 public:
  engine::Ref<engine::Label> label;  // found on its own object at the first frame when unset

  void Start() override;
  void OnEnable() override;
};

// Shows its target exactly when the end of the run marked a record, and consumes the mark.
class ShowOnNewHighScore : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void OnEnable() override;
};

}  // namespace game
