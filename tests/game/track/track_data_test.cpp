// The street's text format: what a small folder reads as, and the errors (with file and line)
// that bad input gives.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "game/track/track_data.h"

namespace game {
namespace {

const std::string kSmall = std::string(GETAWAY_TEST_FIXTURES) + "/track/small/";

// One slot of a pattern as (template number, height), so a whole cell can be compared at once. The
// slot is not checked here and must lie in 0 to kItemSlotsPerLane - 1.
glm::vec2 SlotOf(const SetItem& p, const RoadLane& lane, int slot) {
  return (*p.GetPatternItemTypesOn(&lane))[static_cast<size_t>(slot)];
}

TEST(TrackDataTest, ReadsASmallFolder) {
  TrackData data;
  std::vector<std::string> errors;
  // ASSERT, since the checks below index into the data. The message must test for an empty list
  // first, because front() on an empty vector is undefined.
  ASSERT_TRUE(LoadTrackData(kSmall, &data, &errors)) << (errors.empty() ? "" : errors.front());

  ASSERT_EQ(data.items.size(), 3u);
  EXPECT_EQ(data.items[0].className, "Coin");
  EXPECT_FLOAT_EQ(data.items[0].Param("value", 0), 2);
  EXPECT_EQ(data.items[2].kind, Item::TypeItem::TunnelEntrance);  // written as its number
  ASSERT_EQ(data.buildings.size(), 2u);
  EXPECT_EQ(data.buildings[1].type, Building::TypeBuilding::Cross);
  EXPECT_EQ(data.buildings[0].palette, 1);

  // Rows are slots from the far end; columns the five lanes left to right; letters become
  // 1-based template numbers; "*N" stands for N rows.
  ASSERT_EQ(data.itemPatterns.size(), 3u);
  const SetItem& coins = data.itemPatterns[0];
  EXPECT_EQ(SlotOf(coins, RoadLane::left, 0), glm::vec2(1, 0));
  EXPECT_EQ(SlotOf(coins, RoadLane::right, 0), glm::vec2(2, 0));
  EXPECT_EQ(SlotOf(coins, RoadLane::middle, 1), glm::vec2(1, 1.5f));
  // Slot 30 is the last of the 31 rows, so it sits in the right place only if the "*N" rows before
  // it were expanded to the right count.
  EXPECT_EQ(SlotOf(coins, RoadLane::right, 30), glm::vec2(1, 0));
  EXPECT_EQ(SlotOf(coins, RoadLane::subLeft, 15), glm::vec2(0, 0));
  EXPECT_EQ(SlotOf(data.itemPatterns[2], RoadLane::middle, 15), glm::vec2(3, 0));
  // Number 0 means an empty slot, which is why template numbers start at 1.
  for (int s = 0; s < kItemSlotsPerLane; ++s) EXPECT_EQ(SlotOf(data.itemPatterns[1], RoadLane::middle, s).x, 0);
  // The level-less pattern lies past the end of the array.
  EXPECT_EQ(data.itemPatternDifficulty, std::vector<int>({0, 2}));
  EXPECT_EQ(data.itemPatternNames[0], "coins");

  ASSERT_EQ(data.buildingPatterns.size(), 2u);
  EXPECT_EQ(data.buildingPatterns[0].stateBuilding_Left[0], 1);
  EXPECT_EQ(data.buildingPatterns[0].stateBuilding_Right[1], 1);
  EXPECT_EQ(data.buildingPatterns[1].stateBuilding_Right[0], 2);
  // Two patterns but one theme: as with the levels above, a pattern without a theme lies past the
  // end of the array.
  EXPECT_EQ(data.buildingPatternTheme, std::vector<int>({1}));

  EXPECT_EQ(data.tuning.difficultyTimeMin, std::vector<int>({10, 20}));
  EXPECT_EQ(data.tuning.difficultyTimeMax, std::vector<int>({15, 30}));
  EXPECT_TRUE(data.tuning.tunnelWithTheme);
  EXPECT_EQ(data.tuning.tunnelTheme, std::vector<int>({1}));
  EXPECT_EQ(data.tuning.crossMin, 7);
  EXPECT_EQ(data.tuning.themeMinTime, 45);  // untouched settings keep the generator's defaults
  ASSERT_EQ(data.multiplePatterns.size(), 1u);
  // Patterns are named by index from 0, unlike templates, whose numbers start at 1.
  EXPECT_EQ(data.multiplePatterns[0].patterns, std::vector<int>({0, 1}));
  ASSERT_EQ(data.tutorialPattern.size(), 3u);
  EXPECT_EQ(data.tutorialPattern[2].itemPattern, 0);
  ASSERT_EQ(data.tutorialRepeatPattern.size(), 1u);
  EXPECT_EQ(data.themeNames.at(1), "oldtown");
}

// Each value has its case in the switch of ExpectRefused. A value added without one leaves `ok`
// true there, so its rows fail instead of passing unnoticed.
enum class Parser { Templates, Items, Buildings, Tuning };

// One refused input: `text` is the content of a whole file, so its lines count from 1 at the start
// of the string.
struct BadInput {
  Parser parser;
  std::string text;
  std::string error;  // expected start of the first error, after the file name
};

// Parses `c.text` with its parser (templates c and A known) and expects the error.
void ExpectRefused(const BadInput& c);

TEST(TrackDataTest, BadInputNamesFileAndLine) {
  // A valid row of five empty cells, used to fill up patterns around the row under test.
  const std::string row = "  .     .     .     .     .\n";
  const BadInput cases[] = {
      {Parser::Templates, "item c coin class=Coin kind=Coin model=coin colour=red\n", ":1: unknown key 'colour'"},
      {Parser::Templates, "item c coin class=Coin kind=Coins model=coin\n", ":1: unknown kind 'Coins'"},
      {Parser::Templates, "item c a class=Coin kind=Coin model=coin\nitem c b class=Coin kind=Coin model=coin\n",
       ":2: item letter 'c' used twice"},
      {Parser::Templates, "item cc coin class=Coin kind=Coin model=coin\n", ":1: letter 'cc'"},
      {Parser::Templates, "item c coin kind=Coin model=coin\n", ":1: item 'coin' needs class="},
      {Parser::Templates, "prop c lamp\n", ":1: expected 'item' or 'building'"},
      {Parser::Items, "pattern 0\n  c . z . .\n" + row + "end\n", ":2: no template has the letter 'z'"},
      {Parser::Items, "pattern 0\n  c . . .\n" + row + "end\n", ":2: expected 5 cells, found 4"},
      {Parser::Items, "pattern 0\n" + row + "  .  .  .  .  .  *29\nend\n", ":1: pattern has 30 rows, expected 31"},
      {Parser::Items, "pattern 1 empty\n", ":1: pattern 1 out of order"},
      {Parser::Items, "pattern 0 empty\npattern 1 level=1 empty\n", ":2: pattern 1 has a level but pattern 0"},
      {Parser::Items, "pattern 0\n" + row, ":1: pattern has no 'end'"},
      {Parser::Items, "pattern 0 level=x empty\n", ":1: level 'x' is not a whole number"},
      {Parser::Items, "pattern 0 speed=2 empty\n", ":1: unknown key 'speed'"},
      {Parser::Items, "pattern 0\n  c:up . . . .\n" + row + "end\n", ":2: height 'up' is not a number"},
      {Parser::Buildings, "pattern 0\n  A:2 .\n  . .  *7\nend\n", ":2: cell 'A:2': building slots take no height"},
      {Parser::Tuning, "speed = 3\n", ":1: unknown setting 'speed'"},
      {Parser::Tuning, "tunnelWithTheme = yes\n", ":1: tunnelWithTheme 'yes' is neither true nor false"},
      {Parser::Tuning, "crossMin = 5\ncrossMin = 6\n", ":2: 'crossMin' set twice"},
      {Parser::Tuning, "repeat 3\n", ":1: 'repeat' takes a script step and a tutorial step"},
      {Parser::Tuning, "crossMin 5\n", ":1: expected 'crossMin = value'"},
  };
  for (const BadInput& c : cases) ExpectRefused(c);
}

// Every count, size and value has an upper bound, so no data file can make the game allocate
// or loop without end.
TEST(TrackDataTest, OversizedCountsAndValuesAreRefused) {
  const std::string row = "  .     .     .     .     .\n";
  auto repeated = [](const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
  };
  std::string longSequence = "sequence";
  // 65 values, one more than a line may hold.
  for (int i = 0; i < 65; ++i) longSequence += " 1";
  // The bounds named in the messages are inclusive. A limit on each row is not enough: two repeats
  // of 31 are each allowed, but together give 62 rows and are refused for the pattern. 1e30 reads
  // as a number and fails on its range, while "inf" is not taken as a number at all.
  const BadInput cases[] = {
      {Parser::Items, "pattern 0\n  . . . . .  *2147483647\nend\n", ":2: row repeat 2147483647 is outside 1 to 31"},
      {Parser::Items, "pattern 0\n  . . . . .  *31\n  . . . . .  *31\nend\n", ":1: pattern has 62 rows, expected 31"},
      {Parser::Items, "pattern 0\n  c:1e30 . . . .\n  . . . . .  *30\nend\n", ":2: height 1e30 is outside -20 to 50"},
      {Parser::Items, "pattern 0 level=100000 empty\n", ":1: level 100000 is outside -1 to 63"},
      {Parser::Buildings, "pattern 0 theme=99 empty\n", ":1: theme 99 is outside 0 to 63"},
      {Parser::Templates, "item c coin class=Coin kind=Coin model=coin value=100000000\n",
       ":1: value 100000000 is outside 0 to 100000"},
      {Parser::Templates, "item c coin class=Coin kind=Coin model=coin value=-5\n", ":1: value -5 is outside 0 to 100000"},
      {Parser::Templates, "item m car class=MovingObstacle kind=Moving_Obstacle model=car speed=inf\n",
       ":1: speed 'inf' is not a number"},
      {Parser::Tuning, "amountFloorSpawn = 100000\n", ":1: amountFloorSpawn 100000 is outside 1 to 64"},
      {Parser::Tuning, "amountFloorSpawn = 0\n", ":1: amountFloorSpawn 0 is outside 1 to 64"},
      {Parser::Tuning, "amountFloorSpawn = -1\n", ":1: amountFloorSpawn -1 is outside 1 to 64"},
      {Parser::Tuning, "difficultyTimeMin = 30 999999\n", ":1: value 999999 is outside 0 to 100000"},
      {Parser::Tuning, longSequence + "\n", ":1: more than 64 values on one line"},
      {Parser::Tuning, repeated("tutorial 1\n", 1001), ":1001: more than 1000 sequence, tutorial and repeat entries"},
  };
  for (const BadInput& c : cases) ExpectRefused(c);

  // Numbered correctly, the 1001st pattern is the one refused.
  std::string many;
  // Numbers in order and a level on each pattern keep the errors for order and for missing levels
  // out of the way, so the count is the one thing wrong.
  for (int i = 0; i < 1001; ++i) many += "pattern " + std::to_string(i) + " level=0 empty\n";
  TrackData data;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseItemPatterns(many, "bad.txt", &data, &errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "bad.txt:1001: more than 1000 patterns");
  // A parser called by itself keeps what it read before the error: patterns 0 to 999 stay.
  // Dropping everything is left to LoadTrackData.
  EXPECT_EQ(data.itemPatterns.size(), 1000u);
}

TEST(TrackDataTest, OversizedFileIsRefused) {
  const std::string dir = engine::Platform::TemporaryFolder() + "track_big/";
  // No error if the folder is already there from an earlier run; the copies below then overwrite
  // its files.
  std::filesystem::create_directories(dir);
  for (const char* name : {"templates.txt", "items.txt", "buildings.txt", "track.txt"})
    std::filesystem::copy_file(kSmall + name, dir + name, std::filesystem::copy_options::overwrite_existing);
  // Appends 5 MiB to the valid copy. The stream is a temporary, so it is flushed and closed at the
  // end of this statement, before the folder is loaded.
  std::ofstream(dir + "track.txt", std::ios::app) << std::string(5 * 1024 * 1024, '#');
  TrackData data;
  std::vector<std::string> errors;
  EXPECT_FALSE(LoadTrackData(dir, &data, &errors));
  ASSERT_EQ(errors.size(), 1u);
  // Searched for and not compared from the start, because the folder's path may come before the
  // file name.
  EXPECT_NE(errors[0].find("track.txt:0: larger than"), std::string::npos) << errors[0];
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves just this function, so
// the caller's loop goes on with its next case.
void ExpectRefused(const BadInput& c) {
  {
    // Names the failing case in the output; cut to 80 characters because some inputs run to a
    // thousand lines.
    SCOPED_TRACE(c.text.substr(0, 80));
    TrackData data;
    std::vector<std::string> errors;
    // Gives the pattern parsers the letters c and A. Without them a pattern row would fail on an
    // unknown letter before reaching the fault it is meant to show.
    ASSERT_TRUE(ParseTrackTemplates("item c coin class=Coin kind=Coin model=coin\n"
                                    "building A house type=Standard model=office\n",
                                    "t.txt", &data, &errors));
    bool ok = true;
    switch (c.parser) {
      // Starts from empty data: the letter c read above would otherwise make the case's own "item
      // c" a second use.
      case Parser::Templates: data = TrackData(); ok = ParseTrackTemplates(c.text, "bad.txt", &data, &errors); break;
      case Parser::Items: ok = ParseItemPatterns(c.text, "bad.txt", &data, &errors); break;
      case Parser::Buildings: ok = ParseBuildingPatterns(c.text, "bad.txt", &data, &errors); break;
      case Parser::Tuning: ok = ParseTrackTuning(c.text, "bad.txt", &data, &errors); break;
    }
    EXPECT_FALSE(ok);
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(errors.front().rfind("bad.txt" + c.error, 0), 0u) << errors.front();
  }
}

TEST(TrackDataTest, AFolderWithAnErrorIsRefusedWhole) {
  const std::string dir = engine::Platform::TemporaryFolder() + "track_bad/";
  std::filesystem::create_directories(dir);
  for (const char* name : {"templates.txt", "buildings.txt", "track.txt"})
    std::filesystem::copy_file(kSmall + name, dir + name, std::filesystem::copy_options::overwrite_existing);
  TrackData data;
  std::vector<std::string> errors;
  EXPECT_FALSE(LoadTrackData(dir, &data, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("items.txt:0: cannot open the file"), std::string::npos);

  std::ofstream(dir + "items.txt") << "pattern 0 level=0 empty\npattern 1 level=0\n  c . . . .\nend\n";
  // Drops the first load's error, so that errors[0] below comes from the second.
  errors.clear();
  EXPECT_FALSE(LoadTrackData(dir, &data, &errors));
  // Both would hold something if the load kept its progress, as the templates and pattern 0 are
  // valid.
  EXPECT_TRUE(data.itemPatterns.empty() && data.items.empty());  // nothing half-read is kept
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("items.txt:2: pattern has 1 rows, expected 31"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace game
