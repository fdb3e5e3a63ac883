// tutorial_shots: plays the first run of a fresh installation in a window with the autopilot,
// which follows the tutorial's hints, and writes a screenshot of each hint as it comes up
// (left, right, nitro, the shield on the road, the police car), of the "GO!" that ends the
// tutorial and of the ordinary run after it. Frames are fixed 1/60 s: the same shots each time.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/tutorial_shots OUT_DIR
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/race/game_controller.h"
#include "game/race/controller.h"
#include "game/screens/gui_controller.h"
#include "game/track/collectables.h"
#include "game/track/pattern_system.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  keepTutorialPending = true;
  if (!OpenGameWindow(out)) return 1;

  auto gc = [] { return game::GameController::instace; };
  auto hintShown = [&](const char* id) {
    const int i = gc()->GetTutorialStepInd(id);
    if (i < 0) return false;
    const auto& step = gc()->tutorialSteps[static_cast<size_t>(i)];
    return step.gui && step.gui->activeInHierarchy();
  };
  bool ok = StepUntil([&] { return gc() && gc()->PlayerIsRunning() && gc()->tutorial; }, 60 * 60);
  const struct {
    const char* id;
    int settle;  // frames after it shows, while the autopilot reads it
  } hints[] = {{"left", 20}, {"right", 20}, {"nitro", 4}};
  for (const auto& h : hints) {
    ok = ok && StepUntil([&] { return hintShown(h.id); }, 60 * 60);
    if (ok) {
      Step(h.settle);
      Shot(out, (std::string("tutorial_") + h.id + ".png").c_str());
    }
  }
  ok = ok && StepUntil([&] { return gc()->tutorialStep == gc()->GetTutorialStepInd("shield"); }, 60 * 60);
  // The shield step has no hint: the shield on the road, once it is close.
  auto shieldAhead = [&] {
    const float z = gc()->player->transform()->position().z;
    for (engine::GameObject* o : game::PatternSystem::instance->item_Obj)
      if (o && o->activeInHierarchy() && o->GetComponent<game::Shield>() && o->transform()->position().z - z < 14 &&
          o->transform()->position().z > z)
        return true;
    return false;
  };
  ok = ok && StepUntil(shieldAhead, 60 * 60);
  if (ok) Shot(out, "tutorial_shield.png");
  ok = ok && StepUntil([&] { return hintShown("enemy"); }, 60 * 90);
  if (ok) {
    Step(20);
    Shot(out, "tutorial_enemy.png");
  }
  ok = ok && StepUntil([&] { return !gc()->tutorial; }, 60 * 30);
  if (ok) {
    Step(20);
    Shot(out, "tutorial_go.png");
    Step(60 * 10);
    Shot(out, "after_tutorial.png");
  }
  if (!ok) Log::Error("tutorial_shots: a hint never came up; the shots stop here");
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
