// Checks of the street's data that the generator relies on but cannot check while it runs,
// and a printable description of the tables and pools a loaded generator derived. Used by
// tools/tracklint and by a test on the shipped data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/track/item.h"

namespace game {

class PatternSystem;
struct TrackData;

// Every rule broken by the data, one line each ("items.txt pattern 12: ..."); empty when the
// data passes: every tunnel type present with a level below the level count, every tutorial
// repeat point followed by a step, each theme with a non-crossroad building pattern, pattern
// 152 empty or absent, template kinds matching their classes, levels within the level count,
// the fallback pattern 11 plain, sequences and script naming existing patterns.
std::vector<std::string> LintTrackData(const TrackData& data);

// Whether a template of `className` may carry `kind` (with its effect value, which decides
// the multipliers' kinds). Empty when it may, else the reason.
std::optional<std::string> CheckKindForClass(const std::string& className, Item::TypeItem kind, float effect);
bool IsLintKnownClass(const std::string& className);

// Pool sizes, tunnel lists and level flags, ramp and crossroad patterns of a loaded generator.
std::string DescribeTables(const PatternSystem& generator, const TrackData& data);

}  // namespace game
