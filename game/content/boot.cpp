#include "game/content/boot.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/autopilot.h"
#include "game/content/cars.h"
#include "game/content/play_scene.h"
#include "game/content/run_report.h"
#include "game/race/controller.h"
#include "game/pending/shop_character.h"
#include "game/race/game_controller.h"
#include "sdk/main_thread.h"
#include "sdk/system_services.h"

namespace game {

void BootGame(const BootOptions& options) {
  sdk::MainThread::Install();
  // Headless runs open no browser and touch no clipboard.
  if (options.headless) sdk::SystemServices::SetHooks(sdk::HeadlessSystemHooks());
  RegisterCarTemplates();
  RegisterPlayScene();
  engine::Scenes::Load("Play");
  engine::GameObject* driver = engine::GameObject::Create("RunReport");
  driver->AddComponent<RunReport>();
  if (options.autopilot) driver->AddComponent<Autopilot>();
  // On the desktop the keys steer too.
  if (engine::GameObject* car = ShopCharacter::instance()->GetPlayer())
    if (auto* c = car->GetComponent<Controller>()) c->keyInput = true;
}

void ShutdownGame() {}

}  // namespace game
