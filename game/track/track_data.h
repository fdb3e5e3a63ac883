// The street's authored data: item and building templates, item and building patterns, the
// tuning, multi-floor sequences and the tutorial script, read from a small text format under
// assets/track/ by a strict reader. Every error names the file and line; a data set with any
// error is refused whole (the caller falls back to an empty street).
//
// Files of a data folder:
//   templates.txt   item <letter> <name> class=<Class> kind=<Kind> model=<model> [value= duration= effect= speed=]
//                   building <letter> <name> type=Standard|Cross model=<model> palette=<n>
//   items.txt       pattern <n> [level=<k>] [name=<word>] [empty]
//                   then 31 rows, slot 0 (far end of the floor) first, of 5 cells (lanes left, sub-left,
//                   middle, sub-right, right), then "end". A cell is "." or a template letter,
//                   optionally with a height: "c:1.5". A row may end in "*N" to stand for N rows.
//   buildings.txt   pattern <n> [theme=<t>] [name=<word>] then 8 rows of 2 cells (left, right side),
//                   slot 0 (far end) first, then "end".
//   track.txt       <field> = <values...>   tuning fields of the generator, by their names
//                   sequence <p> <p> ...     one multi-floor sequence
//                   tutorial <p> ...         tutorial script steps, appended in order
//                   repeat <step> <tutorialStep>   a repeat point of the script
//                   theme <n> <name>         names a theme (reports only)
// "#" starts a comment. Patterns are numbered from 0 without gaps. A pattern without a level
// (or theme) must come after every pattern that has one: it lies past the end of the array,
// which the generator reads as "never drawn at random" (or "fits every theme"). level=-1 keeps
// a pattern inside the array but never drawn.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/track/building.h"
#include "game/track/item.h"
#include "game/track/pattern_records.h"

namespace game {

struct TrackItemTemplate {
  char letter = 0;
  std::string name;
  std::string className;
  Item::TypeItem kind = Item::TypeItem::Null;
  std::string model;
  std::map<std::string, float> params;  // value, duration, effect, speed
  int line = 0;

  float Param(const std::string& key, float fallback) const;
};

struct TrackBuildingTemplate {
  char letter = 0;
  std::string name;
  Building::TypeBuilding type = Building::TypeBuilding::Standard;
  std::string model;
  int palette = 0;
  int line = 0;
};

// The generator's tunable fields, with its own defaults.
struct TrackTuning {
  std::vector<int> difficultyTimeMin, difficultyTimeMax;
  int difficultyIniMinDuration = 35, difficultyIniMaxDuration = 45;
  int difficultyIniMinReappear = 110, difficultyIniMaxReappear = 120;
  int themeMinTime = 45, themeMaxTime = 75;
  bool tunnelWithTheme = false;
  std::vector<int> tunnelTheme;
  int noTunnelTimeMin = 30;
  int crossMin = 5, crossMinStart = 15;
  int tunnelTimeMin = 1, tunnelTimeMax = 10;
  int nEmptyPatterns = 1, nEmptyPatternsSaveMe = 2;
  int amountFloorSpawn = 4;
};

struct TrackData {
  std::vector<TrackItemTemplate> items;          // template number = index + 1
  std::vector<TrackBuildingTemplate> buildings;  // template number = index + 1
  std::vector<SetItem> itemPatterns;
  std::vector<std::string> itemPatternNames;
  std::vector<int> itemPatternDifficulty;
  std::vector<SetBuilding> buildingPatterns;
  std::vector<std::string> buildingPatternNames;
  std::vector<int> buildingPatternTheme;
  std::vector<MultiplePattern> multiplePatterns;
  std::vector<TutorialPattern> tutorialPattern;
  std::vector<TutorialRepeatPattern> tutorialRepeatPattern;
  std::map<int, std::string> themeNames;
  TrackTuning tuning;

  const TrackItemTemplate* FindItem(const std::string& name) const;
  int ItemNumber(const std::string& name) const;  // 1-based, 0 when missing
};

// ---- reading (each appends "file:line: message" to errors and returns false on any error)
bool ParseTrackTemplates(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors);
bool ParseItemPatterns(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors);
bool ParseBuildingPatterns(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors);
bool ParseTrackTuning(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors);
// Reads the four files of a folder (with a trailing '/' or not). On failure `data` is left empty.
bool LoadTrackData(const std::string& folder, TrackData* data, std::vector<std::string>* errors);

}  // namespace game
