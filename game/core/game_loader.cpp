/*
 * Runs the loader scene as one chain: Awake registers this object with the consent manager, the
 * answer arrives in ConsentSetted, and that starts the Loading routine. Loading polls the track
 * generator frame by frame, then the scene load, writing both into the same bar. loadingStarted_
 * keeps the chain from being started twice.
 */
#include "game/core/game_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/progress_bar.h"
#include "game/core/game_data.h"
#include "game/services/bridge.h"
#include "game/services/vellox_packages_manager.h"
#include "game/track/pattern_system.h"

namespace game {

void GameLoader::Awake() {
  Vellox::VelloxPackagesManager* consent = Vellox::VelloxPackagesManager::Instance();
  // Registered before SetUp, since an answer given inside that call needs a listener to go to.
  consent->consentDeveloper = this;
  // A stored answer comes back before SetUp returns, so loading may start right here.
  consent->SetUp();
}

void GameLoader::OnDestroy() {
  Vellox::VelloxPackagesManager* consent = Vellox::VelloxPackagesManager::_current;
  // Another loader may have registered since; its pointer is left alone.
  if (consent && consent->consentDeveloper == this) consent->consentDeveloper = nullptr;
}

void GameLoader::Start() {
  if (GameData::IsFirstLoad()) Vellox::Bridge::logEventGoogleAnalytics("Install", "_", "_");
  GameData::DisableFirstTimeUseBehaviourIfNecessary();
}

void GameLoader::ConsentSetted(bool /*consent*/) {
  if (loadingStarted_) {
    engine::Log::Warning("loader: consent answered again; the game is already loading");
    return;
  }
  loadingStarted_ = true;
  StartRoutine("Loading", Loading());
}

void GameLoader::SetBar(float value) {
  if (engine::ProgressBar* bar = loadBar.get()) bar->SetValue(value);
}

engine::Routine GameLoader::Loading() {
  Vellox::Bridge::logEventGoogleAnalytics("LoadScreen", "Start", GameData::IsFirstLoad() ? "Start_ftue" : "Start");
  Vellox::Bridge::logScreenGoogleAnalytics("LoadScreen");
  for (;;) {
    // Looked up anew each frame, so the wait does not hold on to a pointer from an earlier frame.
    PatternSystem* generator = patternSystem.get();
    if (!generator) generator = PatternSystem::instance;
    if (!generator) {
      engine::Log::Error("loader: no track generator in the loader scene; loading the game without it");
      break;
    }
    if (generator->loadingComplete) break;
    SetBar(TrackBarValue(generator->loadingPercent));
    co_await engine::NextFrame();
  }
  SetBar(TrackBarValue(100.0f));
  co_await engine::Seconds(kWaitAfterLoadingSeconds);
  std::shared_ptr<engine::SceneLoad> load = engine::Scenes::LoadAsync(kPlayScene);
  while (!load->isDone) {
    // Progress 0 already shows as 0.575, and 0.85 fills the bar.
    SetBar(SceneBarValue(load->progress));
    co_await engine::NextFrame();
  }
}

}  // namespace game
