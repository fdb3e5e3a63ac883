// prop_shots: the street's props in a window, as screenshots: each district's street, a bus
// honking with its flashers lit, a firework's burst and a kicked ball. The car cannot be
// wrecked, so one run goes through the districts. Usage: prop_shots [out dir] [horn]
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/content/track_content.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/building.h"
#include "game/track/bus_horn.h"
#include "game/track/fire_work.h"
#include "game/track/item.h"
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

// Buildings of a district's own templates between 5 and 60 ahead of the car.
int DistrictBuildingsAhead(int district) {
  static const char* names[3][4] = {{"tower", "office", "corner_shop", "hotel"},
                                    {"townhouse", "brick_block", "bakery", "rowhouses"},
                                    {"warehouse", "silos", "container_yard", "depot"}};
  int count = 0;
  for (const auto& o : engine::World::Get().objects()) {
    if (!o || !o->activeInHierarchy() || !o->GetComponent<game::Building>()) continue;
    const float ahead = Ahead(o->transform());
    if (ahead < 5 || ahead > 60) continue;
    for (const char* n : names[district])
      if (o->name().rfind(n, 0) == 0) ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  const bool hornOnly = argc > 2 && std::string(argv[2]) == "horn";  // only the honking bus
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
    // Staging: a bus coming up is moved into the car's lane, as the autopilot steers round it.
    if (!horn)
      AnyLive<game::BusHorn>([](game::BusHorn* h) {
        if (!h->item || !h->item->itemActive) return false;
        engine::Transform* bus = h->item->transform();
        const float ahead = Ahead(bus);
        if (ahead > 22 && ahead < 40) {
          glm::vec3 p = bus->position();
          p.x = game::GameController::instace->player->transform()->position().x;
          bus->SetPosition(p);
        }
        return false;
      });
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
  for (int district = 1; ok && !hornOnly && district <= 2; ++district) {
    ok = StepUntil([&] {
      watch();
      if (ps()->theme != district) ps()->themeTime = gc()->raceTime - 1000;  // change at the next chance
      return ps()->theme == district;
    }, 4 * minute);
    ok = ok && StepUntil([&] { watch(); return DistrictBuildingsAhead(district) >= 8; }, 60 * 40);
    Step(30);
    if (ok || ps()->theme == district) {
      ok = true;
      Shot(out, district == 1 ? "props_district1.png" : "props_district2.png");
    }
  }
  if (!hornOnly) StepUntil([&] { watch(); return horn && firework && ball; }, minute / 2);
  if (ok && !horn) {
    // No bus came up in the car's lane: one is set 30 ahead of it.
    engine::Transform* car = gc()->player->transform();
    glm::vec3 at = car->position() + glm::vec3(0, 0, 30);
    at.x = car->position().x;
    engine::GameObject* bus = engine::Instantiate(engine::Templates::Find(game::TrackItemTemplateName("bus_ramp")), at);
    Step(1);
    if (auto* item = bus->GetComponent<game::Item>()) item->itemActive = true;
    StepUntil([&] { watch(); return horn; }, 60 * 5);
  }
  std::printf("horn %d firework %d ball %d ok %d\n", horn, firework, ball, ok);
  return ok ? 0 : 1;
}
