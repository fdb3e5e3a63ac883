// The screen manager during a run: the HUD and its floating texts, the score multiplier label,
// pause and the resume countdown, the save-me offer, and the way home after game over.
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/progression/missions.h"
#include "game/pending/setting_material.h"
#include "game/pending/shop_character.h"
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
constexpr float kTextRisePerRefresh = 4;     // virtual px

GameAttribute* Attr() { return GameAttribute::Instance(); }
GameController* Director() { return GameController::instace; }

void SetShown(const GUIController::Obj& o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetText(const GUIController::LabelRef& label, const std::string& text) {
  if (label) label->text = text;
}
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
  return ShortestNumber(v);
}

}  // namespace

// ---- run start and end ---------------------------------------------------------------------------

void GUIController::Play() {
  HideAll();
  GameController* gc = Director();
  if (!gc) return;
  gc->EndPlaying();
  gc->StopRoutine("Play");
  gc->StartRoutine("Play", gc->Play());
}

void GUIController::StartPlaying() {
  StopRoutine("EndRace");
  OpenPanelPlay();
  SetShown(showConsumibles, false);
  SetShown(panelConsumibles, false);
  SetShown(missionRewardHub, false);
  SetShown(dailyMissionHub, false);
  SetShown(endRaceBanner, false);
  if (GameData::LoadTutorial()) {
    if (pauseBtt) pauseBtt->gameObject()->SetActive(false);
  } else {
    DisablePauseBtt();
  }
  ShowScoreReward();
  HideHud();
  if (GameController* gc = Director()) gc->TutorialHide();
  if (textAdd) textAdd->gameObject()->SetActive(false);
  textAdding = false;
  nextTextAdd.clear();
  SetText(score, "0");
  SetText(coins, "0");
  SetText(bills, "0");
  SetText(collects, "0/0");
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
    Rewind(spark.get());
    SetShown(spark, false);
  }
  Bridge::logScreenGoogleAnalytics("Gameplay");
}

void GUIController::StopPlaying() {
  if (IsCountDownEnabled()) AbortCountDown();
  SoundManager::Stop("Score");
  ShopCharacter::instance()->Init();
}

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
  showConsumiblesTime = 0;
}

void GUIController::HideConsumiblesBtt() { SetShown(showConsumibles, false); }

void GUIController::UpdateInfoMissions(bool /*missionGroupDone*/) {}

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
  if (m <= 1 && (!p || !p->isFullMultiply)) {
    x2score->text = "X1";
    return;
  }
  float v = m;
  if (doubled && p && p->isMultiply) v *= 2;
  if (p && p->isFullMultiply) v += static_cast<float>(gc->raceMultiplyValue);
  x2score->text = "X" + Number(v);
  x2score->color = kWhite;
}

void GUIController::ShowScoreReward() { MultiplierLabel(true); }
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
  x2ColorTime = Time::time;
}

void GUIController::ShowRewardHud(bool isDailyMission, bool isGPMission, bool isCollectMission) {
  HideHud();
  SetShown(missionRewardHub, true);
  Replay(missionRewardHub.get());
  (void)isDailyMission, (void)isGPMission, (void)isCollectMission;
}

void GUIController::ShowSymbolsHud() {
  SetShown(dailyMissionHub, true);
  Replay(dailyMissionHub.get());
}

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
  float elapsed = Time::time - updateTime;
  updateTime = Time::time;
  GameAttribute* a = Attr();
  GameController* gc = Director();
  if (!a || !gc) return;
  SetText(score, std::to_string(static_cast<long long>(a->distance)));
  SetText(coins, std::to_string(a->coin));
  SetText(bills, std::to_string(a->bill));

  if (x2score && gc->player && gc->player->isMultiply && Time::time - x2ColorTime > 0.2f) {
    glm::vec3 d = glm::vec3(x2score->color) - glm::vec3(1.0f);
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
    if (a->isPlaying) showConsumiblesTime += elapsed;
    if (showConsumiblesTime > showConsumiblesDuration || a->life <= 0) HideConsumiblesBtt();
  }

  if (resuming) {
    UpdateCountDownLabel();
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
  countDownLabel->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "GO!";
}

// ---- floating text ---------------------------------------------------------------------------------

void GUIController::TextAdd(const std::string& text, bool addCoins) {
  lastText = text;
  if (!textAdd) return;
  if (textAdd->gameObject()->activeSelf()) {
    nextTextAdd = text;
    nextTextAddCoins = addCoins;
    incAlpha = 0.1f;
    scCountDown = (Time::time - textAddTime) + (addCoins ? 0.5f : 0.2f);
    return;
  }
  textAdding = true;
  textAddTime = Time::time;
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
  if (age > scCountDown / 2.5f) textAdd->SetAlpha(std::max(0.0f, textAdd->alpha() - incAlpha));
  if (age > scCountDown) {
    textAdding = false;
    if (InScene())
      StartRoutine("ResetTextAdd", ResetTextAdd());
    else
      textAdd->gameObject()->SetActive(false);
  }
}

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
  nextTextAdd.clear();
  TextAdd(queued, queuedCoins);
}

// ---- power-up panel -----------------------------------------------------------------------------------

void GUIController::OpenPanelConsumibles() {
  DisablePauseBtt();
  HideConsumiblesBtt();
  SetShown(panelConsumibles, true);
  if (GameAttribute* a = Attr()) a->Pause();
}

void GUIController::ClosePanelConsumibles() {
  SetShown(panelConsumibles, false);
  EnablePauseBtt();
  if (GameAttribute* a = Attr()) a->Resume();
}

// ---- pause and resume ------------------------------------------------------------------------------

void GUIController::Pause() {
  if (resuming) ResetResume();
  UpdateDailyMission();
  HideAll();
  SetShown(panelPause, true);
  UpdateMissions();
  UpdateSoundBtt();
  if (GameAttribute* a = Attr()) a->Pause();
  Bridge::logScreenGoogleAnalytics("Pause");
}

void GUIController::Resume(float count) {
  OpenPanelPlay();
  resuming = true;
  resumeTime = Time::time;
  countDown = count;
  EnableCountDown();
}

void GUIController::ResetResume() {
  resumeTime = 0;
  countDown = 0;
  resuming = false;
  AbortCountDown();
}

void GUIController::EnableCountDown() {
  if (IsCountDownEnabled()) AbortCountDown();
  SoundManager::Play("CountDown");
  SetShown(countDownAnim, true);
  Replay(countDownAnim.get());
  UpdateCountDownLabel();
  if (InScene()) StartRoutine("DisableCountDown", DisableCountDown());
}

engine::Routine GUIController::DisableCountDown() {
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
  SettingMaterial::Instance()->ResetCurve();
  SetTotalBills(GameData::LoadBill());
  if (runBills > 0)
    Bridge::logEventGoogleAnalytics("BucksBalanceChange", "Gameplay-" + std::to_string(runBills),
                                    std::to_string(GameData::LoadBill()));
  GameData::SaveMissionsAttributes();
}

// ---- save-me offer ---------------------------------------------------------------------------------

void GUIController::SaveMeOn(float time) {
  if (onSaveMeOn) onSaveMeOn(time);
  GameController* gc = Director();
  GameAttribute* a = Attr();
  int runBills = a ? a->bill : 0;
  SetText(saveMeTotalBills, std::to_string(GameData::LoadBill() + runBills));
  std::string freeText = Localization::GetTermTranslation("TEXTOS/TEXTO_102");
  SetText(saveMeVideoCostBills, freeText);
  glm::vec2 frame{0.25f, 0.75f};
  if (GameData::LoadUsedSaveMe()) {
    SetText(saveMeCostBills, std::to_string(gc ? gc->GetSaveMeCost() : 0));
    bool firstOfRun = !a || a->saveMeCount == 0;
    SetShown(saveMeVideo, firstOfRun);
    if (firstOfRun) frame = {0.01f, 0.5f};
  } else {
    SetText(saveMeCostBills, freeText);
    SetShown(saveMeVideo, false);
  }
  if (saveMeBucksButtons) {
    saveMeBucksButtons->leftAnchor.relative = frame.x;
    saveMeBucksButtons->rightAnchor.relative = frame.y;
    saveMeBucksButtons->leftAnchor.absolute = 0;
    saveMeBucksButtons->rightAnchor.absolute = 0;
  }
  bool record = a && a->distance > static_cast<float>(GameData::LoadHighScore());
  SetText(saveMeHighscore, Localization::GetTermTranslation("TEXTOS/TEXTO_52") + "\n" +
                               Localization::GetTermTranslation("TEXTOS/TEXTO_53"));
  if (saveMeHighscore) saveMeHighscore->gameObject()->SetActive(record);
  SaveMeUpdate(gc ? gc->saveMeTime : 1);
  SetShown(panelPlay, false);
  SetShown(panelSaveMe, true);
  if (gc) gc->TutorialHide();
  SoundManager::Play("SaveMe");
}

void GUIController::SaveMeUpdate(float time) {
  GameController* gc = Director();
  if (saveMeCountDown && gc && gc->saveMeTime > 0)
    saveMeCountDown->fillAmount = std::clamp(time / gc->saveMeTime, 0.0f, 1.0f);
}

void GUIController::SaveMeOff() {
  SetShown(panelPlay, true);
  SetShown(panelSaveMe, false);
  SoundManager::Stop("SaveMe");
}

// ---- game over -----------------------------------------------------------------------------------

void GUIController::EndRace() {
  if (onEndRace) onEndRace();
  if (!InScene() || !gameObject()->activeInHierarchy()) return;
  StopRoutine("EndRace");
  StartRoutine("EndRace", EndRaceSequence());
}

engine::Routine GUIController::EndRaceSequence() {
  GameAttribute* a = Attr();
  int runScore = a ? static_cast<int>(a->distance) : 0;
  bool record = runScore > 0 && GameData::LoadHighScore() == runScore;
  if (record) showRecordLabel = true;
  SetText(endRaceTitle, Localization::GetTermTranslation(record ? "TEXTOS/TEXTO_32" : "TEXTOS/TEXTO_38"));
  SetText(endRaceScore, std::to_string(runScore));
  SetShown(endRaceBanner, true);
  Replay(endRaceBanner.get());
  DisablePauseBtt();
  HideConsumiblesBtt();
  SoundManager::Play(record ? "NewRecord" : "Score");
  float until = Time::time + endRacePause;
  while (Time::time < until) co_await engine::FrameWait();
  SoundManager::Stop("Score");
  BackHomeAfterRace();
}

void GUIController::BackHomeAfterRace() {
  StopRoutine("EndRace");
  SetShown(endRaceBanner, false);
  OpenPanelIni();
  if (GameController* gc = Director()) gc->EndPlaying();
  SettingMaterial::Instance()->ResetCurve();
  SetTotalCoins(GameData::LoadCoin());
  SetTotalBills(GameData::LoadBill());
}

}  // namespace game
