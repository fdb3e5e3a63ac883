/*
 * Connects sign-in, scores and the application's state to the saved game data. Awake claims the
 * single instance and subscribes to the Bridge events; a successful sign-in arrives in
 * OnGameCenterAuth, which asks for the player's online score, and OnScoreLoaded then settles it
 * against the saved one. Pause and focus reports meet in UpdateBackground, which calls
 * ApplicationPaused or ApplicationResumed only when the combined state changes. Update watches the
 * back key.
 */
#include "game/services/app_event_handler.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/translations_manager.h"
#include "game/race/game_attribute.h"
#include "game/screens/dialog.h"
#include "game/screens/gui_callbacks.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"
#include "sdk/ads.h"

namespace game {

using engine::Log;
using engine::Str;

// ---- identity --------------------------------------------------------------------------------

AppEventHandlerData* AppEventHandlerData::Instance() {
  // Built once, on first use, and never deleted, so pointers such as appData stay valid for the
  // whole run. Load reads no key for bundleVersionAndroid, so the asset cannot replace the version
  // set here.
  static AppEventHandlerData* data = [] {
    auto* d = new AppEventHandlerData();
    d->bundleVersionAndroid = engine::Platform::AppVersion();  // the build's own version
    d->Load(engine::Platform::AssetsFolder() + "AppEventHandlerData.json");
    return d;
  }();
  return data;
}

bool AppEventHandlerData::Load(const std::string& path) {
  std::ifstream in(path);
  // With exceptions turned off, a parse failure gives a discarded value. A missing file, bad JSON
  // and a root that is not an object thus share one failure path, taken before a field is touched.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    Log::Error(Str("app identity: ", path, " is missing or not valid JSON; the defaults stand"));
    return false;
  }
  // A key that is absent or holds another type leaves the current value in place, so the asset may
  // be partial.
  auto text = [&](const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
  };
  text("bundleIdAndroid", bundleIdAndroid);
  text("gameNameAndroid", gameNameAndroid);
  text("companyNameAndroid", companyNameAndroid);
  text("leaderboardIdAndroid", leaderboardIdAndroid);
  if (j.contains("bundleVersionCodeAndroid") && j["bundleVersionCodeAndroid"].is_number_integer())
    bundleVersionCodeAndroid = j["bundleVersionCodeAndroid"].get<int>();
  return true;
}

// ---- hub -------------------------------------------------------------------------------------

AppEventHandler* AppEventHandler::instance = nullptr;

AppEventHandler* AppEventHandler::Instance() {
  if (!instance) engine::GameObject::Create("AppEventHandler")->AddComponent<AppEventHandler>();
  return instance;
}

bool AppEventHandler::IsPlayerGameCenterAuthenticated() { return GameData::LoadPlayerConnected(); }

bool AppEventHandler::FirstTimeNewVersion() {
  // An empty stored version does not count as an update. Otherwise any difference does, a
  // downgrade included: 1.0.0 stored and 1.1.0 running gives true until UpdateToNewVersion stores
  // 1.1.0.
  std::string stored = GameData::LoadBundleVersion();
  return !stored.empty() && stored != AppEventHandlerData::Instance()->bundleVersionAndroid;
}

void AppEventHandler::UpdateToNewVersion() {
  GameData::SaveBundleVersion(AppEventHandlerData::Instance()->bundleVersionAndroid);
}

void AppEventHandler::Awake() {
  // A duplicate leaves before it subscribes, so subscribed_ stays false and its OnDestroy touches
  // neither the first instance's handlers nor the instance pointer.
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  appData = AppEventHandlerData::Instance();
  isiOSorAndroid = Vellox::Bridge::isiOSOrAndroid();
  // Two links are needed: addEventListener makes service results raise the Bridge events, and Add
  // binds this object to those events. Both are in place before sign-in is requested below, so an
  // early result is not missed.
  Vellox::Bridge::addEventListener(Vellox::Bridge::GAME_CENTER_PLAYER_AUTHENTICATED);
  Vellox::Bridge::addEventListener(Vellox::Bridge::GAME_CENTER_LEADERBOARD_SCORE_LOADED);
  Vellox::Bridge::addEventListener(Vellox::Bridge::PLAYER_DISCONNECTED);
  Vellox::Bridge::OnGameCenterAuth.Add(this, &AppEventHandler::OnGameCenterAuth);
  Vellox::Bridge::OnScoreLoaded.Add(this, &AppEventHandler::OnScoreLoaded);
  Vellox::Bridge::OnPlayerDisconnected.Add(this, &AppEventHandler::OnPlayerDisconnected);
  subscribed_ = true;
  if (isPlayerConnectedGooglePlay) {
    Log::Info("ADSBECOME InitAndroid");
    OnGameCenterAuth(true);
  }
  // A player who never signed in is asked a few times, then left alone.
  int attempts = GameData::LoadPlayerConnectionAttemps();
  if (!GameData::LoadPlayerConnected() && attempts >= maxConnectionAttemps) return;
  GameData::SavePlayerConnectionAttemps(attempts + 1);
  if (!isPlayerConnectedGooglePlay) {
    anuncio = false;
    Vellox::Bridge::initGameCenterManager();
  }
}

void AppEventHandler::Start() {
  if (Vellox::Bridge::isiOSOrAndroid() && !isPlayerConnectedGooglePlay) {
    anuncio = false;
    Vellox::Bridge::initGameCenterManager();
  }
  GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

void AppEventHandler::OnDestroy() {
  if (subscribed_) {
    Vellox::Bridge::OnGameCenterAuth.Remove(this, &AppEventHandler::OnGameCenterAuth);
    Vellox::Bridge::OnScoreLoaded.Remove(this, &AppEventHandler::OnScoreLoaded);
    Vellox::Bridge::OnPlayerDisconnected.Remove(this, &AppEventHandler::OnPlayerDisconnected);
  }
  if (instance == this) instance = nullptr;
}

void AppEventHandler::OnGameCenterAuth(bool resultIsSucceeded) {
  Log::Info("ADSBECOME OnGameCenterAuth:");
  Log::Info(std::string("ADSBECOME OnGameCenterAuth: ") + (resultIsSucceeded ? "True" : "False"));
  // Only the first success goes on. The flag is set before the work below, so a repeated success
  // neither reloads the score nor starts another ad wait.
  if (!resultIsSucceeded || isPlayerConnectedGooglePlay) return;
  isPlayerConnectedGooglePlay = true;
  Log::Info("ADSBECOME OnGameCenterAuth: Do Stuff");
  GameData::SavePlayerConnected(true);
  const std::string& board = AppEventHandlerData::Instance()->leaderboardIdAndroid;
  // The flag is cleared before the board opens, so one request opens it once.
  if (GameData::showingLeaderboard) {
    GameData::showingLeaderboard = false;
    Vellox::Bridge::showLeaderboard(board);
  }
  Vellox::Bridge::loadCurrentPlayerScore(board);
  // Achievements and AchievementPoints are paired by index and must stay in step. A saved high
  // score of 120000 reaches 2500, 10000 and 100000, so it unlocks the first three.
  const int high = GameData::LoadHighScore();
  for (size_t i = 0; i < Achievements.size(); ++i)
    if (high >= AchievementPoints[i]) Vellox::Bridge::UnlockAchievement(Achievements[i]);
  anuncio = false;
  StartRoutine(AdReadyLater());
}

// Ends the hold that OnGameCenterAuth puts on anuncio: the flag turns true again after a
// five-second wait.
engine::Routine AppEventHandler::AdReadyLater() {
  co_await engine::Seconds(5);
  anuncio = true;
}

// The higher score wins on both sides. With 5000 saved and 8000 loaded, 8000 is saved and shown,
// and nothing is reported; with 8000 saved and 5000 loaded, 8000 is reported to the leaderboard. A
// failed load changes neither.
void AppEventHandler::OnScoreLoaded(bool resultIsSucceeded, int loadedScore) {
  if (!resultIsSucceeded) return;
  if (GameData::LoadHighScore() < loadedScore) {
    GameData::SaveHighScore(loadedScore);
    if (GUIController* gui = GUIController::instance) gui->SetHighScore(loadedScore);
  }
  // Read again because the block above may just have raised it; the old value would no longer be
  // the one to compare.
  const int high = GameData::LoadHighScore();
  if (high > 0 && loadedScore < high)
    Vellox::Bridge::reportScore(high, AppEventHandlerData::Instance()->leaderboardIdAndroid);
}

void AppEventHandler::OnPlayerDisconnected() { GameData::SavePlayerConnected(false); }

// ---- life cycle ------------------------------------------------------------------------------

void AppEventHandler::OnApplicationPause(bool paused) {
  minimised_ = paused;
  UpdateBackground();
}

// A phone reports the background through the pause alone; on the desktop a window without
// focus is as good as hidden, so the run must not go on behind the player's back.
void AppEventHandler::OnApplicationFocus(bool focused) {
  if (Vellox::Bridge::isiOSOrAndroid()) return;
  focused_ = focused;
  UpdateBackground();
}

void AppEventHandler::UpdateBackground() {
  // Minimising a desktop window can bring both a pause and a loss of focus, yet only the first of
  // them changes the combined state and acts. Focus regained while still minimised remains
  // background. On a phone focused_ stays true, so the pause alone decides.
  const bool background = minimised_ || !focused_;
  if (background == background_) return;
  background_ = background;
  if (background)
    ApplicationPaused();
  else
    ApplicationResumed();
}

void AppEventHandler::ApplicationPaused() {
  GameData::SaveMissionsAttributes();
  if (SoundManager::Instance()) {
    engine::AudioListener::volume = 0;
    engine::AudioListener::pause = true;
  }
  GameData::SaveToDisk();
  GameAttribute* a = GameAttribute::Instance();
  GUIController* gui = GUIController::instance;
  // A run that is already paused is not suspended on top of that. A countdown counts as running,
  // even with pause still set.
  if (a && gui && (!a->pause || gui->IsResuming())) {
    if (GUICallbacks* callbacks = GUICallbacks::Instance()) {
      // A countdown under way is stopped; the return starts it again.
      if (gui->IsResuming()) gui->ResetResume();
      callbacks->OnClickGPSuspend();
    }
  }
}

void AppEventHandler::ApplicationResumed() {
  if (SoundManager::Instance()) SoundManager::ResumeAllSounds();
  GameAttribute* a = GameAttribute::Instance();
  // Only a run marked as suspended goes on by itself; one merely paused waits for the player.
  if (a && a->suspended)
    if (GUICallbacks* callbacks = GUICallbacks::Instance()) callbacks->OnClickGPResumeSuspend();
  // Raised last, so handlers find the sound and the run already dealt with.
  OnApplicationDidBecameActive.Raise();
}

void AppEventHandler::OnApplicationQuit() { GameData::SaveToDisk(); }

// ---- back key --------------------------------------------------------------------------------

void AppEventHandler::Update() {
  if (engine::Input::GetKeyUp(engine::Key::Escape)) OnBackKey();
}

void AppEventHandler::OnBackKey() {
  GUIController* gui = GUIController::instance;
  if (!gui || sdk::Ads::IsShowing()) return;  // an ad on screen keeps the keys (its card closes it)
  // Escape also closes a dialog that is open, as it does everywhere on the desktop.
  if (gui->IsPanelDialog()) {
    // The key press is used up by closing the dialog; going on would open the quit dialog in its
    // place.
    Dialog::OnDialogCancel();
    return;
  }
  // With the pause or consumables panel up, no second pause is asked for, but the quit dialog
  // still opens.
  if (!gui->IsPanelPause() && !gui->IsPanelConsumibles())
    if (GUICallbacks* callbacks = GUICallbacks::Instance()) callbacks->OnClickGPPause();
  auto T = [](const char* term) { return Localization::GetTermTranslation(term); };
  Dialog* dialog = Dialog::Create(T("TEXTOS/TEXTO_48"), T("TEXTOS/TEXTO_49"), T("TEXTOS/TEXTO_50"), T("TEXTOS/TEXTO_51"));
  dialog->OnComplete.Add([](bool yes) {
    if (!yes) return;
    Log::Info("quit asked from the quit dialog");
    // Saved before the request, so the data does not depend on OnApplicationQuit being reached.
    GameData::SaveToDisk();
    engine::Platform::RequestQuit();
  });
}

}  // namespace game
