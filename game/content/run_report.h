// Records each run (score, coins, bills, length, revives, how it ended) for the headless
// summary.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace game {

// The analytics calls the run made, in order, as "analytics_events" (the newest
// Bridge::kAnalyticsLogSize of them) and how many older ones were left out.
void AddAnalyticsSummary(nlohmann::json& summary);

class RunReport : public engine::Component {
 public:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  int runsRecorded = 0;

 private:
  void OnPlay();
  void OnGameFinished();
  void OnRevive() { ++revives_; }
  void Record(const char* end);

  // What the player's car did, counted from its state's rising edges.
  struct Counts {
    int ramps = 0, landings = 0, falls = 0, boosters = 0;
  };
  struct Seen {
    bool ramp = false, fall = false, sprint = false, magnet = false, multiply = false, coinMultiply = false,
         billMultiply = false, shield = false;
    bool rampFlight = false, fallFlight = false;  // the current ramp or fall has been airborne
  };
  bool inRun_ = false;
  int revives_ = 0;
  Counts counts_;
  Seen seen_;
  bool subscribed_ = false;
};

}  // namespace game
