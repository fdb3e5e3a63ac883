/*
 * Passes parsed track data through the lint rules and then the content check, which gather their
 * messages in one list. LoadCheckedTrackData uses that list to accept or refuse the data, while
 * CheckTrackFolder goes on to run a generator built from it. Both stop at once when the reader
 * fails, since the later steps need parsed data.
 */
#include "game/content/track_check.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/content/track_content.h"
#include "game/content/track_item_classes.h"
#include "game/content/track_models.h"
#include "game/track/pattern_system.h"
#include "game/track/track_data.h"
#include "game/track/track_lint.h"

namespace game {

using engine::Str;

namespace {

constexpr int kMaxLoadingFrames = 20;

void CheckContent(const TrackData& data, std::vector<std::string>& problems) {
  for (const TrackItemTemplate& t : data.items) {
    if (!IsKnownItemClass(t.className))
      problems.push_back(Str("templates.txt line ", t.line, ": item '", t.name, "': no component for class '", t.className, "'"));
    if (!IsKnownItemModel(t.model))
      problems.push_back(Str("templates.txt line ", t.line, ": item '", t.name, "': unknown model '", t.model, "'"));
  }
  for (const TrackBuildingTemplate& t : data.buildings) {
    if (!IsKnownBuildingModel(t.model))
      problems.push_back(Str("templates.txt line ", t.line, ": building '", t.name, "': unknown model '", t.model, "'"));
    // With three palettes, 0 to 2 pass. PaletteOf would wrap 3 to 0 and -1 to 2, so without this
    // message a bad index would just show another district's colours.
    if (t.palette < 0 || t.palette >= BuildingPaletteCount())
      problems.push_back(Str("templates.txt line ", t.line, ": building '", t.name, "': palette ", t.palette, " is not 0 to ",
                             BuildingPaletteCount() - 1));
  }
}

}  // namespace

bool LoadCheckedTrackData(const std::string& folder, TrackData* data, std::vector<std::string>* errors,
                          std::vector<std::string>* problems) {
  TrackData loaded;
  if (!LoadTrackData(folder, &loaded, errors)) {
    *data = TrackData();
    return false;
  }
  std::vector<std::string> found = LintTrackData(loaded);
  CheckContent(loaded, found);
  // Judged on this call's findings alone: entries already in the caller's problems list don't
  // cause a refusal.
  const bool ok = found.empty();
  problems->insert(problems->end(), found.begin(), found.end());
  *data = ok ? std::move(loaded) : TrackData();
  return ok;
}

TrackCheckResult CheckTrackFolder(const std::string& folder) {
  TrackCheckResult result;
  TrackData data;
  if (!LoadTrackData(folder, &data, &result.errors)) return result;
  result.problems = LintTrackData(data);
  CheckContent(data, result.problems);
  // Runs even when problems were found above, so one report can hold both rule breaks and a
  // loading failure.
  PatternSystem* generator = CreatePatternSystem(data, "TrackCheck");
  while (!generator->loadingComplete && result.framesToLoad < kMaxLoadingFrames) {
    engine::World::Get().RunFrame(1.0f / 60.0f);
    ++result.framesToLoad;
  }
  // Tests the flag again rather than the count, so loading that completes on the 20th frame still
  // passes.
  if (!generator->loadingComplete) {
    result.problems.push_back(Str("the generator did not finish loading in ", kMaxLoadingFrames, " frames"));
    return result;
  }
  result.itemPools = generator->amountItemSpawn;
  result.buildingPools = generator->amountBuildingSpawn;
  result.tables = DescribeTables(*generator, data);
  return result;
}

}  // namespace game
