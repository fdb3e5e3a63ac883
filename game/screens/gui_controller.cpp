// The screen manager: panel model, shared helpers, home, options, news, dialog, wait, and the
// garage, missions and shop frames. The in-run display is in gui_controller_run.cpp.
#include "game/screens/gui_controller.h"

#include <memory>

#include "engine/core/player_notice.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/core/game_data.h"
#include "game/core/translations_manager.h"
#include "game/services/admob_ads_manager.h"
#include "game/services/app_event_handler.h"
#include "game/screens/main_menu_scene_controller.h"
#include "game/track/setting_material.h"
#include "game/shop/shop_character.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_wait.h"
#include "game/screens/shop_screen_parts.h"
#include "game/core/purchases_manager.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"

namespace game {

using engine::GameObject;
using engine::Time;
using Vellox::Bridge;

// Null until a scene's manager runs Awake; Instance() covers the time before that and after
// OnDestroy.
GUIController* GUIController::instance = nullptr;

namespace {

// A null object is skipped in both overloads, so callers can pass optional scene references
// without checking them first.
void SetShown(const GUIController::Obj& o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetText(const GUIController::LabelRef& label, const std::string& text) {
  if (label) label->text = text;
}

// Runs fn on the engine::Tween components that GetComponents finds on the object. A null object or
// one without tweens does nothing, so the tween helpers below need no checks of their own.
template <typename Fn>
void ForEachTween(GameObject* o, Fn fn) {
  if (!o) return;
  for (engine::Tween* t : o->GetComponents<engine::Tween>()) fn(t);
}

}  // namespace

// The fallback is built on the first call without a scene manager and shared by later such calls.
// It is not stored in instance, so a manager that wakes afterwards takes over at once. Don't keep
// the returned pointer across a scene change.
GUIController* GUIController::Instance() {
  if (instance) return instance;
  // Race code runs in tests without screens; it gets a manager of no scene.
  static std::unique_ptr<GUIController> bare = std::make_unique<GUIController>();
  return bare.get();
}

// ---- creation and first frame ------------------------------------------------------------------

void GUIController::Awake() {
  instance = this;
  SetShown(rateMe, true);
  EnableAndroidGUI();
  // Tweens are switched off here because Start measures where these objects rest, in
  // InitTweenPlaces. A tween already moving its object would make it measure a place halfway along
  // the path.
  for (const Obj& o : {buyCarBtt, buySkinBtt, buyUpgradeBtt, buyMissionGpBtt, buyMissionDailyBtt,
                       buyMissionCollectBtt, buyConsumBtt, buyBoxBtt, playLabel, soundOptions, rankingOptions,
                       rateUsOptions})
    DisableTween(o.get());
  for (const auto& b : {mailButton, facebookButton, twitterButton})
    if (b) DisableTween(b->gameObject());
  SetShown(countDownAnim, false);
  SetShown(goAnim, false);
}

void GUIController::OnDestroy() {
  // Clears the pointer only if it is still this manager's own. If another manager has already run
  // Awake, its registration survives the old one's destruction.
  if (instance == this) instance = nullptr;
}

void GUIController::Start() {
  SetShown(cameraScore, false);
  SetShown(cameraShop, false);
  SetShown(cameraItemBox, false);
  DisableBlur();
  // OpenPanelDialog rewrites these anchors, so the two-button layout must be read before the first
  // dialog opens. The cast drops fractions: 12.7 is kept as 12. Without a yes label, or a parent
  // widget around it, the fields keep their previous values.
  if (dialogYes) {
    if (auto* frame = dialogYes->transform()->parent() ? dialogYes->transform()->parent()->gameObject()->GetComponent<engine::Widget>() : nullptr) {
      dialogYesAnchorLeft = static_cast<int>(frame->leftAnchor.absolute);
      dialogYesAnchorRight = static_cast<int>(frame->rightAnchor.absolute);
    }
  }
  SetTotalCoins(GameData::LoadCoin());
  SetTotalBills(GameData::LoadBill());
  if (textAdd) {
    textAddIniTop = static_cast<int>(textAdd->topAnchor.absolute);
    textAddIniBottom = static_cast<int>(textAdd->bottomAnchor.absolute);
    textAddAlpha = textAdd->alpha();
  }
  // Must come before anything plays a tween, since it takes the objects' current positions as
  // their resting places. OpenPanelIni below starts several of them.
  InitTweenPlaces();
  SetHighScore(GameData::LoadHighScore());
  HideAll();
  // A player told that their progress could not be loaded reads it on the home screen before
  // any run, even the first-run tutorial.
  if (GameData::LoadTutorial() && engine::PlayerNotice::All().empty()) {
    // The home panel stays closed on this path. Only the scene behind it is prepared, and the
    // routine presses Play once the street is ready.
    SetSceneIni();
    StartRoutine("PressPlay", PressPlayAfterFixedStep());
  } else {
    OpenPanelIni();
  }
  // Raised after the first screen has been chosen, so listeners find either the home panel open or
  // the first run already scheduled.
  OnLoadScreenDisappeared.Raise();
  EnableCameraGUI3D();
}

// Goes through the ordinary button handler instead of starting the run itself, so the first run
// obeys the same gate as a player's press.
engine::Routine GUIController::PressPlayAfterFixedStep() {
  co_await engine::FixedStep();
  // Play presses are dropped until the street is built; the first run waits for it.
  co_await engine::Until([] { return PatternSystem::instance && PatternSystem::instance->loadingComplete; });
  GUICallbacks::Instance()->OnClickPlay();
}

void GUIController::Update() {
  UpdateNews();
  GameController* gc = GameController::instace;
  // Refreshes the HUD only during a run and only when more than 0.01 s have passed since
  // updateTime. A gap of 0.016 s refreshes it, a gap of 0.005 s waits for a later frame.
  if (gc && gc->gameplay && Time::time - updateTime > 0.01f) UpdateHud();
  UpdateInfoMissionScreen();
  UpdateInfoRecordScreen();
  UpdateBoxScreen();
  UpdateDailyMissionGUI();
  UpdateCollectMissionGUI();
}

// The wait counts only frames after the street has loaded, so a slow load does not use it up. The
// timer is not reset here: once past waitNews, each frame on the home screen calls OpenPanelNews,
// which must therefore be harmless to repeat.
void GUIController::UpdateNews() {
  if (!PatternSystem::instance || !PatternSystem::instance->loadingComplete) return;
  timeNews += Time::deltaTime;
  if (timeNews > waitNews && IsPanelIni()) OpenPanelNews();
}

// ---- panel model ---------------------------------------------------------------------------------

void GUIController::SetAllPanelsActiveIf(bool active) {
  for (const Obj& p : {panelIni, panelPlayer, panelCar, panelUpgrades, panelMission, panelMissionGP,
                       panelMissionDaily, panelMissionCollect, panelShop, panelBuyConsum, panelBuyBox, panelBuyBoxInfo,
                       panelOptions, panelNews, panelPlay, panelConsumibles, panelPause, panelSaveMe, panelInfoRecord,
                       panelInfoMission, panelScore, panelReward, panelDialog, panelRateMe, cameraShop, highscore3D,
                       highscore3D_back})
    SetShown(p, active);
  // Turning everything on ends here and leaves the blur alone. Turning everything off goes on to
  // drop the blur, so a panel that wants blur must call EnableBlur after the hiding, not before.
  if (active) {
    if (guiWait) guiWait->Enable();
    return;
  }
  if (guiWait) guiWait->Disable();
  SetShown(cameraShop, false);
  SetShown(highscore3D, false);
  SetShown(highscore3D_back, false);
  DisableBlur();
}

bool GUIController::IsPanelWait() const { return guiWait && guiWait->IsPanelWait(); }

// The order is a priority, because panels can overlap. OpenPanelNews leaves the home panel open
// beneath it, for example, and the answer is then "News" and not "HomeScreen". Put a panel that
// opens over another one ahead of it.
std::string GUIController::GetActivePanelName() const {
  const std::pair<bool, const char*> order[] = {
      {IsPanelNews(), "News"},
      {IsPanelPause(), "Pause"},
      {IsPanelSaveMe(), "SaveMe"},
      {IsPanelPlay(), "Gameplay"},
      {IsPanelDialog(), "BuyDialog"},
      {IsPanelWait(), "Waiting"},
      {IsPanelInfoRecord(), "NewRecord"},
      {IsPanelReward(), "Reward"},
      {IsPanelScore(), "Score"},
      {IsPanelCar(), "PlayerCars"},
      {IsPanelSkin(), "PlayerSkins"},
      {IsPanelUpgrades(), "PlayerUpgrades"},
      {IsPanelOptions(), "Options"},
      {IsPanelMissionGP(), "ScoreMultiplierMissions"},
      {IsPanelMissionDaily(), "DailyMission"},
      {IsPanelMissionCollect(), "WeeklyMissions"},
      {IsPanelInfoMission(), "MissionComplete"},
      {IsPanelConsumibles(), "GameplayConsumables"},
      {IsPanelBuyConsum(), "ShopConsumables"},
      {IsPanelBuyBoxInfo(), "BoxInfoRewards"},
      {IsPanelBuyBox(), "ShopBox"},
      {IsPanelIni(), "HomeScreen"},
  };
  // The flags were all read when the table was built; this loop just takes the first true one.
  // With none set the result is "Unknown".
  for (const auto& [active, name] : order)
    if (active) return name;
  return "Unknown";
}

// ---- shared helpers --------------------------------------------------------------------------------

// Only the 2D UI camera blurs: it blurs the street under the widgets it then draws sharp. The 3D
// UI camera draws after the widgets, so its blur would smear every screen.
void GUIController::EnableBlur() {
  // blurOn_ is set even when there is no UI camera, so it tells what was asked for and not what a
  // camera is doing.
  blurOn_ = true;
  if (cameraGUI) cameraGUI->blurEnabled = true;
  SetShown(blurScrim, true);
}

// Blur is a plain switch with no count of its users: one call turns it off for whichever panel
// asked for it.
void GUIController::DisableBlur() {
  blurOn_ = false;
  if (cameraGUI) cameraGUI->blurEnabled = false;
  // EnableBlur never sets this flag, but it is cleared here too, so a blur switched on elsewhere
  // for the 3D camera does not linger.
  if (cameraGUI3D) cameraGUI3D->blurEnabled = false;
  SetShown(blurScrim, false);
}

// The selected look swaps the button's own sprite for its child named "Active". That name is a
// contract with the scene; without the child only the sprite is hidden. setDownBarButtonUnselected
// is the exact reverse.
void GUIController::setDownBarButtonSelected(GameObject* button) {
  if (!button) return;
  if (auto* sprite = button->GetComponent<engine::Sprite>()) sprite->SetEnabled(false);
  if (engine::Transform* active = button->transform()->Find("Active")) active->gameObject()->SetActive(true);
}

void GUIController::setDownBarButtonUnselected(GameObject* button) {
  if (!button) return;
  if (auto* sprite = button->GetComponent<engine::Sprite>()) sprite->SetEnabled(true);
  if (engine::Transform* active = button->transform()->Find("Active")) active->gameObject()->SetActive(false);
}

void GUIController::PlayTween(GameObject* tweened) {
  ForEachTween(tweened, [](engine::Tween* t) {
    // Rewinding first makes a repeated call replay the whole animation, even if the last one has
    // finished or is still under way.
    t->ResetToBeginning();
    t->SetEnabled(true);
    t->PlayForward();
  });
}

// Moves the tween's path so that it starts where the object now stands, keeping its length and
// direction. With the object at x = 100 and a path from 0 to 20, delta is 100 and the path becomes
// 100 to 120. Calling it again without moving the object changes nothing.
void GUIController::InitTweenFrom(GameObject* tweened) {
  if (!tweened) return;
  for (auto* t : tweened->GetComponents<engine::TweenPosition>()) {
    glm::vec3 delta = tweened->transform()->localPosition() - t->from;
    t->from += delta;
    t->to += delta;
  }
}

// The first group starts its motion from the laid-out place, while the options entries and the
// social buttons end theirs there. Picking the wrong helper for an object shifts its resting place
// by the length of the path.
void GUIController::InitTweenPlaces() {
  for (const Obj& o : {buyCarBtt, buySkinBtt, buyUpgradeBtt, buyMissionGpBtt, buyMissionDailyBtt,
                       buyMissionCollectBtt, buyConsumBtt, buyBoxBtt, playLabel})
    InitTweenFrom(o.get());
  for (const Obj& o : {soundOptions, rankingOptions, rateUsOptions}) InitTweenTo(o.get());
  for (const auto& b : {mailButton, facebookButton, twitterButton})
    if (b) InitTweenTo(b->gameObject());
}

// The counterpart of InitTweenFrom: the path ends where the object now stands. With the object at
// x = 100 and a path from -50 to 0, delta is 100 and the path becomes 50 to 100.
void GUIController::InitTweenTo(GameObject* tweened) {
  if (!tweened) return;
  for (auto* t : tweened->GetComponents<engine::TweenPosition>()) {
    glm::vec3 delta = tweened->transform()->localPosition() - t->to;
    t->to += delta;
    t->from += delta;
  }
}

void GUIController::DisableTween(GameObject* tweened) {
  ForEachTween(tweened, [](engine::Tween* t) { t->SetEnabled(false); });
}

// If either the widget or the model is missing, nothing is placed.
void GUIController::Set3D(engine::Widget* elem2Dpos, engine::Transform* elem3D) {
  if (elem2Dpos && elem3D) engine::UI::PlaceModelOverWidget(elem3D, elem2Dpos, 2.0f);
}

// Changes the labels only. The stored balance is not touched, so whoever changes it must also call
// this to keep the display in step.
void GUIController::SetTotalCoins(int n) {
  for (const LabelRef& l : totalCoins) SetText(l, std::to_string(n));
  SetText(consTotalCoins, std::to_string(n));
}

void GUIController::SetTotalBills(int n) {
  for (const LabelRef& l : totalBills) SetText(l, std::to_string(n));
}

void GUIController::SetHighScore(int n) {
  // Both labels get the same two-line text: a score of 1200 gives "HIGH SCORE" with "1200" beneath
  // it.
  std::string text = "HIGH SCORE\n" + std::to_string(n);
  SetText(highscore3DLabel, text);
  SetText(highscore3D_backLabel, text);
}

const std::string& GUIController::OwnText() {
  // Looked up on first use and then kept, so callers can ask for it often at little cost. After a
  // language change ownText has to be emptied before the new wording is fetched.
  if (ownText.empty()) ownText = Localization::GetTermTranslation("TEXTOS/ITEMS_OWNED");
  return ownText;
}

// Both keys are present even when the scene lacks a button, in which case the value is null and
// callers must check it. GetSocialRewardLabels uses the same keys, so one name finds a button and
// its label.
std::map<std::string, engine::Button*> GUIController::GetSocialButtons() const {
  return {{"Facebook", facebookButton.get()}, {"Twitter", twitterButton.get()}};
}

std::map<std::string, engine::Label*> GUIController::GetSocialRewardLabels() const {
  return {{"Facebook", facebookRw.get()}, {"Twitter", twitterRw.get()}};
}

void GUIController::EnableMailBtt() {
  if (!mailButton) return;
  mailButton->SetIsEnabled(true);
  mailButton->defaultColor = glm::vec4(1.0f);
}

void GUIController::DisableMailBtt() {
  if (mailButton) mailButton->SetIsEnabled(false);
}

void GUIController::EnableFreeBoxBtt() {
  if (freeBoxButton) freeBoxButton->SetIsEnabled(true);
  // Exactly one of the two captions shows: a count of 0 picks the first-time text, 1 or more the
  // regular one.
  bool first = GameData::LoadFreeBoxCount() == 0;
  SetShown(freeBoxFirstText, first);
  SetShown(freeBoxText, !first);
}

void GUIController::DisableFreeBoxBtt() {
  SetShown(freeBoxFirstText, false);
  SetShown(freeBoxText, false);
}

void GUIController::EnableCameraGUI3D() {
  if (cameraGUI3D) cameraGUI3D->SetEnabled(true);
}

void GUIController::EnableAndroidGUI() { SetShown(leaderboardText, false); }
void GUIController::EnableiOSGUI() { SetShown(leaderboardText, true); }

// ---- home screen -----------------------------------------------------------------------------------

void GUIController::SetSceneIni() {
  ShopCharacter::instance()->InitSelectedCar(ShopCharacter::instance()->carIndex);
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->InitMainMenuScene();
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->DisablePilot();
}

void GUIController::OpenPanelIni() {
  // The options screen's home press may land on the frame that opened it.
  if (IsPanelOptions() && Time::time - openOptionsTime < 0.1f) return;
  // Hiding comes first because it also switches off the high score objects that are shown again
  // below.
  HideAll();
  EnableMailBtt();
  SetSceneIni();
  SetHighScore(GameData::LoadHighScore());
  SetShown(highscore3D, true);
  SetShown(highscore3D_back, true);
  SetShown(panelIni, true);
  SetShown(GameCrossPromotion, true);
  // These three buttons animate only the first time this manager opens the home screen; the play
  // label further down animates on each visit.
  if (!animIniDone) {
    animIniDone = true;
    if (mailButton) PlayTween(mailButton->gameObject());
    if (facebookButton) PlayTween(facebookButton->gameObject());
    if (twitterButton) PlayTween(twitterButton->gameObject());
  }
  PlayTween(playLabel.get());
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->SnowNormal();
  // Brings back the weather that OpenPanelPlayer switches off for the garage.
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->StartWeather();
  // Each opening of the home screen asks for an ad, and that includes the return from the news
  // panel through ClosePanelNews.
  AdmobAdsManager::Instance()->ShowInterstitialAd();
  Bridge::logEventGoogleAnalytics("MainMenu", "Start", "Start");
  Bridge::logScreenGoogleAnalytics("Main Menu");
  GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

// ---- news and options ----------------------------------------------------------------------------

void GUIController::OpenPanelNews() {
  if (AppEventHandler::FirstTimeNewVersion()) {
    // The version is brought up to date when the news opens, not when it closes, because
    // UpdateNews keeps calling this method while the home panel is up.
    AppEventHandler::UpdateToNewVersion();
    SetShown(panelNews, true);
    EnableBlur();
    Bridge::logScreenGoogleAnalytics("News");
  } else if (GameData::LoadBundleVersion().empty()) {
    AppEventHandler::UpdateToNewVersion();  // a fresh installation has nothing new to tell
  }
}

void GUIController::ClosePanelNews() {
  DisableBlur();
  // Goes through the full home opening, although the home panel was never hidden, so its sound, ad
  // and analytics side effects must be acceptable here too.
  OpenPanelIni();
}

void GUIController::OpenPanelOptions() {
  HideAll();
  SetShown(panelOptions, true);
  UpdateSoundBtt();
  for (const Obj& o : {soundOptions, rankingOptions, rateUsOptions}) PlayTween(o.get());
  Bridge::logScreenGoogleAnalytics("Options");
  // Read by OpenPanelIni to ignore a home press that comes right after this opening.
  openOptionsTime = Time::time;
}

// Keeps the menu's and the run's sound buttons in step with the stored setting. Their children
// must be named "ON" and "OFF"; a missing one is skipped.
void GUIController::UpdateSoundBtt() {
  bool on = GameData::LoadSound();
  for (const Obj& b : {soundBttMM, soundBttGP}) {
    if (!b) continue;
    if (engine::Transform* t = b->transform()->Find("ON")) t->gameObject()->SetActive(on);
    if (engine::Transform* t = b->transform()->Find("OFF")) t->gameObject()->SetActive(!on);
  }
}

// ---- dialog and wait ---------------------------------------------------------------------------------

void GUIController::OpenPanelDialog(const std::string& title, const std::string& message, const std::string& yes,
                                    const std::string& no) {
  // The dialog lies over the current screen: nothing else is hidden, so closing it shows that
  // screen again.
  SetShown(panelDialog, true);
  SetText(dialogTitle, title);
  SetText(dialogMessage, message);
  SetText(dialogYes, yes);
  SetText(dialogNo, no);
  engine::Widget* yesFrame = nullptr;
  if (dialogYes && dialogYes->transform()->parent())
    yesFrame = dialogYes->transform()->parent()->gameObject()->GetComponent<engine::Widget>();
  GameObject* noButton = dialogNo && dialogNo->transform()->parent() ? dialogNo->transform()->parent()->gameObject() : nullptr;
  // An empty no text is how a caller asks for a dialog with a single button.
  if (no.empty()) {
    // One button: the yes button spans both halves (the anchors are offsets from the centre).
    if (yesFrame) {
      // For an integer n, ~n equals -n - 1. A right offset of 200 thus gives a left one of -201,
      // and the button reaches almost equally far to both sides of the centre.
      yesFrame->leftAnchor.absolute = static_cast<float>(~dialogYesAnchorRight);
      yesFrame->rightAnchor.absolute = static_cast<float>(dialogYesAnchorRight);
    }
    SetShown(noButton, false);
  } else {
    // A previous one-button dialog may have widened the frame, so the offsets saved in Start are
    // put back each time.
    if (yesFrame) {
      yesFrame->leftAnchor.absolute = static_cast<float>(dialogYesAnchorLeft);
      yesFrame->rightAnchor.absolute = static_cast<float>(dialogYesAnchorRight);
    }
    SetShown(noButton, true);
  }
  EnableBlur();
}

void GUIController::ClosePanelDialog() {
  SetShown(panelDialog, false);
  DisableBlur();
}

void GUIController::OpenPanelWait() {
  if (guiWait) guiWait->OpenPanelWait();
  // Shows the scrim and marks the blur as on, but unlike EnableBlur does not turn on the camera's
  // blur. ClosePanelWait still clears all of it.
  SetShown(blurScrim, true);
  blurOn_ = true;
}

void GUIController::ClosePanelWait() {
  if (guiWait) guiWait->ClosePanelWait();
  DisableBlur();
}

// ---- garage, missions and shop: panels and tab bars ----------------------------------------------------

void GUIController::TabFrame(const std::vector<GameObject*>& buttons, GameObject* selected,
                             const std::vector<GameObject*>& panels, GameObject* shown, const char* screen) {
  // shown must also be listed in panels, or it will not be opened. The comparison is by pointer,
  // so exactly the matching entry stays active.
  for (GameObject* p : panels) SetShown(p, p == shown);
  for (GameObject* b : buttons) {
    if (b == selected) {
      PlayTween(b);
      setDownBarButtonSelected(b);
    } else {
      ForEachTween(b, [](engine::Tween* t) {
        // Rewinding before disabling puts a deselected button back at the start of its motion;
        // disabling alone would leave it wherever the animation had taken it.
        t->ResetToBeginning();
        t->SetEnabled(false);
      });
      setDownBarButtonUnselected(b);
    }
  }
  // A null screen name switches tabs without an analytics entry.
  if (screen) Bridge::logScreenGoogleAnalytics(screen);
}

void GUIController::OpenPanelPlayer() {
  HideAll();
  SetShown(GameCrossPromotion, false);
  SetShown(panelPlayer, true);
  if (MainMenuSceneController* menu = MainMenuSceneController::Instance()) menu->EnablePilot();
  // The garage opens on the car tab, which also puts the preview model on the right layer before
  // the skin tab can be chosen from here.
  OpenPanelCar();
  if (SettingMaterial::Instance()) SettingMaterial::Instance()->DisableWeather();
}

void GUIController::OpenPanelCar() {
  SetShown(panelSkin, false);
  // The vehicle is used without a null check, so carIndex must name an existing one before this
  // tab opens.
  VehicleData* car = PurchasesManager::Instance()->GetVehicle(ShopCharacter::instance()->carIndex);
  // The preview is drawn by the 3D UI camera here, on the carousel's layer (layer 10 is the
  // police cars' in this game).
  if (GameObject* model = car->shopInfo.Model()) model->SetLayerRecursively(carCarousel ? carCarousel->layer() : playerLayer);
  SetShown(cameraShop, true);
  // The skin tab sets the same starting position, so the view is the same whichever of the two
  // tabs is opened.
  if (cameraShop) cameraShop->transform()->SetPosition(cameraShopIniPos);
  TabSparks({carSpark.get(), skinSpark.get(), upgradeSpark.get()}, carSpark.get());
  TabFrame({buyCarBtt.get(), buySkinBtt.get(), buyUpgradeBtt.get()}, buyCarBtt.get(),
           {panelCar.get(), panelSkin.get(), panelUpgrades.get()}, panelCar.get(), "Cars");
}

void GUIController::OpenPanelSkin() {
  SetShown(cameraShop, true);
  if (cameraShop) cameraShop->transform()->SetPosition(cameraShopIniPos);
  TabSparks({carSpark.get(), skinSpark.get(), upgradeSpark.get()}, skinSpark.get());
  TabFrame({buyCarBtt.get(), buySkinBtt.get(), buyUpgradeBtt.get()}, buySkinBtt.get(),
           {panelCar.get(), panelSkin.get(), panelUpgrades.get()}, panelSkin.get(), "Skins");
}

// This tab is logged as "Offers", while GetActivePanelName reports "PlayerUpgrades" for it. Keep
// both names in mind when comparing records.
void GUIController::OpenPanelOffers() {
  TabFrame({buyCarBtt.get(), buySkinBtt.get(), buyUpgradeBtt.get()}, buyUpgradeBtt.get(),
           {panelCar.get(), panelSkin.get(), panelUpgrades.get()}, panelUpgrades.get(), "Offers");
}

void GUIController::OpenPanelShop() {
  // Opening the shop in the middle of a run ends that run, before the panels are hidden. Outside a
  // run this step is skipped.
  if (GameController* gc = GameController::instace; gc && gc->gameplay) {
    SetShown(cameraScore, false);
    gc->EndPlaying();
  }
  HideAll();
  SetShown(GameCrossPromotion, false);
  // Only the shared shop frame is shown here. OpenPanelBuyConsum and OpenPanelBuyBox call this
  // first and then choose the tab.
  SetShown(panelShop, true);
}

void GUIController::OpenPanelBuyConsum() {
  OpenPanelShop();
  InitSingleUseItemsCost();
  TabSparks({consumSpark.get(), boxSpark.get()}, consumSpark.get());
  TabFrame({buyConsumBtt.get(), buyBoxBtt.get()}, buyConsumBtt.get(), {panelBuyConsum.get(), panelBuyBox.get()},
           panelBuyConsum.get(), "Buy Consumibles");
}

void GUIController::OpenPanelBuyBox() {
  OpenPanelShop();
  // Used as a reset: it leaves the info view if that was open and shows the closed box, and does
  // no harm if it was not.
  ClosePanelBuyBoxInfo();
  SetBoxCost(ShopCharacter::instance()->box.price, ShopCharacter::instance()->box.priceType);
  TabSparks({consumSpark.get(), boxSpark.get()}, boxSpark.get());
  TabFrame({buyConsumBtt.get(), buyBoxBtt.get()}, buyBoxBtt.get(), {panelBuyConsum.get(), panelBuyBox.get()},
           panelBuyBox.get(), "Buy Box");
  // Runs last, when the tab's panel is active and the price is set.
  PlaceBoxModels();
}

void GUIController::OpenPanelBuyBoxInfo() {
  // The chase camera is turned off here and back on in ClosePanelBuyBoxInfo, so leaving the info
  // view must pass through that method.
  ChaseCameraOnHide::EnableChaseCamera(false);
  SetShown(panelBuyBox, false);
  SetShown(box, false);
  SetShown(panelBuyBoxInfo, true);
  PlaceBoxInfoModels();
  Bridge::logScreenGoogleAnalytics("Buy Box Info");
}

void GUIController::ClosePanelBuyBoxInfo() {
  ChaseCameraOnHide::EnableChaseCamera(true);
  SetShown(panelBuyBox, true);
  SetShown(box, true);
  ShowBoxClosed();
  SetShown(panelBuyBoxInfo, false);
}

}  // namespace game
