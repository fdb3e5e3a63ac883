#include "game/content/boot.h"

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_library.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"
#include "game/content/autopilot.h"
#include "game/content/cars.h"
#include "game/content/home_ready_probe.h"
#include "game/content/loader_scene.h"
#include "game/content/play_scene.h"
#include "game/core/game_loader.h"
#include "game/services/consent_dialog.h"
#include "game/content/run_report.h"
#include "game/race/controller.h"
#include "game/shop/shop_character.h"
#include "game/race/game_controller.h"
#include "game/services/admob_ads_manager.h"
#include "game/services/analytics_controller.h"
#include "game/services/app_event_handler.h"
#include "game/services/crash_reporter.h"
#include "game/services/google_spreadsheet.h"
#include "sdk/ads.h"
#include "sdk/main_thread.h"
#include "sdk/system_services.h"

namespace game {

namespace {
constexpr float kAdCardSeconds = 5.0f;
}  // namespace

void InstallEngine(bool headless, bool soundOutput) {
  using namespace engine;
  InstallInputSystem();
  Physics::Install();
  Anim::Install();
  UI::Install();
  Audio::Install(soundOutput);
  net::HttpClient::Install();
  SoundLibrary::LoadAll(Platform::AssetsFolder() + "sounds");
  Renderer::Install(headless ? Renderer::Backend::Null : Renderer::Backend::OpenGL);
  Renderer::SetVisibilityOnly(headless);  // a headless run shows nothing
}

namespace {
// What lives beside the play scene, made once, when it is first built (so each finds the
// scene's singletons as before the loader existed).
void StartServices(const BootOptions& options) {
  // In a window a full-screen ad stands on screen a few seconds; headless it ends at once.
  sdk::Ads::SetVideoSeconds(options.headless ? 0.0f : kAdCardSeconds);
  AppEventHandler::Instance();
  AdmobAdsManager::Instance();
  engine::GameObject::Create("AnalyticsController")->AddComponent<Vellox::AnalyticsController>();
  // Present but switched off: nothing starts its exception handling.
  engine::GameObject::Create("CrashReporter")
      ->AddComponent<CrashReporter>()
      ->LoadSettings(engine::Platform::AssetsFolder() + "crash_reporter_settings.json");
  // The remote data sheet: no game code reads it yet; with no address set it answers from the
  // shipped copy without touching the network.
  engine::GameObject::Create("GoogleSpreadsheet")
      ->AddComponent<Vellox::GoogleSpreadsheet>()
      ->LoadSettings(engine::Platform::AssetsFolder() + "spreadsheet_settings.json");
  engine::GameObject* driver = engine::GameObject::Create("RunReport");
  driver->AddComponent<RunReport>();
  driver->AddComponent<HomeReadyProbe>();
  if (options.autopilot) driver->AddComponent<Autopilot>();
}
}  // namespace

void BootGame(const BootOptions& options) {
  sdk::MainThread::Install();
  // Headless runs open no browser and touch no clipboard.
  if (options.headless) sdk::SystemServices::SetHooks(sdk::HeadlessSystemHooks());
  RegisterCarTemplates();
  RegisterPlayScene();
  engine::Scenes::SetLoadedHook([options, started = false](const std::string& scene) mutable {
    if (scene != GameLoader::kPlayScene) return;
    if (!started) StartServices(options);
    started = true;
    // On the desktop the keys steer too.
    if (engine::GameObject* car = ShopCharacter::instance()->GetPlayer()) {
      car->SetActive(true);  // awake now, so its own set-up does not undo the keys
      if (auto* c = car->GetComponent<Controller>()) c->keyInput = true;
    }
  });
  RegisterLoaderScene();
  engine::Scenes::Load(GameLoader::kLoaderScene);
  // Nobody sits at a headless run, and the autopilot agrees as a player would.
  if (options.headless || options.autopilot)
    if (Vellox::ConsentDialog* consent = Vellox::ConsentDialog::Instance; consent && consent->IsShown())
      consent->ConsentOK();
}

void ShutdownGame() {}

}  // namespace game
