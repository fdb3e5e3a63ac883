/*
 * Checks loaded track data for mistakes that can be read yet would trip the generator, and prints
 * the tables a PatternSystem holds. LintTrackData runs a series of passes over one const
 * TrackData; each appends sentences to a shared list, so an empty result means no pass objected.
 * The passes do not depend on each other: each tests its own indexes before using them, since an
 * earlier pass may just have reported them as bad. Template numbers in pattern cells start at 1
 * while the template vectors start at 0, hence the repeated "minus one". CheckKindForClass also
 * works alone, on a single class, kind and effect.
 */
#include "game/track/track_lint.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/track/pattern_system.h"
#include "game/track/track_data.h"
#include "game/track/tunnel_type.h"

namespace game {

using engine::Str;
using K = Item::TypeItem;

namespace {

// Kinds a class sets at its first frame; classes that keep their template's kind list the
// kinds a template of theirs may hold (empty: any).
struct ClassKinds {
  std::vector<K> kinds;
  bool byEffect = false;  // multipliers: 2, 5 and 10 give the three kinds in order
};

// Built on the first call and kept for the life of the program, so references into it, such as the
// one CheckKindForClass holds, stay valid. An entry with no kinds accepts every kind. For entries
// marked byEffect the order of the kinds matters, because they are picked by position.
const std::map<std::string, ClassKinds>& ClassTable() {
  static const std::map<std::string, ClassKinds> table{
      {"Coin", {{K::Coin}}},
      {"Bill", {{K::Bill}}},
      {"Obstacle", {{K::Obstacle}}},
      {"Enemy", {{K::Obstacle}}},
      {"Sprint", {{K::ItemSprint}}},
      {"MagnetItem", {{K::ItemMagnet}}},
      {"ScoreMultiplier", {{K::ItemMultiplyX2, K::ItemMultiplyX5, K::ItemMultiplyX10}, true}},
      {"CoinMultiplier", {{K::ItemCoinMultiplyX2, K::ItemCoinMultiplyX5, K::ItemCoinMultiplyX10}, true}},
      {"MovingObstacle", {{K::Moving_Obstacle}}},
      {"Barricade", {{K::Obstacle_Barricade}}},
      {"Throw", {{K::Throw}}},
      {"MissionItem", {{K::Mission}}},
      {"CrossMovingObstacle", {{K::Cross_Moving_Obstacle}}},
      {"VerticalObstacle", {{K::Vertical_Obstacle}}},
      {"VerticalCoins", {{K::Vertical_Coins}}},
      {"MagicBox", {{K::Magic_Box}}},
      {"Collect", {{K::Collect}}},
      {"TunnelWall", {{K::TunnelWall}}},
      {"Shield", {{K::ItemShield}}},
      {"BillMultiply", {{K::ItemBillMultiply}}},
      {"Booster", {{K::ItemBooster}}},
      {"AbracadabraBooster", {{}}},
      {"Bomb", {{}}},
      // The plain item keeps its template's kind: the kinds no class sets.
      {"Item",
       {{K::Tunnel, K::TunnelEntrance, K::TunnelCorridor, K::TunnelExit, K::TunnelEntrance2R, K::TunnelCorridor2R,
         K::TunnelExit2R, K::TunnelEntrance2L, K::TunnelCorridor2L, K::TunnelExit2L}}},
  };
  return table;
}

// Joins the names with a comma and a space; the separator goes in front of each name but the
// first, so a single kind comes out bare.
std::string KindList(const std::vector<K>& kinds) {
  std::string out;
  for (K k : kinds) out += (out.empty() ? "" : ", ") + std::string(TypeItemName(k));
  return out;
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Looks at every lane position, half-lanes included, and counts a slot as filled only when its
// template number is above zero.
bool PatternEmpty(const SetItem& p) {
  for (const RoadLane* lane : RoadLane::OrderedPositions)
    for (const glm::vec2& slot : *p.GetPatternItemTypesOn(lane))
      if (slot.x > 0) return false;
  return true;
}

// Per tunnel type (AllTypes order), the patterns holding it on the driving lanes, as loading counts.
std::vector<std::vector<int>> TunnelPatterns(const TrackData& data, std::vector<std::string>* halfLaneOnly) {
  // The outer index is the position in TunnelType::AllTypes, so callers can pair list t with type
  // t. A type that appears in no pattern keeps an empty list.
  std::vector<std::vector<int>> lists(TunnelType::kCount);
  for (size_t i = 0; i < data.itemPatterns.size(); ++i) {
    for (const RoadLane* lane : RoadLane::OrderedPositions) {
      // Only lanes among the circulable positions feed the lists. A piece found elsewhere is
      // reported instead, and only if the caller passed a list for such messages.
      const bool driving = std::find(RoadLane::CirculablePositions.begin(), RoadLane::CirculablePositions.end(), lane) !=
                           RoadLane::CirculablePositions.end();
      for (const glm::vec2& slot : *data.itemPatterns[i].GetPatternItemTypesOn(lane)) {
        const int x = static_cast<int>(slot.x);
        // Skips empty cells and numbers beyond the last template, which keeps the x - 1 lookup
        // below in range: with 4 templates, 1 to 4 pass and 0 or 5 do not.
        if (x < 1 || x > static_cast<int>(data.items.size())) continue;
        const K kind = data.items[static_cast<size_t>(x - 1)].kind;
        for (int t = 0; t < TunnelType::kCount; ++t) {
          if (TunnelType::AllTypes[static_cast<size_t>(t)]->ItemKind() != kind) continue;
          if (driving) {
            // A piece usually may fill several slots or lanes of a pattern; the test keeps each
            // pattern number in the list once.
            if (!Contains(lists[static_cast<size_t>(t)], static_cast<int>(i))) lists[static_cast<size_t>(t)].push_back(static_cast<int>(i));
          } else if (halfLaneOnly) {
            halfLaneOnly->push_back(Str("items.txt pattern ", i, ": a tunnel piece ('", data.items[static_cast<size_t>(x - 1)].name,
                                        "') on a half-lane position is not seen by the generator"));
          }
        }
      }
    }
  }
  return lists;
}

// A template without an effect is checked with effect 0. For the multiplier classes that selects
// no kind, so they pass with whatever kind the template states.
void LintTemplates(const TrackData& data, std::vector<std::string>& out) {
  for (const TrackItemTemplate& t : data.items)
    if (auto problem = CheckKindForClass(t.className, t.kind, t.Param("effect", 0)))
      out.push_back(Str("templates.txt line ", t.line, ": item '", t.name, "': ", *problem));
}

void LintLevels(const TrackData& data, std::vector<std::string>& out) {
  const TrackTuning& t = data.tuning;
  // Each time window separates two levels, so there is one level more than windows: 2 entries in
  // difficultyTimeMin give levels 0, 1 and 2, and a pattern with level 3 is reported.
  const int levels = static_cast<int>(t.difficultyTimeMin.size()) + 1;
  if (t.difficultyTimeMin.size() != t.difficultyTimeMax.size())
    out.push_back(Str("track.txt: difficultyTimeMin has ", t.difficultyTimeMin.size(), " entries but difficultyTimeMax ",
                      t.difficultyTimeMax.size()));
  // Stops at the shorter of the two lists, as their lengths may differ; that mismatch has already
  // been reported above.
  for (size_t d = 0; d < t.difficultyTimeMin.size() && d < t.difficultyTimeMax.size(); ++d)
    if (t.difficultyTimeMin[d] > t.difficultyTimeMax[d])
      out.push_back(Str("track.txt: level ", d, " window ends (", t.difficultyTimeMax[d], ") before it begins (",
                        t.difficultyTimeMin[d], ")"));
  // Only the upper bound is tested here. A level of -1 passes, since it marks a pattern that is
  // never drawn at random.
  for (size_t i = 0; i < data.itemPatternDifficulty.size(); ++i)
    if (data.itemPatternDifficulty[i] >= levels)
      out.push_back(Str("items.txt pattern ", i, ": level ", data.itemPatternDifficulty[i], " is not below the ", levels,
                        " levels (difficultyTimeMin has ", levels - 1, " entries)"));
}

void LintTunnels(const TrackData& data, std::vector<std::string>& out) {
  const int levels = static_cast<int>(data.tuning.difficultyTimeMin.size()) + 1;
  // Passing the output list makes this the pass that reports half-lane pieces; LintSpecialPatterns
  // asks for the same lists with nullptr so those messages do not appear twice.
  std::vector<std::vector<int>> lists = TunnelPatterns(data, &out);
  for (int t = 0; t < TunnelType::kCount; ++t) {
    const TunnelType* type = TunnelType::AllTypes[static_cast<size_t>(t)];
    const std::string name(TypeItemName(type->ItemKind()));
    if (lists[static_cast<size_t>(t)].empty()) {
      out.push_back(Str("items.txt: no pattern holds the tunnel piece ", name));
      continue;
    }
    bool usable = false;
    for (int p : lists[static_cast<size_t>(t)]) {
      // Patterns past the end of the level array get -2, which fails the range test below just as
      // an explicit -1 does.
      const int level = p < static_cast<int>(data.itemPatternDifficulty.size()) ? data.itemPatternDifficulty[static_cast<size_t>(p)] : -2;
      if (level >= 0 && level < levels)
        usable = true;
      else
        out.push_back(Str("items.txt pattern ", p, ": tunnel piece ", name, " needs a level from 0 to ", levels - 1));
    }
    // Comes on top of the messages for the single patterns: one pattern with a valid level is
    // enough to avoid it, even if others of the same piece were reported.
    if (!usable) out.push_back(Str("items.txt: tunnel piece ", name, " has no pattern with a level"));
  }
}

void LintTutorial(const TrackData& data, std::vector<std::string>& out) {
  const int steps = static_cast<int>(data.tutorialPattern.size());
  const int patterns = static_cast<int>(data.itemPatterns.size());
  for (int s = 0; s < steps; ++s) {
    const int p = data.tutorialPattern[static_cast<size_t>(s)].itemPattern;
    if (p < 0 || p >= patterns) out.push_back(Str("track.txt: tutorial step ", s, " names pattern ", p, ", which does not exist"));
  }
  int previous = -1;
  for (size_t r = 0; r < data.tutorialRepeatPattern.size(); ++r) {
    const TutorialRepeatPattern& rp = data.tutorialRepeatPattern[r];
    // A repeat point needs a following step. With 5 steps, 3 is the last valid value, because 4 +
    // 1 reaches the step count.
    if (rp.patternInd + 1 >= steps || rp.patternInd < 0)
      out.push_back(Str("track.txt: repeat point ", r, " (step ", rp.patternInd, ") has no tutorial step after it"));
    // Repeat points must rise strictly, so a duplicate is reported too. Each is compared with its
    // direct predecessor, even one already reported: 5, 2, 3 gives a message for 2 but not for 3.
    if (rp.patternInd <= previous)
      out.push_back(Str("track.txt: repeat point ", r, " (step ", rp.patternInd, ") is not after the one before it"));
    previous = rp.patternInd;
  }
}

void LintThemes(const TrackData& data, std::vector<std::string>& out) {
  // The maximum below is dereferenced, which needs at least one entry. Without themes the tunnel
  // theme checks further down are skipped as well.
  if (data.buildingPatternTheme.empty()) return;
  // The highest number used sets the count, so gaps are included: patterns with themes 0 and 2
  // give 3 themes, and theme 1 must then find a fitting pattern too.
  const int themes = *std::max_element(data.buildingPatternTheme.begin(), data.buildingPatternTheme.end()) + 1;
  auto holdsCross = [&](const SetBuilding& p) {
    for (const RoadSide* side : RoadSide::orderedSides)
      for (int v : p.StateBuildingOn(side))
        if (v > 0 && v <= static_cast<int>(data.buildings.size()) &&
            data.buildings[static_cast<size_t>(v - 1)].type == Building::TypeBuilding::Cross)
          return true;
    return false;
  };
  for (int theme = 0; theme < themes; ++theme) {
    bool found = false;
    for (size_t i = 0; i < data.buildingPatterns.size() && !found; ++i) {
      // A pattern past the end of the theme array fits every theme, so one such pattern without a
      // crossroad satisfies all of them.
      const bool fits = i >= data.buildingPatternTheme.size() || data.buildingPatternTheme[i] == theme;
      found = fits && !holdsCross(data.buildingPatterns[i]);
    }
    if (!found) out.push_back(Str("buildings.txt: theme ", theme, " has no building pattern without a crossroad"));
  }
  const TrackTuning& t = data.tuning;
  for (int tt : t.tunnelTheme)
    if (tt < 0 || tt >= themes) out.push_back(Str("track.txt: tunnelTheme ", tt, " is not a theme (0 to ", themes - 1, ")"));
  if (t.tunnelWithTheme) {
    bool plain = false;
    // Looks for at least one theme outside tunnelTheme. With themes 0 to 2 and tunnelTheme 1 2,
    // theme 0 qualifies; listing 0 as well would trigger the message.
    for (int theme = 0; theme < themes; ++theme) plain = plain || !Contains(t.tunnelTheme, theme);
    if (!plain) out.push_back("track.txt: tunnelWithTheme needs a theme that is no tunnel theme");
  }
}

void LintSpecialPatterns(const TrackData& data, std::vector<std::string>& out) {
  const int empty = PatternSystem::emptyPatternIndex, fallback = PatternSystem::fallbackItemPattern;
  const int patterns = static_cast<int>(data.itemPatterns.size());
  // The emptiness test runs only if the pattern exists; a data set too short to reach this number
  // gets no message here.
  if (empty < patterns && !PatternEmpty(data.itemPatterns[static_cast<size_t>(empty)]))
    out.push_back(Str("items.txt pattern ", empty, ": the generator gives this number to floors without items; it must be empty"));
  if (fallback >= patterns) {
    out.push_back(Str("items.txt: pattern ", fallback, " (taken when no draw finds a pattern) is missing"));
    // The remaining checks all describe the fallback pattern, so they would add nothing once it is
    // known to be missing.
    return;
  }
  std::vector<std::vector<int>> lists = TunnelPatterns(data, nullptr);
  for (const auto& list : lists)
    if (Contains(list, fallback)) out.push_back(Str("items.txt pattern ", fallback, ": the fallback pattern holds a tunnel piece"));
  for (const TutorialPattern& t : data.tutorialPattern)
    if (t.itemPattern == fallback) out.push_back(Str("items.txt pattern ", fallback, ": the fallback pattern is a tutorial step"));
  for (const MultiplePattern& m : data.multiplePatterns)
    if (Contains(m.patterns, fallback)) out.push_back(Str("items.txt pattern ", fallback, ": the fallback pattern is in a sequence"));
  // The fallback needs an explicit level of 0 or more; lying past the end of the level array or
  // carrying -1 both fail.
  if (fallback >= static_cast<int>(data.itemPatternDifficulty.size()) || data.itemPatternDifficulty[static_cast<size_t>(fallback)] < 0)
    out.push_back(Str("items.txt pattern ", fallback, ": the fallback pattern needs a level"));
}

void LintSequences(const TrackData& data, std::vector<std::string>& out) {
  const int patterns = static_cast<int>(data.itemPatterns.size());
  for (size_t m = 0; m < data.multiplePatterns.size(); ++m) {
    const std::vector<int>& steps = data.multiplePatterns[m].patterns;
    for (int p : steps)
      if (p < 0 || p >= patterns) out.push_back(Str("track.txt: sequence ", m, " names pattern ", p, ", which does not exist"));
    // An empty sequence has no first step to read, so it passes without a message.
    if (!steps.empty()) {
      const int first = steps.front();
      // Only the first step needs a level, as later ones may be patterns that are never drawn
      // alone. A negative number is left to the existence check above, which also keeps it from
      // being used as an index.
      if (first >= 0 && (first >= static_cast<int>(data.itemPatternDifficulty.size()) ||
                         data.itemPatternDifficulty[static_cast<size_t>(first)] < 0))
        out.push_back(Str("track.txt: sequence ", m, " starts with pattern ", first, ", which has no level, so it never starts"));
    }
  }
}

}  // namespace

bool IsLintKnownClass(const std::string& className) { return ClassTable().count(className) > 0; }

// Returns nothing when the kind is acceptable, otherwise a sentence without file or line, which
// LintTemplates puts in front.
std::optional<std::string> CheckKindForClass(const std::string& className, K kind, float effect) {
  auto it = ClassTable().find(className);
  if (it == ClassTable().end()) return Str("unknown class '", className, "'");
  const ClassKinds& c = it->second;
  if (c.byEffect) {
    // The fraction is cut off before the comparison, so 5.0 becomes 5, takes index 1 and, for
    // ScoreMultiplier, demands ItemMultiplyX5.
    const int e = static_cast<int>(effect);
    const int index = e == 2 ? 0 : e == 5 ? 1 : e == 10 ? 2 : -1;
    if (index < 0) return std::nullopt;  // other factors keep the template's kind
    if (kind != c.kinds[static_cast<size_t>(index)])
      return Str(className, " with effect ", e, " sets the kind ", TypeItemName(c.kinds[static_cast<size_t>(index)]),
                 ", not ", TypeItemName(kind));
    return std::nullopt;
  }
  if (c.kinds.empty() || std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end()) return std::nullopt;
  return Str(className, c.kinds.size() == 1 ? " sets the kind " : " takes the kinds ", KindList(c.kinds), ", not ",
             TypeItemName(kind));
}

// The order of the calls is the order of the messages. No pass stops the next, so one run gathers
// the complaints of all of them.
std::vector<std::string> LintTrackData(const TrackData& data) {
  std::vector<std::string> out;
  LintTemplates(data, out);
  LintLevels(data, out);
  LintTunnels(data, out);
  LintTutorial(data, out);
  LintThemes(data, out);
  LintSpecialPatterns(data, out);
  LintSequences(data, out);
  return out;
}

// Expects a PatternSystem whose tables are already filled: the lookups by tunnel type use at(),
// which throws if a type has no entry.
std::string DescribeTables(const PatternSystem& ps, const TrackData& data) {
  std::ostringstream out;
  out << "item patterns " << ps.patternItem.size() << ", building patterns " << ps.patternBuilding.size() << ", levels "
      << ps.GetNumDifficulties() << ", floors " << ps.amountFloorSpawn << "\n";
  out << "\nitem pools (copies = most in one pattern on the driving lanes x floors + 1):\n";
  int items = 0;
  for (size_t p = 0; p < ps.amountItemSpawn.size(); ++p) {
    // Pool p belongs to the template at the same index, which pattern cells call p + 1. A pool
    // without a template is shown by its index, such as "#7".
    const std::string name = p < data.items.size() ? data.items[p].name : Str("#", p);
    // Pads the name to 22 columns so the counts line up; a name of 22 characters or more still
    // gets one space.
    out << "  " << name << std::string(name.size() < 22 ? 22 - name.size() : 1, ' ') << ps.amountItemSpawn[p] << "\n";
    items += ps.amountItemSpawn[p];
  }
  out << "  total " << items << "\n\nbuilding pools:\n";
  int buildings = 0;
  for (size_t p = 0; p < ps.amountBuildingSpawn.size(); ++p) {
    const std::string name = p < data.buildings.size() ? data.buildings[p].name : Str("#", p);
    out << "  " << name << std::string(name.size() < 22 ? 22 - name.size() : 1, ' ') << ps.amountBuildingSpawn[p] << "\n";
    buildings += ps.amountBuildingSpawn[p];
  }
  out << "  total " << buildings << "\n\ntunnel patterns (level flags 0.." << ps.GetNumDifficulties() - 1 << "):\n";
  for (const TunnelType* type : TunnelType::AllTypes) {
    const std::string name(TypeItemName(type->ItemKind()));
    out << "  " << name << std::string(name.size() < 18 ? 18 - name.size() : 1, ' ') << "[";
    const auto& list = ps.tunnelPatternIndexesByTunnelType.at(type);
    for (size_t i = 0; i < list.size(); ++i) out << (i ? " " : "") << list[i];
    out << "] ";
    // Writes one digit per level, lowest first: 011 means the type is available at levels 1 and 2
    // but not at 0.
    for (bool f : ps.tunnelTypesAvailableForEachDifficulty.at(type)) out << (f ? '1' : '0');
    out << "\n";
  }
  auto list = [&out](const char* title, const std::vector<int>& v) {
    out << title;
    for (int i : v) out << " " << i;
    out << "\n";
  };
  out << "\n";
  list("ramp patterns:", ps.patternRampIndex);
  list("crossroad building patterns:", ps.patternCrossIndex);
  return out.str();
}

}  // namespace game
