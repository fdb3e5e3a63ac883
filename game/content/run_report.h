// Records each run (score, coins, bills, length, revives, how it ended) for the headless
// summary.
#pragma once

#include <vector>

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
  // Police: cars started, cars the player knocked out, times the chasing car joined.
  struct Police {
    int spawned = 0, rammed = 0, chaseJoins = 0;
    std::vector<bool> running;  // per pooled random car (the XL car last), last frame
    bool chasing = false;
  };
  void CountPolice();
  bool inRun_ = false;
  bool tutorialRun_ = false;  // the run began in the first-run tutorial
  int tutorialSteps_ = 0;     // the most tutorial steps done at once in it
  Police police_;
  int revives_ = 0;
  Counts counts_;
  Seen seen_;
  bool subscribed_ = false;
};

}  // namespace game
