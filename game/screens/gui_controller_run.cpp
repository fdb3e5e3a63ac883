// The screen manager during a run: the HUD and its floating texts, the score multiplier label,
// the mission hubs, pause with its mission rows and the resume countdown, the save-me offer.
// The end of a run is in gui_controller_end.cpp.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/screens/booster_timer_view_controller.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/screens/power_up_display_controller.h"
#include "game/screens/use_power_up_view_controller.h"
#include "game/progression/missions.h"
#include "game/track/setting_material.h"
#include "game/shop/shop_character.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"

namespace game {

using engine::GameObject;
using engine::Time;
using Vellox::Bridge;

namespace {

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kResumeExtraSeconds = 0.8f;  // the run continues this long after the countdown
// Applied per UpdateHud call, not per second: at the shortest interval of 0.01 s this comes to at
// most 400 px a second.
constexpr float kTextRisePerRefresh = 4;     // virtual px
constexpr float kHubSeconds = 3;             // a mission hub stays this long before it slides out

// Both lookups can give null, so callers test the result each time.
GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }

void SetShown(const GUIController::Obj& o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetText(const GUIController::LabelRef& label, const std::string& text) {
  if (label) label->text = text;
}
// Enabling matters because OpenPanelPlay and Rewind leave tweens switched off; Replay alone is for
// tweens whose enabled state should stay as it is.
void Replay(GameObject* o, bool enable = true) {
  if (!o) return;
  for (engine::Tween* t : o->GetComponents<engine::Tween>()) {
    if (enable) t->SetEnabled(true);
    t->Replay();
  }
}
void Rewind(GameObject* o) {
  if (!o) return;
  for (engine::Tween* t : o->GetComponents<engine::Tween>()) {
    t->ResetToBeginning();
    t->SetEnabled(false);
  }
}
std::string Number(float v) {
  // Multipliers are whole numbers; anything else shows its shortest form.
  if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(static_cast<long long>(std::lround(v)));
  // 3.00004 is within the tolerance and shows as "3", while 2.5 comes here.
  return ShortestNumber(v);
}

}  // namespace

// ---- run start and end ---------------------------------------------------------------------------

void GUIController::Play() {
  HideAll();
  GameController* gc = Director();
  if (!gc) return;
  // The previous run is ended, and a start still under way is stopped, before the new routine
  // begins, so two starts cannot overlap.
  gc->EndPlaying();
  gc->StopRoutine("Play");
  gc->StartRoutine("Play", gc->Play());
}

// Puts the HUD in its state for a fresh run. OpenPanelPlay is shared with Resume, so whatever must
// be reset for a new run but kept across a pause belongs here and not there.
void GUIController::StartPlaying() {
  StopRoutine("EndRace");
  OpenPanelPlay();
  SetShown(showConsumibles, false);
  SetShown(panelConsumibles, false);
  SetShown(missionRewardHub, false);
  SetShown(dailyMissionHub, false);
  // In the tutorial the pause button is hidden altogether; otherwise it stays visible but does not
  // respond. EnablePauseBtt undoes both.
  if (GameData::LoadTutorial()) {
    if (pauseBtt) pauseBtt->gameObject()->SetActive(false);
  } else {
    DisablePauseBtt();
  }
  ShowScoreReward();
  HideHud();
  if (GameController* gc = Director()) gc->TutorialHide();
  if (textAdd) textAdd->gameObject()->SetActive(false);
  // The queue is emptied along with the label, or a text waiting from the last run could appear in
  // this one.
  textAdding = false;
  nextTextAdd.clear();
  BoosterTimerViewController::Instance()->StartPlaying();
  SetText(score, "0");
  SetText(coins, "0");
  SetText(bills, "0");
  SetText(collects, "0/0");
  DailyMission::Instance()->CheckTimeDailyMission();
  CollectMission::Instance()->CheckTimeCollectMission();
}

void GUIController::OpenPanelPlay() {
  HideAll();
  SetShown(panelPlay, true);
  for (const Obj& icon : {coinIcon, billIcon, collectIcon})
    if (icon)
      for (engine::Tween* t : icon->GetComponents<engine::Tween>()) {
        t->Sample(1);  // a pulse cut short would leave the icon swollen
        t->SetEnabled(false);
      }
  for (const Obj& spark : {billIconSpark, collectIconSpark}) {
    // Rewound before hiding, so the spark's next highlight starts from the beginning;
    // HighlightBillIcon and HighlightCollectIcon show it and switch its tweens on again.
    Rewind(spark.get());
    SetShown(spark, false);
  }
  BoosterTimerViewController::Instance()->OpenPanelPlay();
  PowerUpDisplayController::Instance()->UpdatePowerUps();
  Bridge::logScreenGoogleAnalytics("Gameplay");
}

void GUIController::StopPlaying() {
  if (InScene()) StopRoutine("EndRace");  // leaving the score screen stops its count at once
  if (IsCountDownEnabled()) AbortCountDown();
  SoundManager::Stop("Score");
  ShopCharacter::instance()->Init();
}

// Sets both visible and enabled because StartPlaying may have hidden the button or merely disabled
// it.
void GUIController::EnablePauseBtt() {
  if (!pauseBtt) return;
  pauseBtt->gameObject()->SetActive(true);
  pauseBtt->SetIsEnabled(true);
}

void GUIController::DisablePauseBtt() {
  if (pauseBtt) pauseBtt->SetIsEnabled(false);
}

void GUIController::ShowConsumiblesBtt() {
  GameController* gc = Director();
  if (gc && gc->tutorial) return;
  SetShown(showConsumibles, true);
  // UpdateHud adds to this time while the run is playing and hides the button once
  // showConsumiblesDuration has passed.
  showConsumiblesTime = 0;
}

void GUIController::HideConsumiblesBtt() { SetShown(showConsumibles, false); }


// ---- HUD ---------------------------------------------------------------------------------------------

void GUIController::HighlightCoinIcon() { Replay(coinIcon.get()); }

void GUIController::HighlightBillIcon() {
  Replay(billIcon.get());
  SetShown(billIconSpark, true);
  Replay(billIconSpark.get());
}

void GUIController::HighlightCollectIcon() {
  Replay(collectIcon.get());
  SetShown(collectIconSpark, true);
  Replay(collectIconSpark.get());
}

void GUIController::MultiplierLabel(bool doubled) {
  if (!x2score) return;
  float m = static_cast<float>(Missions::scoreMultiply);
  GameController* gc = Director();
  Controller* p = gc ? gc->player : nullptr;
  x2score->color = kWhite;  // the x2 flash may have left it yellow
  if (m <= 1 && (!p || !p->isFullMultiply)) {
    x2score->text = "X1";
    return;
  }
  float v = m;
  if (doubled && p && p->isMultiply) v *= 2;
  // A non-null player implies a non-null gc, since p was read from it, so gc needs no test of its
  // own here.
  if (p && p->isFullMultiply) v += static_cast<float>(gc->raceMultiplyValue);
  x2score->text = "X" + Number(v);
  x2score->color = kWhite;
}

void GUIController::ShowScoreReward() { MultiplierLabel(true); }
// Passing false leaves the doubling out of the label even if the player's isMultiply flag is still
// set at this moment.
void GUIController::EndScoreX2() { MultiplierLabel(false); }

void GUIController::StartScoreX2() {
  if (!x2score) return;
  float m = static_cast<float>(Missions::scoreMultiply);
  GameController* gc = Director();
  Controller* p = gc ? gc->player : nullptr;
  if (m <= 1 && (!p || !p->isFullMultiply)) x2score->gameObject()->SetActive(true);
  float v = m;
  if (p && p->isFullMultiply) v += static_cast<float>(gc->raceMultiplyValue);
  if (GameAttribute* a = Attr()) v *= static_cast<float>(a->multiplyValue);
  x2score->text = "X" + Number(v);
  x2score->color = kWhite;
  // The flash in UpdateHud measures from here, so the label stays white for 0.2 s before it first
  // turns yellow.
  x2ColorTime = Time::time;
}

void GUIController::ShowRewardHud(bool isDailyMission, bool isGPMission, bool isCollectMission) {
  // Puts both hubs back to the start of their tweens, so this one slides in from its starting
  // place even if it was still showing or halfway out.
  HideHud();
  SetShown(missionRewardHub, true);
  Replay(missionRewardHub.get());
  SetShown(missionRewardDM, isDailyMission);
  SetShown(missionRewardM, isGPMission);
  SetShown(missionRewardCL, isCollectMission);
  SetShown(rewardHubSpark, true);
  Replay(rewardHubSpark.get());
  // The two hubs use different routine names, so showing one does not disturb the other's time to
  // leave.
  if (InScene()) StartRoutine("SlideOutHub", SlideOutLater(missionRewardHub.get()));
}

// The hubs say their piece and leave again.
engine::Routine GUIController::SlideOutLater(GameObject* hub) {
  co_await engine::Seconds(kHubSeconds);
  if (hub)
    for (engine::TweenPosition* t : hub->GetComponents<engine::TweenPosition>()) t->PlayReverse();
}

void GUIController::ShowSymbolsHud() {
  SetShown(dailyMissionHub, true);
  Replay(dailyMissionHub.get());
  const DailyMission* dm = DailyMission::Instance();
  const std::string* symbols[] = {&dm->symbol1, &dm->symbol2, &dm->symbol3, &dm->symbol4};
  const bool done[] = {dm->symbolDone1, dm->symbolDone2, dm->symbolDone3, dm->symbolDone4};
  // There are four symbols, but the label and mark lists come from the scene and may be shorter;
  // the size tests let such a layout show what it has.
  for (size_t i = 0; i < 4; ++i) {
    if (i < dailyMissionHubText.size()) SetText(dailyMissionHubText[i], *symbols[i]);
    if (i < dailyMissionHubDone.size()) SetShown(dailyMissionHubDone[i], done[i]);
  }
  SetShown(dailyHubSpark, true);
  Replay(dailyHubSpark.get());
  if (InScene()) StartRoutine("SlideOutDailyHub", SlideOutLater(dailyMissionHub.get()));
}

// Resets the tweens and deactivates nothing, so the hubs are left in the starting state of their
// tweens.
void GUIController::HideHud() {
  for (const Obj& hub : {missionRewardHub, dailyMissionHub})
    if (hub)
      for (engine::Tween* t : hub->GetComponents<engine::Tween>()) t->ResetToBeginning();
}

void GUIController::EnableTutorial() { SetShown(tutorial, true); }
void GUIController::DisableTutorial() { SetShown(tutorial, false); }
void GUIController::EnableTutorialBack() { SetShown(tutorialBack, true); }
void GUIController::DisableTutorialBack() { SetShown(tutorialBack, false); }

void GUIController::EnableTutorialText(const std::string& text) {
  SetShown(tutorialText, true);
  if (tutorialText)
    if (auto* label = tutorialText->GetComponent<engine::Label>()) label->text = text;
}

void GUIController::DisableTutorialText() { SetShown(tutorialText, false); }

void GUIController::OnTutorialFinished() {
  DisableTutorial();
  EnableGo();
  // Needed because StartPlaying hid the pause button for the length of the tutorial.
  EnablePauseBtt();
}

void GUIController::EnableGo() {
  SoundManager::Play("Go");
  SetShown(goAnim, true);
  Replay(goAnim.get());
  if (InScene()) StartRoutine("HideGo", HideGoLater());
}

engine::Routine GUIController::HideGoLater() {
  co_await engine::Seconds(2);
  SetShown(goAnim, false);
}

// Every HUD refresh (at most every 0.01 s while a run is in progress).
void GUIController::UpdateHud() {
  // The time is stored before the early return below, so a stretch without a run is not added
  // later to the power-up button's time in one lump.
  float elapsed = Time::time - updateTime;
  updateTime = Time::time;
  GameAttribute* a = Attr();
  GameController* gc = Director();
  if (!a || !gc) return;
  // The fraction is cut off, not rounded: a distance of 1234.9 shows 1234.
  SetText(score, std::to_string(static_cast<long long>(a->distance)));
  SetText(coins, std::to_string(a->coin));
  SetText(bills, std::to_string(a->bill));
  SetText(collects, std::to_string(CollectMission::Instance()->currentAmount) + "/" +
                        std::to_string(CollectMission::Instance()->GetMissionAmount()));

  if (x2score && gc->player && gc->player->isMultiply && Time::time - x2ColorTime > 0.2f) {
    glm::vec3 d = glm::vec3(x2score->color) - glm::vec3(1.0f);
    // Compares squared distance from white with a small tolerance instead of testing floats for
    // equality. Yellow gives about 0.975, far above it, so the label goes back to white.
    bool white = glm::dot(d, d) < 1e-10f;
    x2score->color = white ? kYellow : kWhite;
    x2ColorTime = Time::time;
  }

  if (IsShowingConsumiblesBtt()) {
    glm::vec4 tint = a->pause ? kGrey : kWhite;
    if (showConsumiblesBtt) {
      showConsumiblesBtt->SetIsEnabled(!a->pause);
      showConsumiblesBtt->defaultColor = tint;
    }
    if (showConsumiblesLabel) showConsumiblesLabel->color = tint;
    // Time counts only while isPlaying is set; running out of life hides the button whatever time
    // is left.
    if (a->isPlaying) showConsumiblesTime += elapsed;
    if (showConsumiblesTime > showConsumiblesDuration || a->life <= 0) HideConsumiblesBtt();
  }

  if (resuming) {
    UpdateCountDownLabel();
    // Resume only starts the countdown; the run really continues here. With a count of 3 the label
    // reads "GO!" from 3 s and the run goes on at 3.8 s. ResetResume then clears the flag, or
    // Resume would be called again at each refresh.
    if (Time::time - resumeTime >= countDown + kResumeExtraSeconds) {
      a->Resume();
      ResetResume();
    }
  }
  UpdateTextAdd();
}

void GUIController::UpdateCountDownLabel() {
  if (!countDownLabel) return;
  float left = countDown - (Time::time - resumeTime);
  // Rounded up so that each number lasts a full second: 2.5 s left shows 3, 0.2 s left shows 1,
  // and zero or less shows "GO!".
  countDownLabel->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "GO!";
}

// ---- floating text ---------------------------------------------------------------------------------

void GUIController::TextAdd(const std::string& text, bool addCoins) {
  lastText = text;
  if (!textAdd) return;
  // One label serves all texts, so a new one waits until the current one is gone. The queue holds
  // a single text and the latest replaces it. The current text is given a new end and a faster
  // fade: a score text arriving at age 0.3 s ends it at 0.5 s instead of 1 s.
  if (textAdd->gameObject()->activeSelf()) {
    nextTextAdd = text;
    nextTextAddCoins = addCoins;
    incAlpha = 0.1f;
    scCountDown = (Time::time - textAddTime) + (addCoins ? 0.5f : 0.2f);
    return;
  }
  textAdding = true;
  textAddTime = Time::time;
  // A text with nothing behind it lasts 1 s and starts to fade after 0.4 s, losing 0.04 alpha per
  // refresh, so from full alpha it takes 25 refreshes to vanish.
  scCountDown = 1;
  incAlpha = 0.04f;
  textAdd->gameObject()->SetActive(true);
  textAdd->text = text;
  textAdd->color = addCoins ? coinsAddColor : scoreAddColor;
  textAdd->SetAlpha(textAddAlpha);
  textAdd->topAnchor.absolute = static_cast<float>(textAddIniTop);
  textAdd->bottomAnchor.absolute = static_cast<float>(textAddIniBottom);
}

void GUIController::UpdateTextAdd() {
  if (!textAdding || !textAdd) return;
  textAdd->topAnchor.absolute += kTextRisePerRefresh;
  textAdd->bottomAnchor.absolute += kTextRisePerRefresh;
  float age = Time::time - textAddTime;
  // The fade begins at 1/2.5 of the lifetime, so shortening the lifetime brings it forward as
  // well: an end at 0.5 s means fading from 0.2 s.
  if (age > scCountDown / 2.5f) textAdd->SetAlpha(std::max(0.0f, textAdd->alpha() - incAlpha));
  if (age > scCountDown) {
    // Cleared first, so refreshes that come before the label is hidden do not start the reset
    // again.
    textAdding = false;
    if (InScene())
      StartRoutine("ResetTextAdd", ResetTextAdd());
    else
      textAdd->gameObject()->SetActive(false);
  }
}

// Empties the label and puts it back in place, hides it a frame later, then shows the queued text
// if there is one. UpdateTextAdd has already checked textAdd before starting this; after the wait
// it is checked again.
engine::Routine GUIController::ResetTextAdd() {
  textAdd->text = "";
  textAddTime = 0;
  scCountDown = 0;
  textAdding = false;
  textAdd->topAnchor.absolute = static_cast<float>(textAddIniTop);
  textAdd->bottomAnchor.absolute = static_cast<float>(textAddIniBottom);
  co_await engine::NextFrame();
  if (textAdd) textAdd->gameObject()->SetActive(false);
  if (nextTextAdd.empty()) co_return;
  co_await engine::NextFrame();
  std::string queued = nextTextAdd;
  bool queuedCoins = nextTextAddCoins;
  // Copied and cleared before the call, not after. If another text took the label in the frame
  // between, TextAdd queues this one again, and clearing afterwards would lose it.
  nextTextAdd.clear();
  TextAdd(queued, queuedCoins);
}

// ---- power-up panel -----------------------------------------------------------------------------------

void GUIController::OpenPanelConsumibles() {
  DisablePauseBtt();
  HideConsumiblesBtt();
  UsePowerUpViewController::Instance()->StartPanelPowerUps();
  SetShown(panelConsumibles, true);
  if (GameAttribute* a = Attr()) a->Pause();
}

// Continues the run at once, without the countdown that Resume gives after the pause panel.
void GUIController::ClosePanelConsumibles() {
  SetShown(panelConsumibles, false);
  PowerUpDisplayController::Instance()->UpdatePowerUps();
  EnablePauseBtt();
  if (GameAttribute* a = Attr()) a->Resume();
}

// ---- pause and resume ------------------------------------------------------------------------------

void GUIController::Pause() {
  // A countdown left running would let UpdateHud continue the run behind the pause panel.
  if (resuming) ResetResume();
  UpdateDailyMission();
  HideAll();
  SetShown(panelPause, true);
  UpdateMissions();
  UpdateSoundBtt();
  for (const LabelRef& l : {missionTitleTextGP, missionTitleText2GP})
    if (l) PopIn(l->gameObject());
  if (progressBarMissionsGP)
    for (engine::TweenScale* t : progressBarMissionsGP->gameObject()->GetComponentsInChildren<engine::TweenScale>())
      PopIn(t->gameObject());
  for (const Obj& row : backMissionGP) PopIn(row.get());
  if (titleDM2Text) PopIn(titleDM2Text->gameObject());
  for (const LabelRef& symbol : symbolDM2Label)
    if (symbol && symbol->transform()->parent()) PopIn(symbol->transform()->parent()->gameObject());
  if (timeDM2) PopIn(timeDM2->gameObject());
  // The daily reward is blanked here and filled in by the routine half a second later, so a reward
  // from an earlier pause does not show meanwhile.
  SetShown(reward3D, false);
  SetShown(reward23D, false);
  SetText(amountDMpause, "");
  if (InScene()) StartRoutine("DailyRewardPause", ShowDailyRewardPauseLater());
  auto* holder = rewardDMpause ? rewardDMpause->GetComponent<engine::Widget>() : nullptr;
  for (const Obj& model : {reward3D, reward23D})
    if (model) Set3D(holder, model->transform());
  if (GameAttribute* a = Attr()) a->Pause();
  Bridge::logScreenGoogleAnalytics("Pause");
}

engine::Routine GUIController::ShowDailyRewardPauseLater() {
  float until = Time::time + 0.5f;
  while (Time::time < until) co_await engine::NextFrame();
  UpdateDailyMissionRewardPause();
}

void GUIController::Resume(float count) {
  OpenPanelPlay();
  // The flag, start time and length are set before EnableCountDown, which writes the label from
  // them straight away.
  resuming = true;
  resumeTime = Time::time;
  countDown = count;
  EnableCountDown();
}

// Used both when the countdown has finished and when a new pause cuts it short, so it also stops
// the sound and hides the animation.
void GUIController::ResetResume() {
  resumeTime = 0;
  countDown = 0;
  resuming = false;
  AbortCountDown();
}

void GUIController::EnableCountDown() {
  // Stops the hide routine of an earlier countdown, which would otherwise take the new one off the
  // screen too early.
  if (IsCountDownEnabled()) AbortCountDown();
  SoundManager::Play("CountDown");
  SetShown(countDownAnim, true);
  Replay(countDownAnim.get());
  UpdateCountDownLabel();
  if (InScene()) StartRoutine("DisableCountDown", DisableCountDown());
}

engine::Routine GUIController::DisableCountDown() {
  // An upper limit. With a count of 3, UpdateHud ends the countdown at 3.8 s and AbortCountDown
  // stops this routine first.
  co_await engine::Seconds(4);
  SetShown(countDownAnim, false);
}

void GUIController::AbortCountDown() {
  SoundManager::Stop("CountDown");
  StopRoutine("DisableCountDown");
  SetShown(countDownAnim, false);
}

void GUIController::Home() {
  engine::AudioListener::volume = 1;
  GameController* gc = Director();
  // Leaving in mid-tutorial stops its closing routine and sets it up again; otherwise that routine
  // could go on after the start screen has opened.
  if (gc && gc->tutorial) {
    gc->StopRoutine("EndTutorial");
    gc->TutorialInit();
    SetShown(goAnim, false);
  }
  if (gc && gc->player) gc->player->ResetImpulses();
  GameAttribute* a = Attr();
  int runBills = a ? a->bill : 0;  // EndPlaying resets the run
  if (a) a->isPlaying = false;
  OpenPanelIni();
  if (gc) gc->EndPlaying();
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->ResetCurve();
  SetTotalBills(GameData::LoadBill());
  // Sent only if the run collected bills: 5 of them give "Gameplay-5", with the saved balance as
  // the label.
  if (runBills > 0)
    Bridge::logEventGoogleAnalytics("BucksBalanceChange", "Gameplay-" + std::to_string(runBills),
                                    std::to_string(GameData::LoadBill()));
  GameData::SaveMissionsAttributes();
  // The second test keeps a reward already given from being given again.
  if (DailyMission::Instance()->IsDailyMissionDone() && !DailyMission::Instance()->IsDailyMissionRewardDone()) DailyMission::Instance()->GiveReward();
}

// ---- save-me offer ---------------------------------------------------------------------------------

void GUIController::SaveMeOn(float time) {
  if (onSaveMeOn) onSaveMeOn(time);
  GameController* gc = Director();
  GameAttribute* a = Attr();
  // Bills of this run are not yet in the saved total, so the two are added both for the display
  // and for the price check: 40 saved and 5 collected show 45 and can pay a price of 45.
  int runBills = a ? a->bill : 0;
  SetText(saveMeTotalBills, std::to_string(GameData::LoadBill() + runBills));
  std::string freeText = Localization::GetTermTranslation("TEXTOS/TEXTO_102");
  SetText(saveMeVideoCostBills, freeText);
  // Left and right edges of the pay button as fractions of its parent: the middle half when it
  // stands alone, the left half when the video offer stands beside it.
  glm::vec2 frame{0.25f, 0.75f};
  if (GameData::LoadUsedSaveMe()) {
    SetText(saveMeCostBills, std::to_string(gc ? gc->GetSaveMeCost() : 0));
    // The video is offered for the first rescue of a run; once saveMeCount is above zero, paying
    // is the one choice shown.
    bool firstOfRun = !a || a->saveMeCount == 0;
    SetShown(saveMeVideo, firstOfRun);
    if (firstOfRun) frame = {0.01f, 0.5f};
  } else {
    SetText(saveMeCostBills, freeText);
    SetShown(saveMeVideo, false);
  }
  // The free price replaces the bill icon; a price the bills cannot meet greys the button.
  const int cost = gc ? gc->GetSaveMeCost() : 0;
  if (saveMePayButton) {
    saveMePayButton->SetIsEnabled(GameData::LoadBill() + runBills >= cost);
    if (engine::Transform* icon = saveMePayButton->transform()->Find("Icon")) icon->gameObject()->SetActive(cost > 0);
    if (saveMeCostBills) {
      // With a price the label spans -40 to 120, which leaves room on the left for the icon.
      // Without one it spans -120 to 120, even on both sides.
      saveMeCostBills->leftAnchor.absolute = cost > 0 ? -40.0f : -120.0f;  // centred alone when free
      saveMeCostBills->rightAnchor.absolute = 120;
    }
  }
  if (saveMeBucksButtons) {
    saveMeBucksButtons->leftAnchor.relative = frame.x;
    saveMeBucksButtons->rightAnchor.relative = frame.y;
    saveMeBucksButtons->leftAnchor.absolute = 0;
    saveMeBucksButtons->rightAnchor.absolute = 0;
  }
  // Strictly greater: equalling the high score does not show the record text.
  bool record = a && a->distance > static_cast<float>(GameData::LoadHighScore());
  SetText(saveMeHighscore, Localization::GetTermTranslation("TEXTOS/TEXTO_52") + "\n" +
                               Localization::GetTermTranslation("TEXTOS/TEXTO_53"));
  if (saveMeHighscore) saveMeHighscore->gameObject()->SetActive(record);
  // Passing the full time makes the ratio 1, so the bar starts full.
  SaveMeUpdate(gc ? gc->saveMeTime : 1);
  SetShown(panelPlay, false);
  SetShown(panelSaveMe, true);
  if (gc) gc->TutorialHide();
  SoundManager::Play("SaveMe");
}

void GUIController::SaveMeUpdate(float time) {
  GameController* gc = Director();
  // The test on saveMeTime also prevents a division by zero. A time of 2 out of 5 fills 0.4 of the
  // bar, and values outside the range are clamped.
  if (saveMeCountDown && gc && gc->saveMeTime > 0)
    saveMeCountDown->fillAmount = std::clamp(time / gc->saveMeTime, 0.0f, 1.0f);
}

void GUIController::SaveMeOff() {
  // The play panel is switched back on directly and not through OpenPanelPlay, so the HUD returns
  // as it was, without its icons being reset or the screen being logged again.
  SetShown(panelPlay, true);
  SetShown(panelSaveMe, false);
  SoundManager::Stop("SaveMe");
}

}  // namespace game
