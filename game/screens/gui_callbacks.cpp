/*
 * Receives the button presses of the menus, the run and the score screen, and passes them on to
 * the screen manager, the shop, the power-ups and the run's own state. RegisterHandlers binds
 * button names to methods, and many handlers first ask Gate whether loading is complete. The menu
 * openers stamp clicIniDB, which the tab handlers compare with the current time. Reviving the
 * player takes two paths, by money at once or by a video whose reward is applied at the end of the
 * frame.
 */
#include "game/screens/gui_callbacks.h"

#include <cctype>
#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/race/boss_manager.h"
#include "game/screens/use_power_up_view_controller.h"
#include "game/shop/shop_character.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/dialog.h"
#include "game/screens/gui_controller.h"
#include "game/screens/link_notice.h"
#include "game/services/app_event_handler.h"
#include "game/services/bridge.h"
#include "game/services/rate_me_panel.h"
#include "game/services/rate_us.h"
#include "game/track/pattern_system.h"
#include "sdk/ads.h"

namespace game {

using engine::Log;
using engine::Str;
using engine::Time;

GUICallbacks* GUICallbacks::instance = nullptr;

namespace {

// Support address of the mail button.
constexpr const char* kSupportMail = "support@getaway-run.example";

// Fetched anew on each use, so no pointer to a screen manager is kept between presses.
GUIController* Screens() { return GUIController::Instance(); }
GameAttribute* Attr() { return GameAttribute::Instance(); }
std::string T(const char* term) { return Localization::GetTermTranslation(term); }

// Builds the level label for the save-me analytics: level 3 gives "Boss3" with the boss on scene
// and "Level3" otherwise.
std::string SaveMeLevel() {
  BossManager* boss = BossManager::instance();
  if (!boss) return "Level1";
  return (boss->BossIsOnScene() ? "Boss" : "Level") + std::to_string(boss->GameLevel());
}

}  // namespace

// Falls back to one bare object when no scene object has registered itself, so callers get a
// usable pointer.
GUICallbacks* GUICallbacks::Instance() {
  if (instance) return instance;
  static std::unique_ptr<GUICallbacks> bare = std::make_unique<GUICallbacks>();
  return bare.get();
}

void GUICallbacks::RegisterHandlers() {
  using engine::MethodRegistry;
  using C = GUICallbacks;
  static bool done = false;
  // The flag alone is not enough: the registry is also asked for one known name, and the table is
  // registered again if that name is gone.
  if (done && MethodRegistry::Has(Instance(), "OnClickPlay")) return;
  done = true;
  // The table takes void methods only. OnClickGPSaveMe returns a bool, so its button name is bound
  // to PressGPSaveMe.
  const std::pair<const char*, void (C::*)()> handlers[] = {
      {"OnClickPlay", &C::OnClickPlay},
      {"OnClickSound", &C::OnClickSound},
      {"OnClickOMLeaderboard", &C::OnClickOMLeaderboard},
      {"OnClickMail", &C::OnClickMail},
      {"OnClickOpenIni", &C::OnClickOpenIni},
      {"OnClickOpenPlayer", &C::OnClickOpenPlayer},
      {"OnClickOpenMission", &C::OnClickOpenMission},
      {"OnClickOpenShop", &C::OnClickOpenShop},
      {"OnClickOpenShopIni", &C::OnClickOpenShopIni},
      {"OnClickOpenOptions", &C::OnClickOpenOptions},
      {"OnClickOpenPlayerCar", &C::OnClickOpenPlayerCar},
      {"OnClickOpenPlayerSkin", &C::OnClickOpenPlayerSkin},
      {"OnClickOpenPlayerUpgrades", &C::OnClickOpenPlayerUpgrades},
      {"OnClickOpenMissionGP", &C::OnClickOpenMissionGP},
      {"OnClickOpenMissionDaily", &C::OnClickOpenMissionDaily},
      {"OnClickOpenMissionCollect", &C::OnClickOpenMissionCollect},
      {"OnClickOpenShopConsum", &C::OnClickOpenShopConsum},
      {"OnClickOpenShopBox", &C::OnClickOpenShopBox},
      {"OnClickMMCloseNews", &C::OnClickMMCloseNews},
      {"OnClickMMOpenBoxInfo", &C::OnClickMMOpenBoxInfo},
      {"OnClickMMCloseBoxInfo", &C::OnClickMMCloseBoxInfo},
      {"OnClickMMFreeBox", &C::OnClickMMFreeBox},
      {"OnClickMMBuyBox", &C::OnClickMMBuyBox},
      {"OnClickMMBuyImpulse", &C::OnClickMMBuyImpulse},
      {"OnClickMMBuyShield", &C::OnClickMMBuyShield},
      {"OnClickMMBuyFullMultiply", &C::OnClickMMBuyFullMultiply},
      {"OnClickMMBuyMission", &C::OnClickMMBuyMission},
      {"OnClickRateUs", &C::OnClickRateUs},
      {"OnClickGPPause", &C::OnClickGPPause},
      {"OnClickGPResume", &C::OnClickGPResume},
      {"OnClickGPHome", &C::OnClickGPHome},
      {"OnClickGPOpenConsumibles", &C::OnClickGPOpenConsumibles},
      {"OnClickGPCloseConsumibles", &C::OnClickGPCloseConsumibles},
      {"OnClickGPUseImpulse", &C::OnClickGPUseImpulse},
      {"OnClickGPBuyImpulse", &C::OnClickGPBuyImpulse},
      {"OnClickGPUseShield", &C::OnClickGPUseShield},
      {"OnClickGPBuyShield", &C::OnClickGPBuyShield},
      {"OnClickGPUseFullMultiply", &C::OnClickGPUseFullMultiply},
      {"OnClickGPBuyFullMultiply", &C::OnClickGPBuyFullMultiply},
      {"OnClickGPBack", &C::OnClickGPBack},
      {"OnClickGPShare", &C::OnClickGPShare},
      {"OnClickCloseReward", &C::OnClickCloseReward},
      {"OnClickGPSaveMe", &C::PressGPSaveMe},
      {"OnClickGPSaveMeVideo", &C::OnClickGPSaveMeVideo},
      {"OnDialogDone", &C::OnDialogDone},
      {"OnDialogCancel", &C::OnDialogCancel},
  };
  for (const auto& [name, method] : handlers) MethodRegistry::Register<C>(name, method);
}

void GUICallbacks::Awake() {
  // Set before RegisterHandlers, which calls Instance() and would otherwise create the bare
  // object.
  instance = this;
  isiOSorAndroid = Vellox::Bridge::isiOSOrAndroid();
  RegisterHandlers();
}

void GUICallbacks::OnDestroy() {
  // An older object going away must not unset a newer one that has taken its place.
  if (instance == this) instance = nullptr;
}

void GUICallbacks::Update() {
  using engine::Input;
  // The back key belongs to the application-event hub (it asks whether to quit); an ad on
  // screen keeps the keys.
  if (sdk::Ads::IsShowing()) return;
  if (Input::GetKeyDown(engine::Key::Enter) || Input::GetKeyDown(engine::Key::Space)) OnConfirmKey();
}

// ---- guards ------------------------------------------------------------------------------

bool GUICallbacks::Gate() { return PatternSystem::instance && PatternSystem::instance->loadingComplete; }

// The openers stamp the current time, so the equality holds until the time moves on. A tab handler
// set off by the same press that opened its panel is therefore ignored.
bool GUICallbacks::IsCorrectTouch() const { return Gate() && clicIniDB != Time::time; }

// The opposite test to IsCorrectTouch, without the loading check.
bool GUICallbacks::ClicOnDownbarIni() const { return clicIniDB == Time::time; }

// ---- menu handlers -------------------------------------------------------------------------

void GUICallbacks::OnClickPlay() {
  if (!Gate()) return;
  // On the first start of a new version the press opens the news instead of a run, so Play has to
  // be pressed again.
  if (AppEventHandler::FirstTimeNewVersion()) {
    Screens()->OpenPanelNews();
    return;
  }
  if (Screens()->cameraScore) Screens()->cameraScore->SetActive(false);
  Screens()->Play();
}

void GUICallbacks::OnClickSound() {
  if (!Gate()) return;
  // The stored setting is the source of truth: it is flipped and written to disk, and then the
  // audio and the button follow it.
  bool on = !GameData::LoadSound();
  GameData::SaveSound(on);
  GameData::SaveToDisk();
  if (on)
    SoundManager::UnMute();
  else
    SoundManager::Mute();
  Screens()->UpdateSoundBtt();
}

// Opens the board directly for a signed-in player, otherwise asks first and leaves the rest to
// OnDialogComplete.
void GUICallbacks::OnClickOMLeaderboard() {
  if (!Gate()) return;
  if (AppEventHandler::IsPlayerGameCenterAuthenticated()) {
    Vellox::Bridge::showLeaderboard(AppEventHandlerData::Instance()->leaderboardIdAndroid);
    return;
  }
  Dialog* dialog = Dialog::Create(T("TEXTOS/TEXTO_44"), T("TEXTOS/TEXTO_45"), T("TEXTOS/TEXTO_50"), T("TEXTOS/TEXTO_51"));
  // Added after the panel has opened; this works because the event is raised only once a button is
  // pressed.
  dialog->OnComplete.Add(this, &GUICallbacks::OnDialogComplete);
}

void GUICallbacks::OnDialogComplete(bool result) {
  if (!result) return;
  // Set for each yes, also when the player turns out to be connected already; only the sign-in
  // below is skipped then.
  GameData::showingLeaderboard = true;
  AppEventHandler* hub = AppEventHandler::Instance();
  if (!hub->isPlayerConnectedGooglePlay) {
    hub->NotifyAdShown();
    Vellox::Bridge::initGameCenterManager();
  }
}

void GUICallbacks::OnClickMail() {
  if (!Gate()) return;
  const AppEventHandlerData* app = AppEventHandlerData::Instance();
  std::string subject = T("TEXTOS/TEXTO_39");
  // Replaces the three characters of the placeholder with the game's name; a translation without
  // it is used as it is.
  if (size_t at = subject.find("{0}"); at != std::string::npos) subject.replace(at, 3, app->gameNameAndroid);
  subject += " (ANDROID - V" + app->bundleVersionAndroid + ")";
  LinkNotice::SendMail(subject, kSupportMail);
}

void GUICallbacks::OnClickOpenIni() {
  if (Gate()) Screens()->OpenPanelIni();
}

// The stamp keeps this same press from also counting on a tab of the panel it has just opened. The
// other openers that set clicIniDB do so for the same reason.
void GUICallbacks::OnClickOpenPlayer() {
  if (!Gate()) return;
  Screens()->OpenPanelPlayer();
  clicIniDB = Time::time;
}

void GUICallbacks::OnClickOpenMission() {
  if (!Gate()) return;
  Screens()->OpenPanelMission();
  clicIniDB = Time::time;
}

void GUICallbacks::OnClickOpenShop() {
  if (!Gate()) return;
  Log::Info("OnClick open shop");
  Screens()->OpenPanelBuyConsum();
  clicIniDB = Time::time;
}

void GUICallbacks::OnClickOpenShopIni() {
  if (!Gate()) return;
  Screens()->OpenPanelBuyConsum();
  clicIniDB = Time::time;
}

void GUICallbacks::OnClickOpenOptions() {
  if (Gate()) Screens()->OpenPanelOptions();
}

// The second test makes a press on the tab already showing do nothing, so its panel is not opened
// twice. The other tab handlers follow this pattern.
void GUICallbacks::OnClickOpenPlayerCar() {
  if (IsCorrectTouch() && !Screens()->IsPanelCar()) Screens()->OpenPanelCar();
}

void GUICallbacks::OnClickOpenPlayerSkin() {
  if (IsCorrectTouch() && !Screens()->IsPanelSkin()) Screens()->OpenPanelSkin();
}

void GUICallbacks::OnClickOpenPlayerUpgrades() {
  if (IsCorrectTouch() && !Screens()->IsPanelUpgrades()) Screens()->OpenPanelOffers();
}

void GUICallbacks::OnClickOpenMissionGP() {
  if (IsCorrectTouch() && !Screens()->IsPanelMissionGP()) Screens()->OpenPanelMissionGP(true);
}

void GUICallbacks::OnClickOpenMissionDaily() {
  if (IsCorrectTouch() && !Screens()->IsPanelMissionDaily()) Screens()->OpenPanelMissionDaily();
}

void GUICallbacks::OnClickOpenMissionCollect() {
  if (IsCorrectTouch() && !Screens()->IsPanelMissionCollect()) Screens()->OpenPanelMissionCollect();
}

void GUICallbacks::OnClickOpenShopConsum() {
  if (IsCorrectTouch() && !Screens()->IsPanelBuyConsum()) Screens()->OpenPanelBuyConsum();
}

void GUICallbacks::OnClickOpenShopBox() {
  if (IsCorrectTouch() && !Screens()->IsPanelBuyBox()) Screens()->OpenPanelBuyBox();
}

void GUICallbacks::OnClickMMCloseNews() {
  if (Gate()) Screens()->ClosePanelNews();
}

void GUICallbacks::OnClickMMOpenBoxInfo() {
  if (Gate()) Screens()->OpenPanelBuyBoxInfo();
}

void GUICallbacks::OnClickMMCloseBoxInfo() {
  if (Gate()) Screens()->ClosePanelBuyBoxInfo();
}

// One handler serves all the buy buttons: the pressed button's position in the list is the mission
// index, limited to 0 to 2. A press that matches none of them buys nothing.
void GUICallbacks::OnClickMMBuyMission() {
  if (!Gate()) return;
  const engine::Button* pressed = engine::Button::current();
  const auto& buttons = Screens()->buyMissionButtons;
  for (size_t i = 0; i < buttons.size() && i < 3; ++i)
    if (pressed && buttons[i].get() == pressed) {
      ShopCharacter::instance()->BuyMission(static_cast<int>(i));
      return;
    }
}

void GUICallbacks::OnClickMMFreeBox() {
  if (!Gate()) return;
  // The button does two jobs: it gives the box when one is free, and otherwise leads to the box
  // shop, with the stamp an opener sets.
  if (ShopCharacter::instance()->IsFreeBoxAvailable()) {
    ShopCharacter::instance()->FreeBox();
    return;
  }
  Screens()->OpenPanelBuyBox();
  clicIniDB = Time::time;
}

void GUICallbacks::OnClickMMBuyBox() {
  // Evaluated left to right: nothing is bought before loading ends, and the reward panel opens
  // only when BuyBox reports success.
  if (Gate() && ShopCharacter::instance()->BuyBox()) Screens()->OpenPanelReward(GUIController::RewardType::Box);
}

void GUICallbacks::OnClickMMBuyImpulse() {
  if (!Gate()) return;
  ShopCharacter::instance()->BuyImpulse(1);
  // Refreshed after the purchase, so the item display is rebuilt from the state the purchase left.
  // The shield and multiplier handlers keep the same order.
  Screens()->InitSingleUseItemsCost();
  Screens()->ImpulseSpark();
}

void GUICallbacks::OnClickMMBuyShield() {
  if (!Gate()) return;
  ShopCharacter::instance()->BuyShield(1);
  Screens()->InitSingleUseItemsCost();
  Screens()->ShieldSpark();
}

void GUICallbacks::OnClickMMBuyFullMultiply() {
  if (!Gate()) return;
  ShopCharacter::instance()->BuyFullMultiply(1);
  Screens()->InitSingleUseItemsCost();
  Screens()->FullMultSpark();
}

// The options' rate button goes straight to the store page, as the prompt's rating does.
void GUICallbacks::OnClickRateUs() {
  if (!Gate()) return;
  if (RateMePanel::instance) RateMePanel::instance->RateFromSettings();
  RateUs::OpenShop();
}

// ---- in-run handlers -------------------------------------------------------------------------

void GUICallbacks::OnClickGPPause() {
  GameController* gc = GameController::instace;
  GameAttribute* a = Attr();
  // A player with no life left cannot pause, nor can one outside a running game.
  if (!Gate() || !gc || !gc->gameplay || !a || a->life <= 0) return;
  Screens()->Pause();
}

void GUICallbacks::OnClickGPResume() {
  if (!Gate()) return;
  GameController* gc = GameController::instace;
  // Uses the run's own resume time, or 3 when there is no game controller.
  Screens()->Resume(gc ? gc->resumeTime : 3.0f);
  // Undoes the muting by OnClickGPSuspend; after an ordinary pause it changes nothing if the
  // volume was already 1.
  engine::AudioListener::volume = 1;
}

// Halts the run without opening the pause screen: it silences the listener, pauses the game sounds
// and marks the attribute as suspended. It does nothing unless a run is being played and the
// player has life left.
void GUICallbacks::OnClickGPSuspend() {
  GameAttribute* a = Attr();
  if (!Gate() || !a || !a->isPlaying || a->life <= 0) return;
  engine::AudioListener::volume = 0;
  SoundManager::PauseGameplaySounds();
  a->Pause();
  a->suspended = true;
  Vellox::Bridge::logScreenGoogleAnalytics("Pause");
}

void GUICallbacks::OnClickGPResumeSuspend() {
  // Cleared ahead of the resume, so the mark goes even if Gate stops OnClickGPResume.
  if (GameAttribute* a = Attr()) a->suspended = false;
  OnClickGPResume();
}

// Not gated, so leaving the run does not depend on the loading state.
void GUICallbacks::OnClickGPHome() {
  SoundManager::BackToHome();
  Screens()->Home();
}

void GUICallbacks::OnClickGPOpenConsumibles() {
  if (Gate()) Screens()->OpenPanelConsumibles();
}

void GUICallbacks::OnClickGPCloseConsumibles() {
  if (Gate()) Screens()->ClosePanelConsumibles();
}

void GUICallbacks::OnClickGPUseImpulse() {
  if (Gate()) UsePowerUpViewController::Instance()->UseNitro();
  // During the tutorial this button also reports the nitro step, under the gesture name
  // "DoubleTap".
  if (GameController* gc = GameController::instace; gc && gc->tutorial) gc->TutorialStepDone("nitro", "DoubleTap");
}

void GUICallbacks::OnClickGPBuyImpulse() {
  if (Gate()) UsePowerUpViewController::Instance()->BuyNitro();
}

void GUICallbacks::OnClickGPUseShield() {
  if (Gate()) UsePowerUpViewController::Instance()->UseShield();
}

void GUICallbacks::OnClickGPBuyShield() {
  if (Gate()) UsePowerUpViewController::Instance()->BuyShield();
}

void GUICallbacks::OnClickGPUseFullMultiply() {
  if (Gate()) UsePowerUpViewController::Instance()->UseFullMultiply();
}

void GUICallbacks::OnClickGPBuyFullMultiply() {
  if (Gate()) UsePowerUpViewController::Instance()->BuyFullMultiply();
}

// Pays for a revive and carries it out in one call. A false result comes before any money or state
// has changed; true means the player has paid, or had it free, and the offer is closed.
bool GUICallbacks::OnClickGPSaveMe() {
  GameController* gc = GameController::instace;
  GameAttribute* a = Attr();
  if (!Gate() || !gc || !a) return false;
  int stored = GameData::LoadBill();
  int run = a->bill;
  int cost = gc->GetSaveMeCost();
  // Added in 64 bits, since the sum of two large int balances could overflow and refuse a player
  // who can pay.
  if (static_cast<long long>(stored) + run < cost) return false;
  // Saved money is spent first, then the run's. With 30 saved, 50 from the run and a cost of 60,
  // the savings drop to 0 and the run keeps 20. With 100 saved, 40 stay and the run's 50 are
  // untouched.
  if (stored < cost) {
    GameData::SaveBill(0);
    a->bill = stored + run - cost;
  } else {
    GameData::SaveBill(stored - cost);
  }
  // The number of this revive, one above the count so far, taken before the count can change
  // below.
  int n = a->saveMeCount + 1;
  std::string level = SaveMeLevel();
  Log::Info(Str("SaveMeCount", a->saveMeCount));
  if (cost <= 0) {
    Log::Info(Str("SaveMe_", n, "_Free"));
    a->saveMeCount += 1;  // the director counts only paid and video revives
    Vellox::Bridge::logEventGoogleAnalytics("SaveMe_1_Free", level, "Bucks_0_0_NR_0");
  } else {
    Log::Info(Str("SaveMe_", n));
    Vellox::Bridge::logEventGoogleAnalytics("SaveMe_" + std::to_string(n), level,
                                            "Bucks_" + std::to_string(cost) + "_0_NR_0");
    // Read after the payment, so it reports what is left in both purses together: 0 + 20 = 20 in
    // the first case above.
    Vellox::Bridge::logEventGoogleAnalytics("BucksBalanceChange", "SaveMe-" + std::to_string(cost),
                                            std::to_string(GameData::LoadBill() + a->bill));
  }
  // The offer is taken off the screen and its countdown released before the player is revived.
  Screens()->SaveMeOff();
  gc->ResumeSaveMeCountDown();
  gc->SaveMe();
  // As after a video: the wreck routine is over, so its offer cannot open again.
  gc->ResetSaveMe();
  // Written last, once the payment and the revive are both complete.
  GameData::SaveToDisk();
  return true;
}

void GUICallbacks::OnClickGPSaveMeVideo() {
  // Accepts the press only while the offer is open and, if there is a video button, only while
  // that button is visible. The revive itself waits for OnGPSaveMeVideoComplete.
  if (!Gate() || !Screens()->IsPanelSaveMe()) return;
  if (Screens()->saveMeVideo && !Screens()->saveMeVideo->activeInHierarchy()) return;
  ShopCharacter::instance()->FreeSaveMe();
}

void GUICallbacks::OnGPSaveMeVideoClosed() {
  GameController* gc = GameController::instace;
  // A video closed without a reward lets the countdown go on. With a reward pending it stays
  // halted, because SaveMeAfterVideo is about to end the offer.
  if (!videoRewardPending_ && gc && gc->pauseSaveMe) gc->ResumeSaveMeCountDown();
}

// Accepts a reward only for an open offer: a run in play, no life left, the countdown halted and
// no earlier reward still pending. This stops a late or repeated reward from reviving twice.
void GUICallbacks::OnGPSaveMeVideoComplete() {
  GameController* gc = GameController::instace;
  GameAttribute* a = Attr();
  // The offer halts its countdown while the video shows; without that the offer has ended.
  if (!gc || !a || !gc->pauseSaveMe || !gc->gameplay || a->life > 0 || videoRewardPending_) {
    Log::Warning("save-me: a video reward arrived with no offer waiting for it; ignored");
    return;
  }
  int count = a->saveMeCount;
  Log::Info(Str("SaveMeCount", count));
  Log::Info(Str("SaveMe_", count + 1));
  Vellox::Bridge::logEventGoogleAnalytics("SaveMe_" + std::to_string(count + 1), SaveMeLevel(), "Video_0_0_NR_0");
  // Checked before the flag is set, because the routine is what clears it; a flag left set would
  // block later rewards.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  videoRewardPending_ = true;
  StartRoutine(SaveMeAfterVideo());
}

engine::Routine GUICallbacks::SaveMeAfterVideo() {
  // Puts the revive off to the end of the frame, so a close notice arriving in between still finds
  // the reward pending.
  co_await engine::EndOfFrame();
  videoRewardPending_ = false;
  Screens()->SaveMeOff();
  // Looked up after the wait, since the controller may have gone in the meantime.
  if (GameController* gc = GameController::instace) {
    gc->SaveMe();
    gc->ResetSaveMe();
  }
}

// Either answer resets the save-me state, so the result is not read.
void GUICallbacks::OnCompleteMessage(bool /*result*/) {
  if (GameController* gc = GameController::instace) gc->ResetSaveMe();
}

// ---- score screen --------------------------------------------------------------------------

void GUICallbacks::OnClickGPBack() {
  if (Screens()->cameraScore) Screens()->cameraScore->SetActive(false);
  Screens()->OpenPanelIni();
  if (GameController* gc = GameController::instace) gc->EndPlaying();
}

void GUICallbacks::OnClickGPShare() {
  if (!Gate()) return;
  GameAttribute* a = Attr();
  std::string name = AppEventHandlerData::Instance()->gameNameAndroid;
  // Strips the spaces, so "Two Words" becomes "TwoWords". The unsigned char matters: isspace is
  // undefined for negative values, which plain char can hold for non-ASCII bytes.
  std::erase_if(name, [](unsigned char c) { return std::isspace(c) != 0; });
  std::string after = T("TEXTOS/TEXTO_69");
  if (size_t at = after.find("{0}"); at != std::string::npos) after.replace(at, 3, name);
  // The cast drops the fraction, so a distance of 1234.9 is shared as 1234; without a run's
  // attributes the score is 0.
  std::string score = std::to_string(a ? static_cast<long long>(a->distance) : 0);
  // The first text is passed on its own; the second is put together as lead-in, score and ending.
  Vellox::Bridge::startShareIntent(T("TEXTOS/TEXTO_67"), T("TEXTOS/TEXTO_68") + score + after);
}

void GUICallbacks::OnClickCloseReward() { Screens()->OnPlayerTapsBoxRewardPanel(); }

// ---- dialog and confirm key -------------------------------------------------------------------

void GUICallbacks::OnDialogDone() { Dialog::OnDialogDone(); }
void GUICallbacks::OnDialogCancel() { Dialog::OnDialogCancel(); }

// Desktop habit: Enter or Space presses the default button (the dialog's yes, the home's Play).
void GUICallbacks::OnConfirmKey() {
  GUIController* s = Screens();
  GameController* gc = GameController::instace;
  // The dialog is tested first, so with one open over the home screen the key answers yes and does
  // not start a run. On the home screen, Play is pressed only while no game is in progress.
  if (s->IsPanelDialog())
    OnDialogDone();
  else if (s->IsPanelIni() && !(gc && gc->gameplay))
    OnClickPlay();
}

}  // namespace game
