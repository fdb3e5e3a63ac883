// world_shots: plays in a window with the autopilot and writes screenshots of the world's look:
// each district by day, by night in rain and in snow, a tunnel, a ramp and a bus ahead. Night is
// brought on by moving the cycle's deadline (the cycle itself runs as in play); the weather of the
// night is chosen for the shot; districts come quicker than in play and obstacles are passed
// through. Frames are fixed 1/60 s, seed 7.
// Usage: xvfb-run -a -s "-screen 0 1280x720x24" build/world_shots OUT_DIR [ramps]
// ("ramps": only the ramp and the bus).
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/boot.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/pattern_system.h"
#include "game/track/setting_material.h"
#include "game/track/sky_selector_by_theme.h"
#include "tools/window_steps.h"

using namespace engine;
using namespace window_steps;

namespace {

game::GameController* Gc() { return game::GameController::instace; }
game::SettingMaterial* Sm() { return game::SettingMaterial::Instance(); }
game::Controller* Car() { return Gc() ? Gc()->GetPlayerController() : nullptr; }
bool Running() { return Gc() && Gc()->PlayerIsRunning(); }

bool Night(game::SettingMaterial::Weather weather) {
  Sm()->nightTime = Time::time - 1;
  if (!StepUntil([] { return Sm()->IsNight() && Sm()->dayTime > 0; }, 60 * 30)) return false;
  Sm()->nightMode = weather;
  Sm()->dayTime = Time::time + 600;  // hold the night for the shots
  Sm()->EnableWeather();
  if (Gc()->lightningParticles) Gc()->lightningParticles->SetActive(true);
  Step(90);
  return true;
}

bool Day() {
  Sm()->dayTime = Time::time - 1;
  return StepUntil([] { return Sm()->nightTime > 0; }, 60 * 30);
}

// A model of that mesh 12 to 22 units ahead of the car, in its lane or beside it.
bool Ahead(const char* mesh) {
  game::Controller* car = Car();
  if (!car) return false;
  glm::vec3 c = car->transform()->position();
  for (const auto& o : World::Get().objects()) {
    if (!o->activeInHierarchy() || o->name() != "Model") continue;
    auto* r = o->GetComponent<MeshRenderer>();
    if (!r || !r->mesh() || r->mesh()->name != mesh) continue;
    glm::vec3 p = o->transform()->position();
    if (p.z - c.z > 12 && p.z - c.z < 22 && std::abs(p.x - c.x) < 3) return true;
  }
  return false;
}

// The district around the car: the one whose sky is up (the sky follows the car into tunnels,
// the generator's own theme runs ahead of it).
int DistrictAround() {
  auto* sky = Sm()->gameObject()->GetComponent<game::SkySelectorByTheme>();
  for (size_t i = 0; i < sky->skySettingsByTheme.size(); ++i)
    if (sky->skySettingsByTheme[i].skyColor == sky->currentSkySettings.skyColor) return static_cast<int>(i);
  return 0;
}

bool ShotWhenRunning(const std::string& out, const char* name) {
  if (!StepUntil(Running, 60 * 20)) return false;
  Shot(out, name);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : ".";
  if (!OpenGameWindow(out)) return 1;
  // Districts change every 6 to 10 s of a run here, and obstacles let the car through, so that
  // one run reaches them all.
  game::PatternSystem::Instance()->themeMinTime = 6;
  game::PatternSystem::Instance()->themeMaxTime = 10;
  bool ok = StepUntil(Running, 60 * 60) && StepUntil([] { return Gc()->raceTime > 6; }, 60 * 60);
  game::GameAttribute::Instance()->ageless = true;
  const char* names[3][3] = {{"district0_day.png", "district0_rain.png", "district0_snow.png"},
                             {"district1_day.png", "district1_rain.png", "district1_snow.png"},
                             {"district2_day.png", "district2_rain.png", "district2_snow.png"}};
  bool done[3] = {false, false, false};
  bool tunnel = false, ramp = false, bus = false;
  const bool onlyRamps = argc > 2 && std::string(argv[2]) == "ramps";
  if (onlyRamps) done[0] = done[1] = done[2] = tunnel = true;
  for (int round = 0; ok && round < 8 && !(done[0] && done[1] && done[2]); ++round) {
    int d = DistrictAround() % 3;
    if (!done[d]) {
      ok = ShotWhenRunning(out, names[d][0]) && Night(game::SettingMaterial::Weather::Rain) &&
           ShotWhenRunning(out, names[d][1]);
      ok = ok && Day() && Night(game::SettingMaterial::Weather::Snow) && ShotWhenRunning(out, names[d][2]) && Day();
      done[d] = true;
    }
    // On to the next district: through a tunnel (its shot the first time), out the other side.
    for (int i = 0; ok && i < 60 * 120 && !(Car() && Car()->isTunnel); ++i) {
      if (!ramp && Ahead("ramp") && Running()) ramp = (Shot(out, "ramp.png"), true);
      if (!bus && Ahead("bus_ramp") && Running()) bus = (Shot(out, "bus.png"), true);
      Step();
    }
    if (!tunnel && Car() && Car()->isTunnel) {
      Step(20);
      Shot(out, "tunnel.png");
      tunnel = true;
    }
    StepUntil([] { return Car() && !Car()->isTunnel; }, 60 * 20);
    Step(60 * 3);
  }
  // A ramp and a bus ahead, when the districts did not bring them.
  for (int i = 0; ok && i < 60 * 300 && !(ramp && bus); ++i) {
    if (!ramp && Ahead("ramp") && Running()) ramp = (Shot(out, "ramp.png"), true);
    if (!bus && Ahead("bus_ramp") && Running()) bus = (Shot(out, "bus.png"), true);
    Step();
  }
  if (!ok) Log::Error("world_shots: a shot never came; the shots stop here");
  World::Get().SendApplicationQuit();
  game::ShutdownGame();
  return ok ? 0 : 1;
}
