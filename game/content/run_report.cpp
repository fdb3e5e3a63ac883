/*
 * Watches a race from the outside and writes one record per run, plus totals when the program
 * ends. Start hooks the game controller's events and installs a finalizer; OnPlay clears the
 * counters, LateUpdate compares each frame's state with the last to count events, and Record
 * writes the result. The flag inRun_ ties these together: it opens with OnPlay and closes in
 * Record, so a run is reported once whether it ends through OnGameFinished or through the
 * finalizer.
 */
#include "game/content/run_report.h"

#include <algorithm>

#include "engine/platform/report.h"
#include "game/core/game_data.h"
#include "game/core/purchases_manager.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/progression/missions.h"
#include "game/services/bridge.h"
#include "game/race/boss_manager.h"
#include "game/race/controller.h"
#include "game/race/controller_enemy_follow.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/enemy_manager.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/shop/shop_character.h"
#include "sdk/ads.h"
#include "sdk/analytics.h"

namespace game {

// Copies the analytics log into the summary. A screen view carries just its name, other records
// carry category, action and label.
void AddAnalyticsSummary(nlohmann::json& summary) {
  using Vellox::AnalyticsRecord;
  // Starts as an explicit array, so a session without calls is written as an empty list and not as
  // null.
  nlohmann::json calls = nlohmann::json::array();
  for (const AnalyticsRecord& r : Vellox::Bridge::AnalyticsLog()) {
    nlohmann::json call;
    if (r.kind == AnalyticsRecord::Kind::Screen) {
      call = {{"kind", "screen"}, {"screen", r.category}};
    } else {
      call = {{"kind", "event"}, {"category", r.category}, {"action", r.action}, {"label", r.label}};
      // The value is left out when the event had none, which keeps a missing value distinct from
      // 0.
      if (r.hasValue) call["value"] = r.value;
    }
    calls.push_back(std::move(call));
  }
  // Counted before the list is moved into the summary, as the moved-from list no longer holds the
  // calls. The difference to the total count is what the log did not keep.
  const int64_t kept = static_cast<int64_t>(calls.size());
  summary["analytics_events"] = std::move(calls);
  summary["analytics_events_left_out"] = Vellox::Bridge::AnalyticsCount() - kept;
  // What reached the analytics SDK stand-in (the maker's analytics layer).
  summary["analytics_sdk_events"] = sdk::Analytics::EventCount();
}

void RunReport::Start() {
  GameController* gc = GameController::instace;
  // Without a controller nothing is hooked and no finalizer is set, so the summary gets none of
  // these totals.
  if (!gc) return;
  gc->OnPlay.Add(this, &RunReport::OnPlay);
  gc->OnGameFinished.Add(this, &RunReport::OnGameFinished);
  gc->OnPlayerUsedSaveMe.Add(this, &RunReport::OnRevive);
  subscribed_ = true;
  // A run still going when the program stops counts as left.
  engine::Ref<RunReport> self(this);
  engine::Report::SetFinalizer([self](nlohmann::json& summary) {
    // Runs before the totals are read, so the open run is appended first. The test on self covers
    // a report object that is gone by then; the totals are still written.
    if (self && self->inRun_) self->Record("left");
    summary["coin_balance"] = GameData::LoadCoin();
    summary["bill_balance"] = GameData::LoadBill();
    summary["highscore"] = GameData::LoadHighScore();
    summary["score_multiplier"] = Missions::scoreMultiply;
    const DailyMission* daily = DailyMission::Instance();
    summary["daily_mission"] = {{"missions_started", daily->missionsStarted},
                                {"rewards_paid", daily->rewardsPaid},
                                {"reward_step", daily->GetRewardIndex()},
                                {"symbols", daily->symbol1 + daily->symbol2 + daily->symbol3 + daily->symbol4},
                                {"symbols_done", daily->symbolDone1 + daily->symbolDone2 + daily->symbolDone3 +
                                                     daily->symbolDone4}};
    const CollectMission* weekly = CollectMission::Instance();
    summary["weekly_mission"] = {{"missions_started", weekly->missionsStarted},
                                 {"rewards_paid", weekly->rewardsPaid},
                                 {"mission", weekly->currentMission},
                                 {"collected", weekly->currentAmount}};
    // An explicit object, so no purchases gives an empty object and not null.
    nlohmann::json purchases = nlohmann::json::object();
    for (const auto& [kind, n] : ShopCharacter::PurchaseCounts()) purchases[kind] = n;
    summary["purchases"] = std::move(purchases);
    AddAnalyticsSummary(summary);
    for (sdk::AdFormat f : {sdk::AdFormat::Banner, sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded})
      summary["ads_shown"][sdk::AdFormatName(f)] = sdk::Ads::ShownCount(f);
  });
}

void RunReport::OnDestroy() {
  GameController* gc = GameController::instace;
  // Unhooks only what Start hooked, and only while a controller is still there to unhook from.
  if (!subscribed_ || !gc) return;
  gc->OnPlay.Remove(this, &RunReport::OnPlay);
  gc->OnGameFinished.Remove(this, &RunReport::OnGameFinished);
  gc->OnPlayerUsedSaveMe.Remove(this, &RunReport::OnRevive);
}

void RunReport::OnPlay() {
  inRun_ = true;
  // Read once at the start, so the run keeps its label even if the controller's flag changes on
  // the way.
  tutorialRun_ = GameController::instace && GameController::instace->tutorial;
  tutorialSteps_ = 0;
  revives_ = 0;
  counts_ = {};
  seen_ = {};
  police_ = {};
}

// Counts changes, not states: a car that drives for many frames adds one, and a pooled car that
// starts again adds another.
void RunReport::CountPolice() {
  EnemyManager* pool = EnemyManager::instance;
  if (!pool) return;
  const size_t n = pool->randomEnemies.size();
  police_.running.resize(n + 1, false);
  // Runs one past the list: slot n stands for the special enemy, which is why the flags have n + 1
  // entries.
  for (size_t i = 0; i <= n; ++i) {
    const ControllerEnemyRandom* car = i < n ? pool->randomEnemies[i] : pool->specialEnemy;
    const bool now = car && car->running;
    if (now && !police_.running[i]) ++police_.spawned;
    if (!now && police_.running[i] && car->stopByPlayer) ++police_.rammed;
    police_.running[i] = now;
  }
  // The follower is kept apart from the spawned cars and counts each time it begins to chase.
  const bool chasing = pool->followerEnemy && pool->followerEnemy->running;
  if (chasing && !police_.chasing) ++police_.chaseJoins;
  police_.chasing = chasing;
}

void RunReport::LateUpdate() {
  GameController* gc = GameController::instace;
  GameAttribute* a = GameAttribute::Instance();
  if (!inRun_ || !gc || !gc->player || !a) return;
  CountPolice();
  // Keeps the furthest step reached, capped at the number of steps. With 5 steps, a tutorialStep
  // of 7 is reported as 5.
  if (tutorialRun_) tutorialSteps_ = std::max(tutorialSteps_, std::min(gc->tutorialStep, static_cast<int>(gc->tutorialSteps.size())));
  Controller* car = gc->player;
  // Counts a rising edge; returns true on a falling one.
  auto edge = [](bool now, bool& before, int* risings) {
    bool rose = now && !before, fell = before && !now;
    before = now;
    if (rose && risings) ++*risings;
    return fell;
  };
  bool alive = a->life > 0;
  // A landing or a fall counts only when the car really flew before it touched down.
  if (car->IsRamp() && car->jumpedOffRamp && car->tParab > 0) seen_.rampFlight = true;
  if (car->obstacleFall && car->tParab > 0) seen_.fallFlight = true;
  // The call to edge stands first because it must update the stored state every frame; behind
  // alive it would be skipped after a wreck. Going onto the ramp counts a ramp, leaving it counts
  // a landing if the car lives and has flown.
  if (edge(car->IsRamp(), seen_.ramp, &counts_.ramps) && alive && seen_.rampFlight) ++counts_.landings;
  if (edge(car->obstacleFall, seen_.fall, nullptr) && alive && seen_.fallFlight) ++counts_.falls;
  // Cleared only after the check above, which needs the flight noted in earlier frames.
  if (!car->IsRamp()) seen_.rampFlight = false;
  if (!car->obstacleFall) seen_.fallFlight = false;
  // All boosters share one counter. Picking one up while the same kind is still active makes no
  // new edge and is not counted.
  edge(car->IsSprintActive(), seen_.sprint, &counts_.boosters);
  edge(car->IsMagnetActive(), seen_.magnet, &counts_.boosters);
  edge(car->IsMultiplyActive(), seen_.multiply, &counts_.boosters);
  edge(car->IsCoinMultiplyActive(), seen_.coinMultiply, &counts_.boosters);
  edge(car->IsBillMultiplyActive(), seen_.billMultiply, &counts_.boosters);
  edge(car->IsTemporaryShieldActive(), seen_.shield, &counts_.boosters);
}

void RunReport::OnGameFinished() {
  if (!inRun_) return;
  GameAttribute* a = GameAttribute::Instance();
  // A run that finishes with life remaining was given up, not lost.
  Record(a && a->life <= 0 ? "wrecked" : "left");
}

void RunReport::Record(const char* end) {
  // Closed first, so neither LateUpdate nor the finalizer can add to this run again.
  inRun_ = false;
  GameAttribute* a = GameAttribute::Instance();
  GameController* gc = GameController::instace;
  if (!a || !gc) return;
  // The car that drove, read from the road (not from the stored selection).
  std::string car;
  // Finds the vehicle whose live instance is the player's object. The name stays empty if none
  // matches.
  for (const VehicleData& v : PurchasesManager::Instance()->vehicles)
    if (gc->player && v.vehicleInstance.get() == gc->player->gameObject()) car = v.Id();
  // Without a boss manager all boss figures are reported as default counts.
  const BossManager::RunCounts bosses = BossManager::instance() ? BossManager::instance()->runCounts : BossManager::RunCounts{};
  engine::Report::AppendRun({{"score", a->distance},
                             {"coins", a->coin},
                             {"bills", a->bill},
                             {"seconds", gc->raceTime},
                             {"revives", revives_},
                             {"tutorial", tutorialRun_},
                             {"tutorial_steps", tutorialSteps_},
                             {"ramps", counts_.ramps},
                             {"landings", counts_.landings},
                             {"falls", counts_.falls},
                             {"boosters", counts_.boosters},
                             {"police_spawned", police_.spawned},
                             {"police_rammed", police_.rammed},
                             {"chase_joins", police_.chaseJoins},
                             {"bosses", bosses.bosses},
                             {"bosses_defeated", bosses.defeated},
                             {"barrels_thrown", bosses.barrelsThrown},
                             {"barrel_hits", bosses.barrelHits},
                             {"mission_group", Missions::missionGroup},
                             {"car", car},
                             {"end", end}});
  ++runsRecorded;
}

}  // namespace game
