// Records each run (score, coins, bills, length, revives, how it ended) for the headless
// summary.
#pragma once

#include "engine/core/object.h"

namespace game {

class RunReport : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  int runsRecorded = 0;

 private:
  void OnPlay();
  void OnGameFinished();
  void OnRevive() { ++revives_; }
  void Record(const char* end);

  bool inRun_ = false;
  int revives_ = 0;
  bool subscribed_ = false;
};

}  // namespace game
