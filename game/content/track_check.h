// The whole check of a track data folder, as tools/tracklint runs it: read it strictly, apply
// the data rules, check that every class and model is known to the content, then build the
// generator in the current world and let it load, to report the pools and tables it derives.
#pragma once

#include <string>
#include <vector>

namespace game {

struct TrackData;

struct TrackCheckResult {
  std::vector<std::string> errors;    // the reader's (file:line: message); nothing else ran
  std::vector<std::string> problems;  // rules the data breaks
  std::string tables;                 // pools and derived tables of the loaded generator
  std::vector<int> itemPools, buildingPools;
  int framesToLoad = 0;
  bool ok() const { return errors.empty() && problems.empty(); }
};

// Leaves the generator it built in the world (tests reset the world afterwards).
TrackCheckResult CheckTrackFolder(const std::string& folder);

// The part of the check the game runs when it loads its street: the strict reader, then the
// data rules and the content check. `data` is filled only when both lists stay empty, so
// what the checker refuses the game refuses too, with the same messages.
bool LoadCheckedTrackData(const std::string& folder, TrackData* data, std::vector<std::string>* errors,
                          std::vector<std::string>* problems);

}  // namespace game
