// The screen manager at the end of a run: the sequence that follows the run's save (record
// pop-up, safe, daily and weekly rewards, mission-group pop-up), the score screen and its
// count-up, and the reward panel those steps open.
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/race/boss_manager.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/progression/missions.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::GameObject;
using engine::Time;
using Vellox::Bridge;

namespace {

GameController* Director() { return GameController::instace; }

// Scene references may be unset, above all in the bare manager without panels, so a missing object
// is skipped here.
void SetShown(const GUIController::Obj& o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetText(const GUIController::LabelRef& label, const std::string& text) {
  if (label) label->text = text;
}
// The step of a count-up: a hundredth of the target, rounded up.
int Step(double target) { return static_cast<int>(std::ceil(target / 100.0)); }

}  // namespace

// ---- the sequence -----------------------------------------------------------------------------

void GUIController::EndRace() {
  // The hook runs before the scene check, so a race test with the bare manager still learns that
  // the race ended although no sequence starts.
  if (onEndRace) onEndRace();
  if (!InScene() || !gameObject()->activeInHierarchy()) return;
  // A second call drops the sequence still running; otherwise two of them would open and wait on
  // the same panels.
  StopRoutine("EndRace");
  StartRoutine("EndRace", EndRaceSequence());
}

// Runs the end-of-race steps strictly one after another: a step opens its panel, then the routine
// idles a frame at a time until that panel no longer shows. The panels are closed from elsewhere,
// for example by UpdateInfoRecordScreen or UpdateInfoMissionScreen. A panel reference that is not
// set reads as not shown, so its wait ends at once and the sequence still reaches the score
// screen.
engine::Routine GUIController::EndRaceSequence() {
  HideAll();
  GameAttribute* a = GameAttribute::Instance();
  GameController* gc = Director();
  // The run's save has already stored a new high score, so a tie counts as a record too.
  if (a && GameData::LoadHighScore() == static_cast<int>(a->distance)) {
    GameData::OnRecordAchieved();
    showRecordLabel = true;
    OpenPanelInfoRecord();
    while (IsPanelInfoRecord()) co_await engine::FrameWait();
  }
  if (gc && gc->magicBoxCount > 0) {
    OpenPanelReward(RewardType::Box);
    while (IsPanelReward()) co_await engine::FrameWait();
  }
  // Done and already rewarded are separate states: without the second test, a mission finished and
  // paid out earlier the same day would be paid again after the next run.
  if (DailyMission::Instance()->IsDailyMissionDone() && !DailyMission::Instance()->IsDailyMissionRewardDone()) {
    DailyMission::Instance()->GiveReward();
    while (IsPanelReward()) co_await engine::FrameWait();
  }
  if (CollectMission::Instance()->IsCollectMissionDone() && !CollectMission::Instance()->IsCollectMissionRewardDone()) {
    CollectMission::Instance()->GiveReward();
    while (IsPanelReward()) co_await engine::FrameWait();
  }
  if (Missions::missionGroup != Missions::missionGroupRace) {
    OpenPanelInfoMission();
    // The change runs beside this wait, not inside it, because UpdateInfoMissionScreen may close
    // the pop-up while the change is still under way.
    StartRoutine("ChangeInfoMissionGroup", ChangeInfoMissionGroup());
    while (IsPanelInfoMission()) co_await engine::FrameWait();
  }
  OpenPanelScore();
  // Started on the game controller and not awaited, so it runs alongside the count-up.
  if (gc) gc->StartRoutine("OnScorePanelOpened", gc->OnScorePanelOpened());
  labelsUpdated = false;
  co_await CountScore();
}

// Counts the score screen's labels up to the run's figures, a hundredth per frame. Leaving the
// score screen ends the run (gameplay false), which stops the count where it is.
engine::Routine GUIController::CountScore() {
  GameController* gc = Director();
  GameAttribute* a = GameAttribute::Instance();
  if (!gc || !a) co_return;
  const float score = a->distance;
  const int runCoins = a->coin, runBills = a->bill;
  ncoin = nbill = nscore = 0;
  // The run's save has already added the coins, so the old total is worked back from the stored
  // one: with 1200 stored and 250 from the run, the label climbs from 950 to 1200.
  prevTotalCoins = GameData::LoadCoin() - runCoins;
  prevTotalBills = GameData::LoadBill() - runBills;
  incScore = Step(score);
  // For 250 coins the step is ceil(2.5) = 3, so 84 passes reach 252. The step seldom divides the
  // target evenly, which is why the exact figures are written after the loop.
  incCoin = Step(runCoins);
  incBill = Step(runBills);
  SoundManager::Play("Score");
  while ((ncoin < runCoins || nbill < runBills || score > static_cast<float>(nscore)) && gc->gameplay) {
    SetText(finalScore, std::to_string(nscore));
    SetText(finalCoins, std::to_string(ncoin));
    SetText(finalBills, std::to_string(nbill));
    SetTotalCoins(prevTotalCoins + ncoin);
    SetTotalBills(prevTotalBills + nbill);
    nscore = static_cast<float>(nscore) < score ? nscore + incScore : static_cast<int>(score);
    ncoin = ncoin < runCoins ? ncoin + incCoin : runCoins;
    nbill = nbill < runBills ? nbill + incBill : runBills;
    co_await engine::FrameWait();
  }
  if (!gc->gameplay) co_return;
  SoundManager::Stop("Score");
  SetText(finalScore, std::to_string(static_cast<int>(score)));
  SetText(finalCoins, std::to_string(runCoins));
  SetText(finalBills, std::to_string(runBills));
  SetTotalCoins(GameData::LoadCoin());
  SetTotalBills(GameData::LoadBill());
  // Set only once the labels hold their final figures. The routine then idles until the run ends,
  // which keeps the whole sequence alive as long as the score screen is in use.
  labelsUpdated = true;
  while (gc->gameplay) co_await engine::FrameWait();
}

// ---- score screen ----------------------------------------------------------------------------

void GUIController::OpenPanelScore() {
  SetHighScore(GameData::LoadHighScore());
  // Must come before the panel is shown, because HideAll switches panelScore off as well.
  HideAll();
  SetShown(panelScore, true);
  GameAttribute* a = GameAttribute::Instance();
  float score = a ? a->distance : 0;
  Bridge::logEventGoogleAnalytics("Score", BossManager::instance() ? BossManager::instance()->LevelReachedLastGame() : std::string("Level1"),
                                  std::to_string(score));
  Bridge::logScreenGoogleAnalytics("Score");
}

// ---- record pop-up ---------------------------------------------------------------------------

void GUIController::OpenPanelInfoRecord() {
  SetShown(panelInfoRecord, true);
  GameAttribute* a = GameAttribute::Instance();
  SetText(recordLb, std::to_string(a ? static_cast<int>(a->distance) : 0));
  SoundManager::Play("NewRecord");
  Bridge::logScreenGoogleAnalytics("Info Record");
}

void GUIController::ClosePanelInfoRecord() { SetShown(panelInfoRecord, false); }

void GUIController::UpdateInfoRecordScreen() {
  // A tap or press closes the pop-up, and that alone lets EndRaceSequence go on to the next step.
  if (IsPanelInfoRecord() && engine::Input::TouchBeganOrPrimaryDown()) ClosePanelInfoRecord();
}

// ---- mission-group pop-up --------------------------------------------------------------------

void GUIController::PopIn(GameObject* o) {
  // Use this only on objects with a TweenScale: the scale is set to zero first, and nothing else
  // here brings it back.
  if (!o) return;
  o->transform()->SetLocalScale(glm::vec3(0));
  for (engine::Tween* t : o->GetComponents<engine::TweenScale>()) {
    t->SetEnabled(true);
    t->Replay();
  }
}

// Runs twice for one pop-up: from EndRaceSequence, and again from ChangeInfoMissionGroup to bring
// the refilled rows in. Titles only replay their tweens, while the bar's parts and the rows start
// from zero scale.
void GUIController::OpenPanelInfoMission() {
  SetShown(panelInfoMission, true);
  for (const Obj& title : {infoMissionTitleText, infoMissionTitleText2})
    if (title)
      for (engine::Tween* t : title->GetComponents<engine::TweenScale>()) {
        t->SetEnabled(true);
        t->Replay();
      }
  if (progressBarInfoMissions)
    for (engine::TweenScale* t : progressBarInfoMissions->gameObject()->GetComponentsInChildren<engine::TweenScale>())
      PopIn(t->gameObject());
  for (const Obj& row : backInfoMission) PopIn(row.get());
  Bridge::logScreenGoogleAnalytics("Info Mission");
}

// Shrinks the rows together, 0.2 of the scale per frame, until they are gone.
engine::Routine GUIController::ShrinkInfoMissionRows() {
  // The first row sets the pace for the others, so without it there is nothing to shrink and the
  // caller continues at once.
  if (backInfoMission.empty() || !backInfoMission.front()) co_return;
  glm::vec3 scale = backInfoMission.front()->transform()->localScale();
  while (scale.x > 0) {
    scale -= glm::vec3(0.2f);
    for (const Obj& row : backInfoMission) {
      if (!row) continue;
      // A scale tween still running would write its own value over the shrink.
      for (engine::Tween* t : row->GetComponents<engine::Tween>()) t->SetEnabled(false);
      // The clamp keeps the last step from turning the scale negative: from 0.5 it goes 0.3, 0.1,
      // then 0 instead of -0.1.
      row->transform()->SetLocalScale(glm::max(scale, glm::vec3(0)));
    }
    co_await engine::FrameWait();
  }
}

// Holds the old rows for two seconds, shrinks them, and refills them only when they are gone, so
// the texts don't change in view. The start time stored here also drives the automatic close.
engine::Routine GUIController::ChangeInfoMissionGroup() {
  changeInfoMissionGroupTime = Time::time;
  while (Time::time - changeInfoMissionGroupTime < 2) co_await engine::FrameWait();
  co_await ShrinkInfoMissionRows();
  UpdateInfoMissions(true);
  OpenPanelInfoMission();
}

engine::Routine GUIController::ClosePanelInfoMission() {
  closingPanelInfoMission = true;
  // The change ends by showing the panel again, so it has to stop before the panel is hidden or it
  // could reopen it.
  StopRoutine("ChangeInfoMissionGroup");
  co_await ShrinkInfoMissionRows();
  SetShown(panelInfoMission, false);
  closingPanelInfoMission = false;
}

void GUIController::UpdateInfoMissionScreen() {
  // Without the closing flag, this check would start the close routine again on each call while
  // the rows shrink.
  if (!IsPanelInfoMission() || closingPanelInfoMission) return;
  // Counted from the start of the change: 2 s go to the old rows, and the shrink and the new group
  // share the remaining 2.5 s.
  if (Time::time - changeInfoMissionGroupTime > 4.5f) StartRoutine("ClosePanelInfoMission", ClosePanelInfoMission());
}

}  // namespace game
