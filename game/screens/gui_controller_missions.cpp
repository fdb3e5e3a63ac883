// The screen manager's mission screens: the mission screen's three tabs (gameplay missions of
// the current group with their skip buttons, the daily mission with its day strip, the weekly
// collect sequence), the pause screen's mission rows and daily block, and the mission-group
// pop-up at the end of a run. The rows show the group being played, or the last group once
// every group is done.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/core/localized_asset.h"
#include "game/core/translations_manager.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/progression/missions.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "game/shop/shop_character.h"

namespace game {

using engine::GameObject;
using engine::Time;

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
// Tints what is over: past days, the symbols of a rewarded day and closed weekly missions.
constexpr glm::vec4 kGreyed{0.5f, 0.5f, 0.5f, 1};
constexpr glm::vec4 kDoneGreen{0.55f, 1, 0.6f, 1};
constexpr glm::vec4 kRowBlue{0.18f, 0.55f, 1.0f, 1};  // an open mission's number
// Delay before the daily 3D rewards and the weekly reward amounts appear, giving the widgets
// around them time to grow in first.
constexpr float kRewardRevealSeconds = 0.5f;

// Shows the child of a 3D reward named after the reward's kind.
void ShowKind(GameObject* model, const std::string& kind) {
  // Names are compared exactly, so a kind without a child of that name leaves the model with no
  // child shown.
  if (!model) return;
  for (engine::Transform* child : model->transform()->children()) child->gameObject()->SetActive(child->gameObject()->name() == kind);
}

const char* DailyIconSprite(DailyMission::RewardType type) {
  switch (type) {
    case DailyMission::RewardType::Bill: return "bill";
    case DailyMission::RewardType::Box: return "box";
    // Coin is also the fallback for a kind not listed above, so a new reward kind needs its own
    // case here to get its own icon.
    default: return "coin";
  }
}

// Points the row's label at the mission's term and sizes it to its row as the rows expect.
void SetRowLabel(engine::Label* label, engine::GameObject* back, const std::string& term) {
  if (!label) return;
  // The rows are refilled whenever they show, so the text is translated here.
  label->text = term.empty() ? std::string() : Localization::GetTermTranslation(term);
  if (auto* row = back ? back->GetComponent<engine::Widget>() : nullptr) {
    // The text gets two thirds of the row, cut to a whole number: a row 500 wide gives 333. A row
    // without a Widget leaves the label's size alone.
    label->SetWidth(static_cast<float>(static_cast<int>(row->width() / 1.5f)));
    label->SetHeight(row->height());
  }
}

// Gives null both for an index past the end and for an unset reference. The loops below can
// therefore run over the number of missions or days even where a scene fills some lists only
// partly, because the helpers they pass the result to accept null.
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

void SetColor(engine::GameObject* o, const glm::vec4& color) {
  if (auto* w = o ? o->GetComponent<engine::Widget>() : nullptr) w->color = color;
}

void SetSprite(engine::GameObject* o, const std::string& name) {
  if (auto* s = o ? o->GetComponent<engine::Sprite>() : nullptr) s->spriteName = name;
}

// The label's term, so a change of language keeps it; the text is set now as well.
void SetTerm(engine::Label* label, const std::string& term) {
  if (!label) return;
  // A label without this component still gets its text, but has no stored term to translate again
  // later.
  if (auto* localized = label->gameObject()->GetComponent<LocalizedAsset>()) localized->m_TermToTranslate = term;
  label->text = term.empty() ? std::string() : Localization::GetTermTranslation(term);
}

// Leads from a text to the object that holds it, so a whole slot can be grown in or hidden through
// its label. Null for a missing label or one without a parent.
GameObject* Parent(engine::Label* label) {
  return label && label->transform()->parent() ? label->transform()->parent()->gameObject() : nullptr;
}

GameObject* ObjOf(const GUIController::LabelRef& l) { return l ? l->gameObject() : nullptr; }

// Grows a widget in from nothing by replaying its scale tween; one without a tween stays as it is.
void GrowIn(GameObject* o) {
  if (!o) return;
  std::vector<engine::TweenScale*> tweens = o->GetComponents<engine::TweenScale>();
  if (tweens.empty()) return;
  // Set only after the check for tweens, since an object without one would otherwise stay at zero
  // size.
  o->transform()->SetLocalScale(glm::vec3(0));
  for (engine::TweenScale* t : tweens) {
    // The tween may stand at its end from the last time the tab was opened, so it is rewound
    // before it plays.
    t->ResetToBeginning();
    t->SetEnabled(true);
    t->PlayForward();
  }
}

// Replays the spark tween of the open tab and rewinds and stops the other two.
void SparkFrame(const std::vector<GameObject*>& sparks, GameObject* selected) {
  for (GameObject* spark : sparks) {
    if (!spark) continue;
    spark->SetActive(spark == selected);
    for (engine::Tween* t : spark->GetComponents<engine::TweenPosition>()) {
      t->ResetToBeginning();
      t->SetEnabled(spark == selected);
      if (spark == selected) t->PlayForward();
    }
  }
}

}  // namespace

// ---- tabs ---------------------------------------------------------------------------------------

void GUIController::OpenPanelMission() {
  // Clears the other screens before showing panelMission, which HideAll switches off too.
  // GameCrossPromotion is no panel, so it is hidden by itself.
  HideAll();
  Show(GameCrossPromotion.get(), false);
  Show(panelMission.get(), true);
  OpenPanelMissionGP(true);
}

// Fills the rows before the tab comes up, then replays the grow-in of the title, stars, bar and
// rows. ChangeMissionGroupSteps calls it with logScreen false, so a group change on an open tab is
// not logged as another visit.
void GUIController::OpenPanelMissionGP(bool logScreen) {
  UpdateMissions();
  TabFrame({buyMissionGpBtt.get(), buyMissionDailyBtt.get(), buyMissionCollectBtt.get()}, buyMissionGpBtt.get(),
           {panelMissionGP.get(), panelMissionDaily.get(), panelMissionCollect.get()}, panelMissionGP.get(), nullptr);
  SparkFrame({gpSpark.get(), dailySpark.get(), weeklySpark.get()}, gpSpark.get());
  GrowIn(missionTitleMM.get());
  GrowIn(ObjOf(missionTitleTextMM));
  GrowIn(ObjOf(missionTitleText2MM));
  for (const Obj& star : missionStarsMM) GrowIn(star.get());
  if (progressBarMissionsMM)
    for (engine::TweenScale* t : progressBarMissionsMM->gameObject()->GetComponentsInChildren<engine::TweenScale>())
      GrowIn(t->gameObject());
  for (const Obj& row : backMissionMM) GrowIn(row.get());
  if (logScreen) Vellox::Bridge::logScreenGoogleAnalytics("Gameplay Missions");
}

void GUIController::OpenPanelMissionDaily() {
  // A new day may start here, so the tab shows the day it opens on.
  DailyMission::Instance()->CheckTimeDailyMission();
  TabFrame({buyMissionGpBtt.get(), buyMissionDailyBtt.get(), buyMissionCollectBtt.get()}, buyMissionDailyBtt.get(),
           {panelMissionGP.get(), panelMissionDaily.get(), panelMissionCollect.get()}, panelMissionDaily.get(),
           nullptr);
  SparkFrame({gpSpark.get(), dailySpark.get(), weeklySpark.get()}, dailySpark.get());
  GrowIn(ObjOf(titleDMText));
  // The parent is grown rather than the label, so whatever else sits in the symbol's slot comes in
  // with it.
  for (const LabelRef& symbol : symbolDMLabel) GrowIn(Parent(symbol.get()));
  GrowIn(ObjOf(timeDM));
  for (const LabelRef& day : dayDM) GrowIn(Parent(day.get()));
  GrowIn(rewardDM1_Back ? rewardDM1_Back->gameObject() : nullptr);
  GrowIn(rewardDM2_Back ? rewardDM2_Back->gameObject() : nullptr);
  // The bare manager has no game object and starts no routines, so there the rewards stay as they
  // are.
  if (InScene()) StartRoutine("EnableDMRewards", EnableDMRewards());
  UpdateDailyMission();
  Vellox::Bridge::logScreenGoogleAnalytics("Daily Missions");
}

void GUIController::OpenPanelMissionCollect() {
  // Has to run before UpdateCollectMission, so that the rows are filled from the state this check
  // leaves behind.
  CollectMission::Instance()->CheckTimeCollectMission();
  TabFrame({buyMissionGpBtt.get(), buyMissionDailyBtt.get(), buyMissionCollectBtt.get()},
           buyMissionCollectBtt.get(), {panelMissionGP.get(), panelMissionDaily.get(), panelMissionCollect.get()},
           panelMissionCollect.get(), nullptr);
  SparkFrame({gpSpark.get(), dailySpark.get(), weeklySpark.get()}, weeklySpark.get());
  GrowIn(titleIconCL.get());
  GrowIn(ObjOf(titleTextCL));
  GrowIn(ObjOf(titleText2CL));
  GrowIn(ObjOf(timeCL));
  GrowIn(ObjOf(titleDescCL));
  // The done marks serve only as a way to the slots here: a mark's parent is what grows, whether
  // or not the mark itself shows.
  for (const Obj& mark : completeCL)
    if (mark && mark->transform()->parent()) GrowIn(mark->transform()->parent()->gameObject());
  UpdateCollectMission();
  if (InScene()) StartRoutine("EnableCollectAmounts", EnableCollectAmounts());
  Vellox::Bridge::logScreenGoogleAnalytics("Collect Missions");
}

// ---- gameplay rows ------------------------------------------------------------------------------

void GUIController::UpdateMissions() {
  // Fills the pause rows and the mission tab's rows in one pass, so both show the same state. Call
  // it again after a mission is completed or skipped or the group changes, since nothing here
  // refreshes by itself.
  Missions* m = Missions::Instance();
  if (!m) return;
  const int n = m->nMissionsInGroup;
  const bool allDone = m->AllMissionsDone();
  // With every group done the rows keep showing the last group, all done.
  const int first = m->GetFirstMissionInGroup() - (allDone ? n : 0);
  // The multiplier the player gets for finishing the group: at 4 the labels read "X5". Once every
  // group is done there is no next step, so they read "X4".
  const std::string reward = "X" + std::to_string(Missions::scoreMultiply + (allDone ? 0 : 1));
  SetText(missionTitleText2GP.get(), reward);
  SetText(rewardMissionsMM.get(), reward);
  const std::vector<int>& prices = ShopCharacter::instance()->missionPrice;
  int complete = 0;
  for (int i = 0; i < n; ++i) {
    const size_t row = static_cast<size_t>(i);
    const int mission = first + i;
    // With everything done the stored marks are not asked at all, so the last group shows as
    // complete whatever they hold.
    const bool done = allDone || GameData::LoadMissionDone(mission);
    complete += done ? 1 : 0;
    // Pause rows.
    Show(At(missionDoneGP, row), done);
    engine::Label* label = At(missionLabelsGP, row);
    // The pause rows get plain translated text sized to their background, whereas the mission
    // tab's labels below keep their term through SetTerm.
    SetRowLabel(label, At(backMissionGP, row), m->GetKey(mission));
    if (label) label->color = done ? kDoneGreen : kWhite;
    // Mission screen rows.
    engine::Button* skip = At(buyMissionButtons, row);
    Show(skip ? skip->gameObject() : nullptr, !done);
    if (engine::Label* price = At(buyMissionPrices, row); price && !done) {
      // Prices are listed by mission number, not by row: the second row of a group starting at
      // mission 6 reads entry 7. A mission outside the list shows "-" instead of a price.
      price->text = mission >= 0 && static_cast<size_t>(mission) < prices.size()
                        ? std::to_string(prices[static_cast<size_t>(mission)])
                        : std::string("-");
      price->color = kWhite;
    }
    SetSprite(At(arrowMissionsMM, row), done ? arrowCompleteSprite : arrowIncompleteSprite);
    SetColor(At(arrowMissionsMM, row), done ? kWhite : kRowBlue);
    Show(At(completeMissionsMM, row), done);
    SetTerm(At(buyMissionLabelsMM, row), m->GetKey(mission));
    SetText(At(numberArrowMissionsMM, row), std::to_string(i + 1));
  }
  // The share of finished rows, so two out of three give about 0.67. An empty group gives 0 and
  // avoids dividing by zero.
  const float progress = n > 0 ? static_cast<float>(complete) / static_cast<float>(n) : 0.0f;
  if (progressBarMissionsGP) progressBarMissionsGP->SetValue(progress);
  if (progressBarMissionsMM) progressBarMissionsMM->SetValue(progress);
}

void GUIController::ChangeMissionGroup() {
  // The animated change needs a live object to run its routine on; without one the rows are simply
  // refilled.
  if (InScene() && gameObject()->activeInHierarchy()) {
    // A second change during the shrink starts over, so two routines never step the same rows.
    StopRoutine("ChangeMissionGroup");
    StartRoutine("ChangeMissionGroup", ChangeMissionGroupSteps());
  } else {
    UpdateMissions();
  }
}

// Shrinks the rows 0.2 of the scale per frame, then reopens the tab, which grows the new group in.
engine::Routine GUIController::ChangeMissionGroupSteps() {
  if (!backMissionMM.empty() && backMissionMM.front()) {
    // The rows follow the first one's scale, so a change that comes while they are still growing
    // in starts from the size they have.
    glm::vec3 scale = backMissionMM.front()->transform()->localScale();
    while (scale.x > 0) {
      co_await engine::FrameWait();
      scale -= glm::vec3(0.2f);
      for (const Obj& row : backMissionMM) {
        if (!row) continue;
        // A tween still growing the row would fight the shrink. GrowIn switches the scale tweens
        // on again when the tab reopens.
        for (engine::Tween* t : row->GetComponents<engine::Tween>()) t->SetEnabled(false);
        // The loop can step below zero, and a negative scale would mirror the row, so it stops at
        // zero.
        row->transform()->SetLocalScale(glm::max(scale, glm::vec3(0)));
      }
    }
  }
  // The refill happens in this call, when the old rows are already gone, so the new texts are
  // never seen on the old rows.
  OpenPanelMissionGP(false);
}

// ---- daily tab and pause block ------------------------------------------------------------------

void GUIController::UpdateDailyMission() {
  // Fills the mission tab and the pause block from one state. The day is in progress, done with
  // the reward still to come, or rewarded, and these three cases decide the symbols, marks and
  // clock below.
  const DailyMission* dm = DailyMission::Instance();
  const bool done = dm->IsDailyMissionDone();
  const bool rewarded = done && dm->IsDailyMissionRewardDone();
  const std::string* symbols[] = {&dm->symbol1, &dm->symbol2, &dm->symbol3, &dm->symbol4};
  const bool symbolDone[] = {dm->symbolDone1, dm->symbolDone2, dm->symbolDone3, dm->symbolDone4};
  for (const auto* set : {&symbolDMLabel, &symbolDM2Label}) {
    const std::vector<Obj>& marks = set == &symbolDMLabel ? symbolDMComplete : symbolDM2Done;
    for (size_t i = 0; i < 4; ++i) {
      if (engine::Label* label = At(*set, i)) {
        // Rewarded: the day is over for the player; the next mission comes at 03:00.
        label->text = rewarded ? "0" : *symbols[i];
        label->color = rewarded ? kGreyed : kWhite;
      }
      // Before the reward, a finished day marks all four symbols whatever their own flags say; an
      // unfinished day marks those already found. Once rewarded, the marks go and grey zeros take
      // the symbols' place.
      Show(At(marks, i), rewarded ? false : done || symbolDone[i]);
    }
  }
  for (engine::Label* time : {timeDM.get(), timeDM2.get()}) {
    if (!time) continue;
    // The clock is hidden between finishing the mission and getting the reward.
    // UpdateDailyMissionGUI tests whether it shows, so its updates for that screen pause as well.
    time->gameObject()->SetActive(!done || rewarded);
    time->text = dm->GetTimeLeftStr();
  }
  UpdateDailyMissionRewardMM();
  UpdateDailyMissionRewardPause();
}

// Refreshes both reward displays without touching the symbols or clocks, for when only the
// ladder's position or the reward state has changed.
void GUIController::UpdateDailyMissionReward() {
  UpdateDailyMissionRewardMM();
  UpdateDailyMissionRewardPause();
}

void GUIController::UpdateDailyMissionRewardMM() {
  const DailyMission* dm = DailyMission::Instance();
  const int c = dm->GetRewardIndex();
  // The reward index still points at today's slot after the payout, so this flag alone tells a
  // slot just rewarded from one still open.
  const bool rewardedToday = dm->IsDailyMissionDone() && dm->IsDailyMissionRewardDone();
  const size_t days = dm->rewards.size();
  const std::string today = Localization::GetTermTranslation("TEXTOS/TEXTO_85");
  const std::string day = Localization::GetTermTranslation("TEXTOS/TEXTO_86");
  // Slots past a shorter ladder stay hidden.
  for (size_t k = days; k < dayDM.size(); ++k) Show(Parent(dayDM[k].get()), false);
  // With five rewards and index 2, slots 1 and 2 are greyed and marked, slot 3 reads as today,
  // slot 4 gets its number with a colon, and slot 5 reads "5+". The last slot keeps its "+" even
  // when it is today's, because that test comes first. Its reward text is a translated term, not
  // an amount.
  for (size_t k = 0; k < days; ++k) {
    const int i = static_cast<int>(k);
    const bool last = k + 1 == days;
    Show(Parent(At(dayDM, k)), true);
    if (engine::Label* label = At(dayDM, k))
      label->text = last ? day + " " + std::to_string(i + 1) + "+" : i == c ? today : day + " " + std::to_string(i + 1) + ":";
    if (engine::Label* label = At(rewardDM, k))
      label->text = last ? Localization::GetTermTranslation("TEXTOS/TEXTO_95") : std::to_string(dm->rewards[k].amount);
    // Today's slot joins the past ones as soon as its reward is given, and then no slot is marked
    // as current.
    const bool past = i < c || (i == c && rewardedToday);
    if (k < iconDM.size()) {
      SetColor(iconDM[k].get(), past ? kGreyed : kWhite);
      SetSprite(iconDM[k].get(), DailyIconSprite(dm->rewards[k].item));
    }
    Show(At(completeDM, k), past);
    Show(At(doneDM, k), past);
    Show(At(currentDM, k), i == c && !rewardedToday);
  }
}

void GUIController::UpdateDailyMissionRewardPause() {
  const DailyMission* dm = DailyMission::Instance();
  const int c = dm->GetRewardIndex();
  const bool rewardedToday = dm->IsDailyMissionDone() && dm->IsDailyMissionRewardDone();
  // The pause block's count is the strip's; a scene without the strip counts the ladder.
  const int ladder = static_cast<int>(dm->rewards.size());
  // Uses the shorter of strip and ladder, so the block treats the same slot as the last one that
  // the player can see in the strip.
  const int labels = rewardDM.empty() ? ladder : std::min(static_cast<int>(rewardDM.size()), ladder);
  const int last = static_cast<int>(dm->rewards.size()) - 1;
  // True when the next reward to earn is the final one. With five slots, that is index 4, or index
  // 3 once today's reward has been given; index 3 before the reward still shows an amount.
  const bool lastShown = c + 1 == labels || (rewardedToday && c + 2 == labels);
  auto* icon = rewardDMpause ? rewardDMpause->GetComponent<engine::Sprite>() : nullptr;
  // An empty ladder also takes this branch, which keeps the lookup below from indexing an empty
  // list.
  if (lastShown || last < 0) {
    SetText(amountDMpause.get(), "");
    if (icon) icon->spriteName = spriteRewardName2;
  } else {
    // After today's reward the block looks ahead to the next one: index 1 already rewarded shows
    // entry 2. The outer min keeps the index inside the ladder.
    const int next = std::min(rewardedToday && c < last ? c + 1 : c, last);
    SetText(amountDMpause.get(), std::to_string(dm->rewards[static_cast<size_t>(next)].amount));
    if (icon) icon->spriteName = spriteRewardName1;
  }
  Show(reward3D.get(), !lastShown);
  Show(reward23D.get(), lastShown);
}

void GUIController::UpdateDailyMissionGUI() {
  // Shown is false for a missing label, so this test also guards the pointer used in the branch.
  // At most one of the two screens is updated per call.
  if (IsPanelMissionDaily() && Shown(ObjOf(timeDM))) {
    timeDM->text = DailyMission::Instance()->GetTimeLeftStr();
    // The 3D rewards are objects apart from the 2D layout, so their places are taken from their
    // backs again on each call.
    Set3D(rewardDM1_Back.get(), rewardDM1 ? rewardDM1->transform() : nullptr);
    Set3D(rewardDM2_Back.get(), rewardDM2 ? rewardDM2->transform() : nullptr);
  } else if (IsPanelPause() && Shown(ObjOf(timeDM2))) {
    timeDM2->text = DailyMission::Instance()->GetTimeLeftStr();
  }
}

// Hides the 3D rewards while the tab's widgets grow in, then shows them after the delay. They have
// no grow-in of their own here, so without the wait they would stand over backs that are still
// small.
engine::Routine GUIController::EnableDMRewards() {
  Show(rewardDM1.get(), false);
  Show(rewardDM2.get(), false);
  const float until = Time::time + kRewardRevealSeconds;
  while (Time::time < until) co_await engine::FrameWait();
  Show(rewardDM1.get(), true);
  Show(rewardDM2.get(), true);
}

// ---- collect tab ----------------------------------------------------------------------------------

void GUIController::UpdateCollectMission() {
  // Sorts the weekly missions around the current one: earlier ones are closed, the current one is
  // open until done, later ones are open. Colours, the 3D reward and the result marks follow from
  // that.
  const CollectMission* cm = CollectMission::Instance();
  SetText(timeCL.get(), cm->GetTimeLeftStr());
  const int cur = cm->currentMission;
  const bool curDone = cm->IsCollectMissionDone();
  // Without loaded translations the numbering labels keep the text they already have.
  const bool terms = !Localization::Sources().empty();
  for (size_t k = 0; k < cm->missions.size(); ++k) {
    const int i = static_cast<int>(k);
    const int goal = cm->missions[k].amount;
    if (terms) SetText(At(indCL, k), Localization::GetTermTranslation("TEXTOS/TEXTO_91") + " " + std::to_string(i + 1));
    const bool current = i == cur, past = i < cur;
    // With mission 2 current and unfinished, 0 and 1 are closed while 2 and everything after it
    // are open. When 2 is done it closes too, although the current number has not moved on.
    const bool open = current ? !curDone : !past;
    if (k < arrowCL.size()) SetSprite(arrowCL[k].get(), current ? arrowCLgreen : arrowCLgray);
    Show(At(doneCL, k), current ? curDone : past);
    if (engine::Label* amount = At(amountCL, k)) {
      // The stored amount belongs to the current mission alone, so the others count from 0: a goal
      // of 30 reads "12/30" on the current row and "0/30" on another.
      amount->text = std::to_string(current ? cm->currentAmount : 0) + "/" + std::to_string(goal);
      amount->color = open ? amountCLcolor : kWhite;
    }
    if (k < iconCL.size()) SetColor(iconCL[k].get(), open ? kWhite : kGreyed);
    if (k < rewardCL.size()) SetColor(rewardCL[k].get(), open ? kWhite : kGreyed);
    Show(At(rewardCL_3D, k), open);
    // The type name has to match the name of one of the model's children, or none of them shows.
    ShowKind(At(rewardCL_3D, k), CollectMission::RewardTypeName(cm->missions[k].reward.item));
    SetText(At(amountRewardCL, k), open ? "X" + std::to_string(cm->missions[k].reward.amount) : std::string());
    Show(At(rayosCL, k), open);
    // A closed mission need not have been won, so the outcome is asked per mission and picks one
    // of two marks. An open mission gets neither.
    const bool succeeded = cm->IsMissionSucceed(i);
    Show(At(completeCL, k), !open && succeeded);
    Show(At(incompleteCL, k), !open && !succeeded);
  }
}

void GUIController::UpdateCollectMissionGUI() {
  // Nothing needs placing while the tab is hidden, which keeps the call cheap on other screens.
  if (!IsPanelMissionCollect()) return;
  Set3D(titleIconCL_Back.get(), titleIconCL_3D ? titleIconCL_3D->transform() : nullptr);
  // The models and their backs are separate lists, so the loop stops at the shorter one.
  for (size_t k = 0; k < rewardCL_3D.size() && k < rewardCL_Back.size(); ++k)
    Set3D(rewardCL_Back[k].get(), rewardCL_3D[k] ? rewardCL_3D[k]->transform() : nullptr);
}

// Holds back the reward amounts until the slots have grown in. Only the label component is
// switched, not its object, so the text UpdateCollectMission has just set is kept and appears with
// the label.
engine::Routine GUIController::EnableCollectAmounts() {
  for (const LabelRef& l : amountRewardCL)
    if (l) l->SetEnabled(false);
  const float until = Time::time + kRewardRevealSeconds;
  while (Time::time < until) co_await engine::FrameWait();
  for (const LabelRef& l : amountRewardCL)
    if (l) l->SetEnabled(true);
}

// ---- mission-group pop-up -----------------------------------------------------------------------

void GUIController::UpdateInfoMissions(bool missionGroupDone) {
  // Fills the pop-up's rows, either as a finished group or with their real state. It opens nothing
  // itself: ChangeInfoMissionGroup calls it between the shrink and OpenPanelInfoMission, while the
  // rows are invisible.
  Missions* m = Missions::Instance();
  if (!m) return;
  const int n = m->nMissionsInGroup;
  const bool allDone = m->AllMissionsDone();
  // When every group is done the first mission lies one group past the last, so the rows step
  // back: with three per group, 30 becomes 27 and the rows show 27 to 29.
  const int first = m->GetFirstMissionInGroup() - (allDone ? n : 0);
  SetText(rewardInfoMissions.get(), "X" + std::to_string(Missions::scoreMultiply + (allDone ? 0 : 1)));
  int complete = 0;
  for (int i = 0; i < n; ++i) {
    const size_t row = static_cast<size_t>(i);
    const int mission = first + i;
    // With missionGroupDone false the stored marks are not read and each row counts as done, which
    // fills the bar. With true, a new group of three with one mission already done shows two open
    // rows and a bar at a third. Once every group is done, the rows show as done either way.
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
  // An empty group leaves the bar as it was and avoids a division by zero. The cast keeps the
  // division from being cut to a whole number.
  if (progressBarInfoMissions && n > 0) progressBarInfoMissions->SetValue(static_cast<float>(complete) / n);
}

}  // namespace game
