#include "game/content/boot.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/autopilot.h"
#include "game/content/play_scene.h"
#include "game/content/run_report.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"

namespace game {

void BootGame(const BootOptions& options) {
  RegisterPlayScene();
  engine::Scenes::Load("Play");
  engine::GameObject* driver = engine::GameObject::Create("RunReport");
  driver->AddComponent<RunReport>();
  if (options.autopilot) driver->AddComponent<Autopilot>();
  // On the desktop the keys steer too.
  if (GameController::instace) {
    if (engine::GameObject* car = engine::GameObject::Find("PlayerCar"))
      if (auto* c = car->GetComponent<Controller>()) c->keyInput = true;
  }
}

void ShutdownGame() {}

}  // namespace game
