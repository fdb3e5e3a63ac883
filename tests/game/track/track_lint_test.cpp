// The checker on the shipped street, and each rule it enforces broken once.
#include <functional>

#include "engine/platform/platform.h"
#include "game/content/track_check.h"
#include "game/track/track_data.h"
#include "game/track/track_lint.h"
#include "track_fixture.h"

namespace game::testing {
namespace {

// Checks the street in the assets folder, which must give no problem, and then copies of its data
// that are each broken in one way. A case passes when its text occurs in one of the reported
// problems, so further problems caused by the same edit do not matter. The cases refer to shipped
// items, patterns and themes by name or index, so a change to that data can call for a change
// here.
const std::string kShipped = engine::Platform::AssetsFolder() + "track/";

class TrackLintTest : public TrackTest {};

TEST_F(TrackLintTest, ShippedDataPasses) {
  TrackCheckResult result = CheckTrackFolder(kShipped);
  // Adds one failure per message and goes on, so a single run lists everything wrong with the
  // data.
  for (const std::string& e : result.errors) ADD_FAILURE() << e;
  for (const std::string& p : result.problems) ADD_FAILURE() << p;
  // The same number of frames that LoadedGenerator runs by default.
  EXPECT_EQ(result.framesToLoad, 4);
  // With no pools the loop below would check nothing and still pass.
  ASSERT_FALSE(result.itemPools.empty());
  for (int pool : result.itemPools) EXPECT_GE(pool, 1);
  EXPECT_NE(result.tables.find("ramp patterns:"), std::string::npos);
}

// Replaces every slot holding the template named `name` in every item pattern with empty.
void RemoveItem(TrackData& d, const std::string& name) {
  // Numbers are stored as floats in the slots' x, hence the cast in the comparison. The template
  // itself stays in the list, so the numbers of the others do not shift.
  const int number = d.ItemNumber(name);
  for (SetItem& p : d.itemPatterns)
    for (const RoadLane* lane : RoadLane::OrderedPositions)
      for (glm::vec2& slot : *p.GetPatternItemTypesOn(lane))
        if (static_cast<int>(slot.x) == number) slot = glm::vec2(0.0f);
}

// Looks at all five lane positions and ignores the height. Number 0 would match any empty slot.
bool Holds(const TrackData& d, size_t pattern, int number) {
  for (const RoadLane* lane : RoadLane::OrderedPositions)
    for (const glm::vec2& slot : *d.itemPatterns[pattern].GetPatternItemTypesOn(lane))
      if (static_cast<int>(slot.x) == number) return true;
  return false;
}

TEST_F(TrackLintTest, EachRuleRefusesTheDataThatBreaksIt) {
  TrackData shipped;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadTrackData(kShipped, &shipped, &errors));
  // The starting data must be free of problems; otherwise a case could find its text without its
  // edit having caused it.
  ASSERT_TRUE(LintTrackData(shipped).empty());
  // Looked up once and captured by value. The numbers hold for every copy, since no case adds,
  // removes or reorders templates.
  const int tunnel = shipped.ItemNumber("tunnel_entrance");
  const int coin = shipped.ItemNumber("coin");
  struct Case {
    const char* rule;
    std::function<void(TrackData&)> breakIt;
    std::string problem;
  };
  const Case cases[] = {
      {"a tunnel type without patterns", [](TrackData& d) { RemoveItem(d, "tunnel_exit_2r"); },
       "no pattern holds the tunnel piece TunnelExit2R"},
      {"a tunnel pattern past the levels",
       [tunnel](TrackData& d) {
         // Level 5 is one past the highest level allowed for a tunnel piece. Every pattern with
         // the entrance is moved, so none keeps an allowed level.
         for (size_t i = 0; i < d.itemPatterns.size(); ++i)
           if (Holds(d, i, tunnel)) d.itemPatternDifficulty[i] = 5;
       },
       "tunnel piece TunnelEntrance needs a level from 0 to 4"},
      {"a level past the level count", [](TrackData& d) { d.itemPatternDifficulty[3] = 9; }, "items.txt pattern 3: level 9"},
      {"a repeat point on the last step",
       [](TrackData& d) { d.tutorialRepeatPattern.push_back({static_cast<int>(d.tutorialPattern.size()) - 1, 4}); },
       "has no tutorial step after it"},
      {"a theme with crossroads only",
       [](TrackData& d) {
         // Leaves docks_cross as the one pattern of theme 2 by moving the others to theme 0.
         // Erasing entries instead would shift the themes of all later patterns.
         for (size_t i = 0; i < d.buildingPatternTheme.size(); ++i)
           if (d.buildingPatternTheme[i] == 2 && d.buildingPatternNames[i] != "docks_cross") d.buildingPatternTheme[i] = 0;
       },
       "theme 2 has no building pattern without a crossroad"},
      {"pattern 152 not empty",
       [coin](TrackData& d) {
         // Makes index 152 exist whatever the number of shipped patterns, then puts a coin in it.
         d.itemPatterns.resize(153);
         d.itemPatterns[152].itemType_Middle[4] = glm::vec2(static_cast<float>(coin), 0);
       },
       "items.txt pattern 152"},
      {"a kind its class would not set", [](TrackData& d) { d.items[0].kind = Item::TypeItem::Bill; },
       "item 'coin': Coin sets the kind Coin, not Bill"},
      {"a multiplier kind against its factor",
       [](TrackData& d) { d.items[static_cast<size_t>(d.ItemNumber("score_x5") - 1)].kind = Item::TypeItem::ItemMultiplyX2; },
       "ScoreMultiplier with effect 5 sets the kind ItemMultiplyX5"},
      {"a tunnel piece in the fallback pattern",
       [tunnel](TrackData& d) { d.itemPatterns[11].itemType_Middle[15] = glm::vec2(static_cast<float>(tunnel), 0); },
       "pattern 11: the fallback pattern holds a tunnel piece"},
      {"a tunnel piece on a half lane only",
       [tunnel](TrackData& d) { d.itemPatterns[0].itemType_SubLeft[15] = glm::vec2(static_cast<float>(tunnel), 0); },
       "items.txt pattern 0: a tunnel piece ('tunnel_entrance') on a half-lane position"},
      {"a sequence naming no pattern", [](TrackData& d) { d.multiplePatterns.push_back({{999}}); }, "names pattern 999"},
      {"themed tunnels with every theme a tunnel theme",
       [](TrackData& d) {
         // Sets both values, so the case does not depend on the shipped tuning.
         d.tuning.tunnelWithTheme = true;
         d.tuning.tunnelTheme = {0, 1, 2};
       },
       "tunnelWithTheme needs a theme that is no tunnel theme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // A fresh copy each time, so that the damage of one case does not carry over to the next.
    TrackData broken = shipped;
    c.breakIt(broken);
    std::vector<std::string> problems = LintTrackData(broken);
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(c.problem) != std::string::npos; });
    // On failure shows the first problem that was reported instead, or says that there was none.
    EXPECT_TRUE(found) << (problems.empty() ? "no problem reported" : problems.front());
  }
}

}  // namespace
}  // namespace game::testing
