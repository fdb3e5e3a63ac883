// prop_shots: the street's props in a window, as screenshots: each district's street, a bus
// honking with its flashers lit, a firework's burst and a kicked ball. The car cannot be
// wrecked, so one run goes through the districts. Usage: prop_shots [out dir]
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/bus_horn.h"
#include "game/track/fire_work.h"
#include "game/track/pattern_system.h"
#include "game/track/soccer_ball.h"
#include "tools/window_steps.h"

namespace {

using namespace window_steps;

// How far ahead of the player's car a transform is.
float Ahead(const engine::Transform* t) {
  game::GameController* gc = game::GameController::instace;
  return gc && gc->player ? t->position().z - gc->player->transform()->position().z : -1;
}

// True when a live object carries a component of type T for which `pick` holds.
template <typename T, typename Fn>
bool AnyLive(Fn pick) {
  for (const auto& o : engine::World::Get().objects())
    if (o && o->activeInHierarchy())
      if (T* c = o->GetComponent<T>(); c && pick(c)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out)) return 1;
  auto gc = [] { return game::GameController::instace; };
  auto ps = [] { return game::PatternSystem::instance; };
  auto running = [&] {
    if (!gc() || !gc()->PlayerIsRunning()) return false;
    game::GameAttribute::Instance()->ageless = true;
    game::GameAttribute::Instance()->life = 3;  // one run from district to district
    return true;
  };
  const int minute = 60 * 60;
  bool ok = StepUntil(running, minute);
  bool horn = false, firework = false, ball = false;
  auto watch = [&] {
    if (!running() || gc()->raceTime < 4) return;  // past the count-down text
    if (!horn && AnyLive<game::BusHorn>([](game::BusHorn* h) { return h->flashing; })) {
      Step(8);
      Shot(out, "props_bus_horn.png");
      horn = true;
    }
    if (!firework && AnyLive<game::FireWork>([](game::FireWork* f) { 
          return f->explossion && f->explossion->gameObject()->activeSelf() && Ahead(f->transform()) > 25; })) {
      Step(6);
      Shot(out, "props_firework.png");
      firework = true;
    }
    if (!ball && AnyLive<game::SoccerBall>([](game::SoccerBall* b) { return b->throwed && Ahead(b->transform()) > 12; })) {
      Step(10);
      Shot(out, "props_soccer_ball.png");
      ball = true;
    }
  };
  ok = ok && StepUntil([&] { watch(); return gc()->raceTime > 10; }, minute);
  if (ok) Shot(out, "props_district0.png");
  for (int district = 1; ok && district <= 2; ++district) {
    ok = StepUntil([&] {
      watch();
      if (ps()->theme != district) ps()->themeTime = gc()->raceTime - 1000;  // change at the next chance
      return ps()->theme == district;
    }, 4 * minute);
    ok = ok && StepUntil([&] { watch(); return false; }, 60 * 9);
    if (ok || ps()->theme == district) {
      ok = true;
      Shot(out, district == 1 ? "props_district1.png" : "props_district2.png");
    }
  }
  StepUntil([&] { watch(); return horn && firework && ball; }, 2 * minute);
  std::printf("horn %d firework %d ball %d ok %d\n", horn, firework, ball, ok);
  return ok ? 0 : 1;
}
