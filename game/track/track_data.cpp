// Reader of the street's text data. Strict: anything it does not understand is an error that
// names the file and line, and a data set with errors is refused whole.
#include "game/track/track_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/log.h"

namespace game {

using engine::Str;

namespace {

// ---- bounds ------------------------------------------------------------------------------
// Every count, size and value the data can set has an upper bound, so a slip of the pen cannot
// make the game allocate or loop without end. The shipped data sits far inside each.

constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr size_t kMaxPatterns = 1000;      // per file
constexpr size_t kMaxListEntries = 64;     // level windows, tunnel themes, one sequence
constexpr size_t kMaxScriptEntries = 1000;  // sequences, tutorial steps, repeat points
constexpr int kMaxLevel = 63;
constexpr int kMaxTheme = 63;
constexpr int kMaxSeconds = 100000;  // any duration of the tuning, in seconds
constexpr int kMaxPatternCount = 100;  // empty patterns, tunnel lengths (in patterns)
constexpr int kMaxFloorSpawn = 64;   // floors of the street
constexpr float kMinHeight = -20, kMaxHeight = 50;  // units above the road

// Both ends are allowed. The key is the word used in the template file and also the name under
// which the value is stored in params.
struct FloatRange {
  const char* key;
  float lo, hi;
};
// Template parameters: a coin's or bill's value, a booster's duration (s) and effect factor,
// a moving obstacle's speed (units/s, negative: towards the car).
constexpr FloatRange kParamRanges[] = {
    {"value", 0, 100000}, {"duration", 0, 3600}, {"effect", 0, 1000}, {"speed", -100, 100}};

// ---- lexing ------------------------------------------------------------------------------

struct Line {
  // Counted from 1 over all lines of the file, blank and comment lines included, so that messages
  // point to the right place.
  int number = 0;
  std::vector<std::string> words;
};

// Splits into lines of words, dropping comments ("#" to the end) and blank lines.
std::vector<Line> Lex(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // The cut happens even inside a word: "a#b" leaves "a".
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    Line line{number, {}};
    std::istringstream words(raw);
    // Splitting on white space also removes a carriage return at the end of a line, so files with
    // Windows line ends read the same although they are opened in binary mode.
    for (std::string w; words >> w;) line.words.push_back(w);
    // Lines without words are not stored, which is why the parsers may read words[0] without a
    // check.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// Converts words to values and collects the errors of one file. A single error makes ok() false
// for good, so the parsers can carry on after a mistake, report more of them in one pass and still
// fail at the end. The error list belongs to the caller and may be null; failure is recorded all
// the same.
class Reader {
 public:
  Reader(const std::string& file, std::vector<std::string>* errors) : file_(file), errors_(errors) {}

  void Error(int line, const std::string& message) {
    ok_ = false;
    if (errors_) errors_->push_back(Str(file_, ":", line, ": ", message));
  }
  bool ok() const { return ok_; }

  bool Int(int line, const std::string& word, int* out, const char* what) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, *out);
    // The whole word has to be used up: "12x" stops at the x and is refused, as is a number too
    // large for int. *out may already hold the 12 by then, so callers must not use it after a
    // false.
    if (ec != std::errc() || ptr != end) {
      Error(line, Str(what, " '", word, "' is not a whole number"));
      return false;
    }
    return true;
  }

  bool Float(int line, const std::string& word, float* out, const char* what) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, *out);
    // from_chars also accepts "inf" and "nan". They are refused here because a NaN would slip
    // through the range test in FloatIn, where both comparisons are false.
    if (ec != std::errc() || ptr != end || !std::isfinite(*out)) {
      Error(line, Str(what, " '", word, "' is not a number"));
      return false;
    }
    return true;
  }

  // A whole number from lo to hi; out of range is an error and leaves *out unchanged.
  bool IntIn(int line, const std::string& word, int* out, const char* what, int lo, int hi) {
    // Read into a local first, so a bad word cannot disturb the caller's value.
    int v = 0;
    if (!Int(line, word, &v, what)) return false;
    if (v < lo || v > hi) {
      Error(line, Str(what, " ", v, " is outside ", lo, " to ", hi));
      return false;
    }
    *out = v;
    return true;
  }

  bool FloatIn(int line, const std::string& word, float* out, const char* what, float lo, float hi) {
    float v = 0;
    if (!Float(line, word, &v, what)) return false;
    if (v < lo || v > hi) {
      Error(line, Str(what, " ", word, " is outside ", lo, " to ", hi));
      return false;
    }
    *out = v;
    return true;
  }

  // Accepts exactly these two lower-case words and leaves *out alone on an error.
  bool Bool(int line, const std::string& word, bool* out, const char* what) {
    if (word == "true") *out = true;
    else if (word == "false") *out = false;
    else {
      Error(line, Str(what, " '", word, "' is neither true nor false"));
      return false;
    }
    return true;
  }

 private:
  std::string file_;
  std::vector<std::string>* errors_;
  bool ok_ = true;
};

// "key=value" words after the fixed ones; every key must be known and appear once.
bool KeyValues(Reader& r, const Line& line, size_t first, const std::set<std::string>& known,
               std::map<std::string, std::string>* out) {
  bool ok = true;
  // Goes on after a bad word, so one pass reports each faulty pair on the line.
  for (size_t i = first; i < line.words.size(); ++i) {
    const std::string& w = line.words[i];
    const size_t eq = w.find('=');
    // Both sides must be present: "=5" and "level=" are errors. Only the first equals sign splits,
    // so "name=a=b" gives the value "a=b".
    if (eq == std::string::npos || eq == 0 || eq + 1 == w.size()) {
      r.Error(line.number, Str("expected key=value, found '", w, "'"));
      ok = false;
      continue;
    }
    std::string key = w.substr(0, eq);
    if (!known.count(key)) {
      std::string list;
      for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
      r.Error(line.number, Str("unknown key '", key, "' (known: ", list, ")"));
      ok = false;
      continue;
    }
    // emplace does not overwrite, so the first value stays when a key is repeated.
    if (!out->emplace(key, w.substr(eq + 1)).second) {
      r.Error(line.number, Str("key '", key, "' given twice"));
      ok = false;
    }
  }
  return ok;
}

bool ValidLetter(const std::string& word) {
  // The cast matters: isalnum is undefined for negative values, which a plain char can have for
  // bytes outside ASCII.
  return word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]));
}

// Accepts ASCII letters and digits in the default locale, plus '_' and '-'; an empty word is
// refused.
bool ValidName(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// ---- grids -------------------------------------------------------------------------------

struct Cell {
  int templateNumber = 0;  // 1-based, 0 empty
  float height = 0;
};

// Reads the rows of one pattern up to "end": `columns` cells each, with "*N" repeats.
// `resolve` maps a letter to a template number (0 when unknown).
bool ReadGrid(Reader& r, const std::vector<Line>& lines, size_t* index, int header, size_t columns, size_t rows,
              bool heights, const std::function<int(char)>& resolve, std::vector<std::vector<Cell>>* grid) {
  // Errors in a cell or row do not stop the reading. The loop goes on to "end" so that the
  // caller's index lands on the next pattern.
  bool ok = true;
  size_t total = 0;
  grid->clear();
  while (true) {
    if (*index >= lines.size()) {
      r.Error(header, "pattern has no 'end'");
      return false;
    }
    // Moves the caller's index as well, so after "end" it already points at the line that follows.
    const Line& line = lines[(*index)++];
    if (line.words.size() == 1 && line.words[0] == "end") break;
    if (line.words[0] == "pattern") {
      r.Error(line.number, "'end' missing before the next pattern");
      // Gives the header back, so the caller reads it as the start of a new pattern and the
      // missing "end" does not swallow it.
      --*index;
      return false;
    }
    std::vector<std::string> words = line.words;
    int repeat = 1;
    // With five columns, "a . . b . *3" stands for three equal rows. A lone "*" is no repeat and
    // is checked as a cell.
    if (words.back().size() > 1 && words.back()[0] == '*') {
      if (!r.IntIn(line.number, words.back().substr(1), &repeat, "row repeat", 1, static_cast<int>(rows))) {
        ok = false;
        // A bad repeat counts as one row, so its cells are still checked.
        repeat = 1;
      }
      words.pop_back();
    }
    if (words.size() != columns) {
      r.Error(line.number, Str("expected ", columns, " cells, found ", words.size()));
      ok = false;
      // A row of the wrong width is not counted in total, so the pattern reports a wrong row count
      // too, unless other rows make up for it.
      continue;
    }
    std::vector<Cell> row(columns);
    for (size_t c = 0; c < columns; ++c) {
      const std::string& w = words[c];
      // An empty cell keeps template number 0 and height 0.
      if (w == ".") continue;
      std::string letter = w, height;
      // "b:2.5" is template b at height 2.5. With nothing after the colon the height stays 0.
      if (auto colon = w.find(':'); colon != std::string::npos) {
        letter = w.substr(0, colon);
        height = w.substr(colon + 1);
      }
      if (!ValidLetter(letter)) {
        r.Error(line.number, Str("cell '", w, "' is not '.' or a template letter"));
        ok = false;
        continue;
      }
      row[c].templateNumber = resolve(letter[0]);
      if (row[c].templateNumber == 0) {
        r.Error(line.number, Str("no template has the letter '", letter, "'"));
        ok = false;
      }
      if (!height.empty()) {
        // Building grids pass false for heights, so any height in them is an error.
        if (!heights) {
          r.Error(line.number, Str("cell '", w, "': building slots take no height"));
          ok = false;
        } else if (!r.FloatIn(line.number, height, &row[c].height, "height", kMinHeight, kMaxHeight)) {
          ok = false;
        }
      }
    }
    // Rows past the pattern's length are counted, not kept.
    total += static_cast<size_t>(repeat);
    // The grid stops growing at `rows` while total goes on: with 8 rows expected, repeats of 6 and
    // 4 keep 8 rows but report 10.
    for (int i = 0; i < repeat && grid->size() < rows; ++i) grid->push_back(row);
  }
  if (total != rows) {
    r.Error(header, Str("pattern has ", total, " rows, expected ", rows));
    ok = false;
  }
  return ok;
}

// Patterns without a level (theme) must follow every pattern with one.
bool CheckTail(Reader& r, const std::vector<int>& lines, const std::vector<bool>& has, const char* what) {
  // The levels or themes are stored as a list shorter than the patterns, matched by index. A gap
  // in the middle would shift the later entries onto the wrong patterns, so only a tail may go
  // without.
  bool ok = true;
  bool missingSeen = false;
  int missingIndex = 0;
  for (size_t i = 0; i < has.size(); ++i) {
    if (!has[i]) {
      if (!missingSeen) missingIndex = static_cast<int>(i);
      missingSeen = true;
    } else if (missingSeen) {
      r.Error(lines[i], Str("pattern ", i, " has a ", what, " but pattern ", missingIndex,
                            " before it has none; give it one or move it after the patterns that have one"));
      ok = false;
      // Starting afresh gives one error per gap. For yes, no, yes, yes pattern 2 is reported
      // against pattern 1, and pattern 3 raises nothing.
      missingSeen = false;
    }
  }
  return ok;
}

// "pattern <n> key=value... [empty]". Checks the running number in `expected` (reported once:
// after a numbering error the rest are read unchecked, expected = -1). False when the header
// cannot be read at all.
bool PatternHeader(Reader& r, const Line& line, int* expected, const std::set<std::string>& keys,
                   std::map<std::string, std::string>* values, bool* empty) {
  *empty = false;
  if (line.words[0] != "pattern") {
    r.Error(line.number, Str("expected 'pattern <number>', found '", line.words[0], "'"));
    return false;
  }
  int number = -1;
  if (line.words.size() < 2) {
    r.Error(line.number, "pattern number missing");
    return false;
  }
  // An unreadable number makes the whole header unreadable, and the caller skips to the next
  // pattern.
  if (!r.Int(line.number, line.words[1], &number, "pattern number")) return false;
  if (*expected >= 0 && number != *expected) {
    r.Error(line.number, Str("pattern ", number, " out of order: patterns are numbered from 0 without gaps, expected ",
                             *expected));
    *expected = -1;
  } else if (*expected >= 0) {
    // Moves on only after a match, so the next header must carry the following number.
    ++*expected;
  }
  std::vector<std::string> rest(line.words.begin() + 2, line.words.end());
  // Recognised only as the last word of the header. Such a pattern has no rows and no "end".
  if (!rest.empty() && rest.back() == "empty") {
    *empty = true;
    rest.pop_back();
  }
  Line kv{line.number, rest};
  // The result is ignored on purpose: a bad key is already recorded in the reader, and the header
  // still counts as read so that the rows below it are taken as its grid.
  KeyValues(r, kv, 0, keys, values);
  return true;
}

}  // namespace

// ---- templates ---------------------------------------------------------------------------

float TrackItemTemplate::Param(const std::string& key, float fallback) const {
  // Only parameters written in the file are stored, so the fallback also covers a key the template
  // left out.
  auto it = params.find(key);
  return it == params.end() ? fallback : it->second;
}

// Returns the first match or null. The pointer goes into the items vector, so it is good only
// until that vector changes.
const TrackItemTemplate* TrackData::FindItem(const std::string& name) const {
  for (const TrackItemTemplate& t : items)
    if (t.name == name) return &t;
  return nullptr;
}

// Counts from 1, as the grid cells do: the first item is 1, and 0 means there is no such name.
int TrackData::ItemNumber(const std::string& name) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i) + 1;
  return 0;
}

// Appends to *data as it goes, even when errors turn up, so the caller has to discard the result
// on false, as LoadTrackData does. Templates are numbered by their order in the file, and that
// order is what the pattern grids store.
bool ParseTrackTemplates(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors) {
  Reader r(file, errors);
  const std::set<std::string> itemKeys{"class", "kind", "model", "value", "duration", "effect", "speed"};
  const std::set<std::string> buildingKeys{"type", "model", "palette"};
  // Items and buildings keep separate sets, so the same letter or name may be used once in each.
  std::set<char> itemLetters, buildingLetters;
  std::set<std::string> itemNames, buildingNames;
  for (const Line& line : Lex(text)) {
    const std::string& what = line.words[0];
    if (what != "item" && what != "building") {
      r.Error(line.number, Str("expected 'item' or 'building', found '", what, "'"));
      continue;
    }
    if (line.words.size() < 3) {
      r.Error(line.number, Str(what, " needs a letter and a name"));
      continue;
    }
    const std::string& letter = line.words[1];
    const std::string& name = line.words[2];
    if (!ValidLetter(letter)) {
      r.Error(line.number, Str("letter '", letter, "' must be one letter or digit"));
      continue;
    }
    if (!ValidName(name)) {
      r.Error(line.number, Str("name '", name, "' may hold letters, digits, '_' and '-' only"));
      continue;
    }
    std::map<std::string, std::string> kv;
    // The faulty pairs are already reported; the template is left out, so its letter stays
    // unknown.
    if (!KeyValues(r, line, 3, what == "item" ? itemKeys : buildingKeys, &kv)) continue;
    if (what == "item") {
      // A repeated letter or name is reported, but the template is still built, so its remaining
      // values are checked in the same pass.
      if (!itemLetters.insert(letter[0]).second) r.Error(line.number, Str("item letter '", letter, "' used twice"));
      if (!itemNames.insert(name).second) r.Error(line.number, Str("item name '", name, "' used twice"));
      TrackItemTemplate t;
      t.letter = letter[0];
      t.name = name;
      t.line = line.number;
      for (const char* required : {"class", "kind", "model"})
        if (!kv.count(required)) r.Error(line.number, Str("item '", name, "' needs ", required, "="));
      t.className = kv["class"];
      t.model = kv["model"];
      if (kv.count("kind")) {
        // The kind's name is tried first, and only an unknown word is read as a number.
        if (auto kind = ParseTypeItem(kv["kind"])) {
          t.kind = *kind;
        } else {
          // A kind may also be written as its number.
          const std::string& word = kv["kind"];
          int number = -1;
          auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
          if (ec != std::errc() || ptr != word.data() + word.size())
            r.Error(line.number, Str("unknown kind '", word, "'"));
          else if (number < 0 || number >= Item::kTypeItemCount)
            r.Error(line.number, Str("kind ", number, " is not an item kind (0 to ", Item::kTypeItemCount - 1, ")"));
          else
            t.kind = static_cast<Item::TypeItem>(number);
        }
      }
      for (const FloatRange& range : kParamRanges) {
        // Absent keys are left out of params rather than stored as 0, so that Param can return its
        // fallback.
        if (!kv.count(range.key)) continue;
        float v = 0;
        if (r.FloatIn(line.number, kv[range.key], &v, range.key, range.lo, range.hi)) t.params[range.key] = v;
      }
      data->items.push_back(std::move(t));
    } else {
      if (!buildingLetters.insert(letter[0]).second) r.Error(line.number, Str("building letter '", letter, "' used twice"));
      if (!buildingNames.insert(name).second) r.Error(line.number, Str("building name '", name, "' used twice"));
      TrackBuildingTemplate t;
      t.letter = letter[0];
      t.name = name;
      t.line = line.number;
      for (const char* required : {"type", "model"})
        if (!kv.count(required)) r.Error(line.number, Str("building '", name, "' needs ", required, "="));
      if (kv["type"] == "Cross")
        t.type = Building::TypeBuilding::Cross;
      else if (kv.count("type") && kv["type"] != "Standard")
        r.Error(line.number, Str("type '", kv["type"], "' is neither Standard nor Cross"));
      t.model = kv["model"];
      // Optional: without the key the template keeps its default palette.
      if (kv.count("palette")) r.Int(line.number, kv["palette"], &t.palette, "palette");
      data->buildings.push_back(std::move(t));
    }
  }
  return r.ok();
}

// ---- patterns ----------------------------------------------------------------------------

bool ParseItemPatterns(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors) {
  // Needs data->items to be filled already, since the letters in the grids are looked up there.
  // Like the template parser, it adds to *data even when it fails.
  Reader r(file, errors);
  const std::vector<Line> lines = Lex(text);
  // Gives the position counted from 1, so the third item is 3, and leaves 0 for an unknown letter.
  // Should a letter occur twice, the first template wins.
  auto resolve = [data](char letter) {
    for (size_t i = 0; i < data->items.size(); ++i)
      if (data->items[i].letter == letter) return static_cast<int>(i) + 1;
    return 0;
  };
  // These three lists grow together with itemPatterns, one entry per pattern read, so an index
  // means the same pattern in all of them.
  std::vector<bool> hasLevel;
  std::vector<int> headerLines;
  std::vector<int> levels;
  size_t index = 0;
  int expected = 0;
  while (index < lines.size()) {
    const Line& header = lines[index++];
    std::map<std::string, std::string> kv;
    bool empty = false;
    // Stops reading the file, but the checks below still run on the patterns taken so far.
    if (data->itemPatterns.size() >= kMaxPatterns) {
      r.Error(header.number, Str("more than ", kMaxPatterns, " patterns"));
      break;
    }
    if (!PatternHeader(r, header, &expected, {"level", "name"}, &kv, &empty)) {
      // Skip to the next pattern so one bad header gives one error.
      while (index < lines.size() && lines[index].words[0] != "pattern") ++index;
      continue;
    }
    SetItem pattern;
    if (!empty) {
      std::vector<std::vector<Cell>> grid;
      // The result is not needed, as the errors are in the reader. Each row is one slot along the
      // street and its five cells are the lanes in the order of RoadLane::OrderedPositions. A cell
      // is stored with the template number in x and the height in y.
      ReadGrid(r, lines, &index, header.number, 5, kItemSlotsPerLane, true, resolve, &grid);
      for (size_t s = 0; s < grid.size() && s < static_cast<size_t>(kItemSlotsPerLane); ++s)
        for (size_t lane = 0; lane < 5; ++lane)
          (*pattern.GetPatternItemTypesOn(RoadLane::OrderedPositions[lane]))[s] =
              glm::vec2(static_cast<float>(grid[s][lane].templateNumber), grid[s][lane].height);
    }
    int level = 0;
    // A level that is unreadable or out of range counts as none. -1 is accepted as a level of its
    // own, which differs from leaving the key out.
    const bool has = kv.count("level") && r.IntIn(header.number, kv["level"], &level, "level", -1, kMaxLevel);
    // Added even if its grid had errors, which keeps list positions in line with the pattern
    // numbers for the checks that follow.
    data->itemPatterns.push_back(std::move(pattern));
    data->itemPatternNames.push_back(kv.count("name") ? kv["name"] : "");
    hasLevel.push_back(has);
    levels.push_back(level);
    headerLines.push_back(header.number);
  }
  CheckTail(r, headerLines, hasLevel, "level");
  // Copies up to the first pattern without a level. If three of five patterns have one, the list
  // has three entries, matching patterns 0 to 2.
  for (size_t i = 0; i < levels.size() && hasLevel[i]; ++i) data->itemPatternDifficulty.push_back(levels[i]);
  return r.ok();
}

// Works like ParseItemPatterns with two cells per row, the left and the right side of the street,
// and with themes in place of levels. Here data->buildings must be filled first.
bool ParseBuildingPatterns(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors) {
  Reader r(file, errors);
  const std::vector<Line> lines = Lex(text);
  auto resolve = [data](char letter) {
    for (size_t i = 0; i < data->buildings.size(); ++i)
      if (data->buildings[i].letter == letter) return static_cast<int>(i) + 1;
    return 0;
  };
  std::vector<bool> hasTheme;
  std::vector<int> headerLines;
  std::vector<int> themes;
  size_t index = 0;
  int expected = 0;
  while (index < lines.size()) {
    const Line& header = lines[index++];
    std::map<std::string, std::string> kv;
    bool empty = false;
    if (data->buildingPatterns.size() >= kMaxPatterns) {
      r.Error(header.number, Str("more than ", kMaxPatterns, " patterns"));
      break;
    }
    if (!PatternHeader(r, header, &expected, {"theme", "name"}, &kv, &empty)) {
      while (index < lines.size() && lines[index].words[0] != "pattern") ++index;
      // The lines up to the next header were skipped, so one bad header does not turn its rows
      // into further errors.
      continue;
    }
    SetBuilding pattern;
    if (!empty) {
      std::vector<std::vector<Cell>> grid;
      ReadGrid(r, lines, &index, header.number, 2, kBuildingSlotsPerSide, false, resolve, &grid);
      // The vector may be shorter than the street's side when rows were wrong; the remaining slots
      // keep their defaults.
      for (size_t k = 0; k < grid.size() && k < static_cast<size_t>(kBuildingSlotsPerSide); ++k) {
        pattern.stateBuilding_Left[k] = grid[k][0].templateNumber;
        pattern.stateBuilding_Right[k] = grid[k][1].templateNumber;
      }
    }
    int theme = 0;
    const bool has = kv.count("theme") && r.IntIn(header.number, kv["theme"], &theme, "theme", 0, kMaxTheme);
    data->buildingPatterns.push_back(std::move(pattern));
    data->buildingPatternNames.push_back(kv.count("name") ? kv["name"] : "");
    hasTheme.push_back(has);
    themes.push_back(theme);
    headerLines.push_back(header.number);
  }
  CheckTail(r, headerLines, hasTheme, "theme");
  // Ends at the first pattern without a theme, so the list lines up with the patterns by index.
  for (size_t i = 0; i < themes.size() && hasTheme[i]; ++i) data->buildingPatternTheme.push_back(themes[i]);
  return r.ok();
}

// ---- tuning and scripts ------------------------------------------------------------------

bool ParseTrackTuning(const std::string& text, const std::string& file, TrackData* data, std::vector<std::string>* errors) {
  Reader r(file, errors);
  // Values go straight into the caller's tuning, and a setting the file does not name keeps its
  // default.
  TrackTuning& t = data->tuning;
  struct Bounded {
    int* field;
    int lo, hi;
  };
  // Maps each setting's name to its field and inclusive limits. amountFloorSpawn is the one whole
  // number that may not be 0.
  const std::map<std::string, Bounded> ints{
      {"difficultyIniMinDuration", {&t.difficultyIniMinDuration, 0, kMaxSeconds}},
      {"difficultyIniMaxDuration", {&t.difficultyIniMaxDuration, 0, kMaxSeconds}},
      {"difficultyIniMinReappear", {&t.difficultyIniMinReappear, 0, kMaxSeconds}},
      {"difficultyIniMaxReappear", {&t.difficultyIniMaxReappear, 0, kMaxSeconds}},
      {"themeMinTime", {&t.themeMinTime, 0, kMaxSeconds}},
      {"themeMaxTime", {&t.themeMaxTime, 0, kMaxSeconds}},
      {"noTunnelTimeMin", {&t.noTunnelTimeMin, 0, kMaxSeconds}},
      {"crossMin", {&t.crossMin, 0, kMaxSeconds}},
      {"crossMinStart", {&t.crossMinStart, 0, kMaxSeconds}},
      {"tunnelTimeMin", {&t.tunnelTimeMin, 0, kMaxPatternCount}},
      {"tunnelTimeMax", {&t.tunnelTimeMax, 0, kMaxPatternCount}},
      {"nEmptyPatterns", {&t.nEmptyPatterns, 0, kMaxPatternCount}},
      {"nEmptyPatternsSaveMe", {&t.nEmptyPatternsSaveMe, 0, kMaxPatternCount}},
      {"amountFloorSpawn", {&t.amountFloorSpawn, 1, kMaxFloorSpawn}}};
  struct BoundedList {
    std::vector<int>* field;
    int hi;
  };
  const std::map<std::string, BoundedList> lists{{"difficultyTimeMin", {&t.difficultyTimeMin, kMaxSeconds}},
                                                 {"difficultyTimeMax", {&t.difficultyTimeMax, kMaxSeconds}},
                                                 {"tunnelTheme", {&t.tunnelTheme, kMaxTheme}}};
  // Covers the "key = value" settings only; sequence, tutorial, repeat and theme lines may occur
  // many times.
  std::set<std::string> seen;
  // Pattern numbers are checked against the patterns by the data rules; here only their range.
  auto numbers = [&r](const Line& line, size_t first, std::vector<int>* out, int hi = static_cast<int>(kMaxPatterns) - 1) {
    // The subtraction cannot wrap: callers pass 1 when the key is there, or 2 once the "=" has
    // been checked.
    if (line.words.size() - first > kMaxListEntries) {
      r.Error(line.number, Str("more than ", kMaxListEntries, " values on one line"));
      return;
    }
    for (size_t i = first; i < line.words.size(); ++i) {
      int v = 0;
      // A bad value is reported and dropped, and the rest of the line is still read.
      if (r.IntIn(line.number, line.words[i], &v, "value", 0, hi)) out->push_back(v);
    }
  };
  // One budget shared by the three kinds of script line. A sequence or a repeat costs 1 whatever
  // its length, while a tutorial line costs one for each step.
  size_t scriptEntries = 0;
  auto tooMany = [&r, &scriptEntries](const Line& line, size_t adding) {
    scriptEntries += adding;
    if (scriptEntries <= kMaxScriptEntries) return false;
    r.Error(line.number, Str("more than ", kMaxScriptEntries, " sequence, tutorial and repeat entries"));
    return true;
  };
  for (const Line& line : Lex(text)) {
    const std::string& key = line.words[0];
    if (key == "sequence") {
      MultiplePattern sequence;
      numbers(line, 1, &sequence.patterns);
      if (tooMany(line, 1)) break;
      // The second condition avoids a misleading message: if values were given but all refused,
      // their own errors are enough.
      if (sequence.patterns.empty() && line.words.size() == 1) r.Error(line.number, "a sequence needs at least one pattern");
      data->multiplePatterns.push_back(std::move(sequence));
    } else if (key == "tutorial") {
      std::vector<int> steps;
      numbers(line, 1, &steps);
      if (tooMany(line, steps.size())) break;
      if (steps.empty() && line.words.size() == 1) r.Error(line.number, "'tutorial' needs at least one pattern");
      // Each number becomes a step of its own, and several tutorial lines join into one script in
      // file order.
      for (int p : steps) data->tutorialPattern.push_back({p});
    } else if (key == "repeat") {
      std::vector<int> v;
      numbers(line, 1, &v);
      if (tooMany(line, 1)) break;
      if (v.size() != 2)
        r.Error(line.number, "'repeat' takes a script step and a tutorial step");
      else
        data->tutorialRepeatPattern.push_back({v[0], v[1]});
    } else if (key == "theme") {
      int number = 0;
      // A theme number given again takes the later name.
      if (line.words.size() != 3) r.Error(line.number, "'theme' takes a number and a name");
      else if (r.IntIn(line.number, line.words[1], &number, "theme", 0, kMaxTheme)) data->themeNames[number] = line.words[2];
    } else {
      // The equals sign must stand as a word of its own: "crossMin = 5" is read, "crossMin=5" is
      // refused, unlike the key=value pairs of the other files.
      if (line.words.size() < 2 || line.words[1] != "=") {
        r.Error(line.number, Str("expected '", key, " = value'"));
        continue;
      }
      // The repeated setting is reported and its value still checked.
      if (!seen.insert(key).second) r.Error(line.number, Str("'", key, "' set twice"));
      if (auto it = ints.find(key); it != ints.end()) {
        if (line.words.size() != 3) r.Error(line.number, Str("'", key, "' takes one whole number"));
        else r.IntIn(line.number, line.words[2], it->second.field, key.c_str(), it->second.lo, it->second.hi);
      } else if (auto lt = lists.find(key); lt != lists.end()) {
        // The line replaces the default list rather than adding to it, so "tunnelTheme =" with no
        // values leaves it empty.
        lt->second.field->clear();
        numbers(line, 2, lt->second.field, lt->second.hi);
      } else if (key == "tunnelWithTheme") {
        if (line.words.size() != 3) r.Error(line.number, "'tunnelWithTheme' takes true or false");
        else r.Bool(line.number, line.words[2], &t.tunnelWithTheme, "tunnelWithTheme");
      } else {
        r.Error(line.number, Str("unknown setting '", key, "'"));
      }
    }
  }
  return r.ok();
}

// ---- folder ------------------------------------------------------------------------------

bool LoadTrackData(const std::string& folder, TrackData* data, std::vector<std::string>* errors) {
  // Reads the four files, parses them into a local set and hands over either the complete result
  // or an empty TrackData. With false, whatever *data held before is gone as well.
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  auto read = [&](const char* name, std::string* text) {
    std::ifstream in(base + name, std::ios::binary);
    if (!in) {
      if (errors) errors->push_back(Str(base, name, ":0: cannot open the file"));
      return false;
    }
    // Room for one byte more than the limit: if that byte gets filled, the file is too large, and
    // no more of it has to be read to know that.
    text->assign(kMaxFileBytes + 1, '\0');
    in.read(text->data(), static_cast<std::streamsize>(text->size()));
    // A shorter file ends the read early, so gcount gives its true length.
    text->resize(static_cast<size_t>(in.gcount()));
    text->shrink_to_fit();
    if (text->size() > kMaxFileBytes) {
      if (errors) errors->push_back(Str(base, name, ":0: larger than ", kMaxFileBytes, " bytes"));
      return false;
    }
    return true;
  };
  TrackData loaded;
  std::string templates, items, buildings, track;
  // Reading stops at the first file that fails, and nothing is parsed unless all four were read.
  bool ok = read("templates.txt", &templates) && read("items.txt", &items) && read("buildings.txt", &buildings) &&
            read("track.txt", &track);
  // Templates first: the pattern grids name them by letter.
  ok = ok && ParseTrackTemplates(templates, base + "templates.txt", &loaded, errors);
  if (ok) {
    // Each later call stands to the left of && so that it runs even after a failure, and one load
    // reports the errors of all three files. Bad templates stop earlier, because their missing
    // letters would raise false errors in the grids.
    ok = ParseItemPatterns(items, base + "items.txt", &loaded, errors);
    ok = ParseBuildingPatterns(buildings, base + "buildings.txt", &loaded, errors) && ok;
    ok = ParseTrackTuning(track, base + "track.txt", &loaded, errors) && ok;
  }
  *data = ok ? std::move(loaded) : TrackData();
  return ok;
}

}  // namespace game
