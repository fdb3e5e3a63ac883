// street_run: drives the real game headless through one uninterrupted run (the car cannot be
// wrecked, the autopilot steers) and prints, minute by minute, what the street generator laid:
// floors, the mean pattern level, hazards per floor, level-0 floors and the speed; then how often
// the rare items (magic box, weekly collect items, daily symbols) were offered and how many would
// pass their spawn gates. Usage: street_run [race seconds, default 600] [seed, default 7]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/content/track_content.h"
#include "game/core/game_data.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/track/pattern_system.h"
#include "game/track/road_lane.h"
#include "game/track/track_data.h"
#include "tools/headless_game.h"

namespace {

// What one item pattern holds, counted from the shipped data.
struct PatternCounts {
  int hazards = 0, magicBoxes = 0, collects = 0;
  std::map<int, int> symbols;  // symbol number -> cells
};

bool IsHazard(const std::string& className) {
  return className == "Obstacle" || className == "Barricade" || className == "MovingObstacle" ||
         className == "Throw" || className == "VerticalObstacle" || className == "TunnelWall";
}

std::vector<PatternCounts> CountPatterns(const game::TrackData& data) {
  std::vector<PatternCounts> out(data.itemPatterns.size());
  for (size_t p = 0; p < data.itemPatterns.size(); ++p) {
    for (const game::RoadLane* lane : game::RoadLane::OrderedPositions) {
      for (const glm::vec2& cell : *data.itemPatterns[p].GetPatternItemTypesOn(lane)) {
        const int n = static_cast<int>(cell.x);
        if (n <= 0 || n > static_cast<int>(data.items.size())) continue;
        const game::TrackItemTemplate& t = data.items[static_cast<size_t>(n - 1)];
        if (IsHazard(t.className) && t.model != "ramp" && t.model != "bus_ramp") ++out[p].hazards;
        if (t.className == "MagicBox") ++out[p].magicBoxes;
        if (t.className == "Collect") ++out[p].collects;
        if (t.className == "MissionItem") ++out[p].symbols[static_cast<int>(t.Param("effect", 0))];
      }
    }
  }
  return out;
}

struct Minute {
  int floors = 0, levelSum = 0, hazards = 0, level0 = 0;
  float speedSum = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace engine;
  const double raceSeconds = argc > 1 ? std::atof(argv[1]) : 600.0;
  const int seed = argc > 2 ? std::atoi(argv[2]) : 7;
  Log::SetStderrLevel(LogLevel::Error);
  // A plain run, not the tutorial's script.
  HeadlessGame run(static_cast<uint64_t>(seed), [] { game::GameData::SaveTutorial(false); });

  const game::TrackData& data = game::ShippedTrackData();
  const std::vector<PatternCounts> counts = CountPatterns(data);
  std::vector<Minute> minutes(static_cast<size_t>(raceSeconds / 60.0) + 1);
  // Rare items offered: (race time, pattern) of each floor that holds one.
  std::vector<std::pair<float, int>> rareFloors;
  int seenFloors = -1;
  const double wallLimit = raceSeconds * 4 + 120;  // sim seconds: menus, loading, a stuck run
  while (run.simSeconds() < wallLimit) {
    run.Frame();
    game::GameController* gc = game::GameController::instace;
    game::GameAttribute* a = game::GameAttribute::Instance();
    game::PatternSystem* ps = game::PatternSystem::instance;
    if (!gc || !a || !ps || !a->isPlaying) continue;
    a->ageless = true;  // nothing the car meets ends the run
    if (seenFloors < 0) seenFloors = ps->usage.floors;
    if (gc->raceTime >= raceSeconds) break;
    while (seenFloors < ps->usage.floors) {
      ++seenFloors;
      const int pattern = ps->CurrentItemPatternIndex();
      if (pattern < 0 || pattern >= static_cast<int>(counts.size())) continue;
      Minute& m = minutes[static_cast<size_t>(gc->raceTime / 60.0f)];
      ++m.floors;
      m.hazards += counts[static_cast<size_t>(pattern)].hazards;
      const int level = static_cast<size_t>(pattern) < data.itemPatternDifficulty.size()
                            ? data.itemPatternDifficulty[static_cast<size_t>(pattern)]
                            : 0;
      m.levelSum += level;
      if (level == 0) ++m.level0;
      m.speedSum += a->speed;
      const PatternCounts& c = counts[static_cast<size_t>(pattern)];
      if (c.magicBoxes || c.collects || !c.symbols.empty()) rareFloors.emplace_back(gc->raceTime, pattern);
    }
  }

  std::printf("minute floors level hazards/floor level0 speed\n");
  for (size_t i = 0; i < minutes.size(); ++i) {
    const Minute& m = minutes[i];
    if (m.floors == 0) continue;
    std::printf("%6zu %6d %5.2f %13.2f %6d %5.1f\n", i, m.floors, static_cast<float>(m.levelSum) / m.floors,
                static_cast<float>(m.hazards) / m.floors, m.level0, m.speedSum / m.floors);
  }
  // The two halves of the run side by side: the second should be the harder one.
  for (int half = 0; half < 2; ++half) {
    Minute sum;
    const size_t from = half == 0 ? 0 : minutes.size() / 2, to = half == 0 ? minutes.size() / 2 : minutes.size();
    for (size_t i = from; i < to; ++i) {
      sum.floors += minutes[i].floors;
      sum.levelSum += minutes[i].levelSum;
      sum.hazards += minutes[i].hazards;
      sum.level0 += minutes[i].level0;
    }
    if (sum.floors == 0) continue;
    std::printf("%s half: %d floors, level %.2f, hazards/floor %.2f, level-0 floors %d\n", half == 0 ? "first" : "second",
                sum.floors, static_cast<float>(sum.levelSum) / sum.floors, static_cast<float>(sum.hazards) / sum.floors,
                sum.level0);
  }
  // The gates of the pick-ups, as the items apply them when their floor is laid out: each
  // offer passes when its gate time has run since the last one shown (and its odds hold).
  int boxOffers = 0, collectOffers = 0;
  std::map<int, int> symbolOffers;
  float lastBox = -40, lastCollect = -40, lastSymbol = -10;
  double boxNone = 1.0, collectShown = 0;
  int symbolsShown = 0;
  for (const auto& [time, pattern] : rareFloors) {
    const PatternCounts& c = counts[static_cast<size_t>(pattern)];
    boxOffers += c.magicBoxes;
    collectOffers += c.collects;
    for (const auto& [s, n] : c.symbols) symbolOffers[s] += n;
    if (c.magicBoxes && time - lastBox > 60) {
      boxNone *= 0.96;  // 4 % odds, the gate restarts whether or not it shows
      lastBox = time;
    }
    if (c.collects && time - lastCollect > 60) {
      collectShown += 0.5;
      lastCollect = time;
    }
    if (!c.symbols.empty() && time - lastSymbol > 15) {
      ++symbolsShown;
      lastSymbol = time;
    }
  }
  std::printf("\nrare items offered in %.0f s: magic box %d, collect %d, symbols", raceSeconds, boxOffers,
              collectOffers);
  for (const auto& [s, n] : symbolOffers) std::printf(" %d:%d", s, n);
  std::printf("\nthrough their gates: magic box shown with chance %.2f, collect items %.1f expected, "
              "symbol floors %d\n",
              1.0 - boxNone, collectShown, symbolsShown);

  return 0;
}
