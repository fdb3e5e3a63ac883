// effects_shots: the car's effects in a window, one screenshot each, during the first run of a
// fresh installation (autopilot, fixed 1/60 s frames): a nitro burst, the shield bubble, a crash's
// sparks and smoke, a landing's dust, coin and coin-bag bursts.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/effects_shots OUT_DIR
#include <string>

#include "game/race/controller.h"
#include "game/race/game_controller.h"
#include "game/track/character_particles_controller.h"
#include "tools/window_steps.h"

using namespace window_steps;

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out)) return 1;
  auto gc = [] { return game::GameController::instace; };
  if (!StepUntil([&] { return gc() && gc()->PlayerIsRunning() && gc()->raceTime > 6; }, 60 * 60)) return 1;
  game::Controller* car = gc()->player;
  game::CharacterParticlesController* fx = car ? car->particles : nullptr;
  if (!fx) return 1;
  car->Sprint(0, 3);
  Step(6);
  Shot(out, "nitro_start.png");
  Step(40);
  Shot(out, "nitro.png");
  Step(200);
  car->StartTemporaryShield(3);
  Step(30);
  Shot(out, "shield.png");
  Step(200);
  const glm::vec3 at = car->transform()->position();
  fx->EnableCrash(at + glm::vec3(1, 0, 0.5f), false, false, false);
  Step(8);
  Shot(out, "crash_side.png");
  Step(60);
  fx->EnableCrash(car->transform()->position() + glm::vec3(0, 0, 1), false, false, true);
  Step(10);
  Shot(out, "crash_nitro.png");
  Step(60);
  fx->EnableFallRamp();
  fx->EnableBillFall();
  Step(12);
  Shot(out, "landing.png");
  Step(60);
  fx->EnableCoinBag(car->transform()->position() + glm::vec3(0, 0.6f, 0.5f));
  fx->EnableCoin(car->transform()->position() + glm::vec3(0, 0.6f, 0.8f));
  Step(8);
  Shot(out, "coins.png");
  return 0;
}
