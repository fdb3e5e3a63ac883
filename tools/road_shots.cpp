// road_shots: the road's moving hazards in a window, one screenshot each: a moving car just
// ahead, a falling obstacle in mid-air and landed, a bag of coins landing and a crossroad whose
// crossing cars wait at the lane borders. Plays the autopilot's first run (the car cannot be
// wrecked) on fixed 1/60 s frames, drawing only the frames it keeps.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/road_shots OUT_DIR
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/render/renderer.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/building.h"
#include "game/track/cross_moving_obstacle.h"
#include "game/track/moving_obstacle.h"
#include "game/track/pattern_system.h"
#include "game/track/vertical_obstacle.h"
#include "tools/window_steps.h"

using namespace window_steps;

namespace {

float PlayerZ() { return game::GameController::instace->player->transform()->position().z; }

// True when one of the placed road items or buildings passes `test`.
bool AnyPlaced(const std::function<bool(game::Item*)>& itemTest, const std::function<bool(game::Building*)>& buildingTest) {
  game::PatternSystem* ps = game::PatternSystem::instance;
  if (!ps || !game::GameController::instace || !game::GameController::instace->player) return false;
  for (const auto& floor : ps->queneFloor) {
    if (!floor) continue;
    if (itemTest)
      for (game::Item* it : floor->getItem)
        if (it && it->itemActive && itemTest(it)) {
          const glm::vec3 p = it->transform()->position();
          std::printf("%s at x %.1f, y %.1f, %.1f ahead\n", it->gameObject()->name().c_str(), p.x, p.y, p.z - PlayerZ());
          return true;
        }
    if (buildingTest)
      for (game::Building* b : floor->getBuilding)
        if (b && b->buildingActive && buildingTest(b)) {
          for (game::Item* it : b->GetItems())
            if (auto* c = dynamic_cast<game::CrossMovingObstacle*>(it))
              std::printf("crossing car moving %s: front x %.2f, %s\n", c->MovesRight() ? "right" : "left",
                          c->GetCrossItemFront().x, c->crossStopped ? "stopped" : c->crossMovingItem ? "rolling" : "stopped for good");
          return true;
        }
  }
  return false;
}

float Ahead(const game::Item* it) { return it->transform()->position().z - PlayerZ(); }

// The search runs on the null back end (culling only, as headless), the shot on OpenGL.
void Drawing(bool on) {
  engine::Renderer::Install(on ? engine::Renderer::Backend::OpenGL : engine::Renderer::Backend::Null);
  engine::Renderer::SetVisibilityOnly(!on);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out)) return 1;
  auto gc = [] { return game::GameController::instace; };
  bool ok = StepUntil([&] { return gc() && gc()->PlayerIsRunning(); }, 60 * 60);
  // A run long enough for every hazard: the car shrugs off every hit.
  auto keepAlive = [&] {
    if (auto* a = game::GameAttribute::Instance()) a->life = 3;
  };
  struct Shot {
    const char* name;
    std::function<bool(game::Item*)> item;
    std::function<bool(game::Building*)> building;
  } shots[] = {
      {"moving_car.png",
       [](game::Item* it) {
         auto* m = dynamic_cast<game::MovingObstacle*>(it);
         return m && m->movingItem && Ahead(m) > 7 && Ahead(m) < 12;
       },
       nullptr},
      {"falling_obstacle.png",
       [](game::Item* it) {
         auto* v = dynamic_cast<game::VerticalObstacle*>(it);
         return v && v->verticalMovingItem && v->transform()->position().y < 10 && v->transform()->position().y > 3 && Ahead(v) < 40;
       },
       nullptr},
      {"landed_obstacle.png",
       [](game::Item* it) {
         auto* v = dynamic_cast<game::VerticalObstacle*>(it);
         return v && !v->verticalMovingItem && v->transform()->position().y == 0 && Ahead(v) > 8 && Ahead(v) < 20;
       },
       nullptr},
      {"coin_bag.png",
       [](game::Item* it) {
         auto* v = dynamic_cast<game::VerticalCoins*>(it);
         return v && v->verticalMovingItem && v->transform()->position().y < 8 && Ahead(v) > 10 && Ahead(v) < 30;
       },
       nullptr},
      {"crossroad.png", nullptr,
       [](game::Building* b) {
         if (b->typeBuilding != game::Building::TypeBuilding::Cross || b->GetCrashed()) return false;
         const float ahead = b->GetCrossMin().z - PlayerZ();
         if (ahead < 4 || ahead > 20) return false;
         // Waiting at a border on the road, so the way through shows.
         for (game::Item* it : b->GetItems())
           if (auto* c = dynamic_cast<game::CrossMovingObstacle*>(it);
               c && c->crossStopped && std::abs(c->GetCrossItemFront().x) < 3)
             return true;
         return false;
       }},
  };
  for (const Shot& s : shots) {
    Drawing(false);
    const bool seen = ok && StepUntil([&] {
      keepAlive();
      return AnyPlaced(s.item, s.building);
    }, 60 * 400);
    Drawing(true);
    if (seen) {
      Step(2);  // the back end's first frames after the switch
      window_steps::Shot(out, s.name);
      Step(1);
    }
    else
      std::fprintf(stderr, "road_shots: no %s within the run\n", s.name);
  }
  return ok ? 0 : 1;
}
