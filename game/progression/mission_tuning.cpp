/*
 * Reads the mission data file and checks its reward entries. Read yields a JSON object on every
 * path, so callers can look up keys without a type check, and ReadReward turns one entry into an
 * item index and an amount.
 */
#include "game/progression/mission_tuning.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace game::mission_tuning {

using engine::Log;
using engine::Str;

nlohmann::json Read(const std::string& path) {
  const std::string file = path.empty() ? engine::Platform::AssetsFolder() + "missions.json" : path;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error(Str("missions: cannot read ", file));
    return nlohmann::json::object();
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error gives a discarded value, which the is_object test below
  // rejects.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
    Log::Error(Str("missions: ", file, " is not a JSON object"));
    return nlohmann::json::object();
  }
  return doc;
}

bool ReadReward(const nlohmann::json& entry, const std::string& where, std::initializer_list<const char*> names,
                int* item, int* amount) {
  // The range is tested as int64_t before the narrowing to int; the upper bound fits a 32-bit int.
  if (!entry.is_object() || !entry.contains("item") || !entry["item"].is_string() || !entry.contains("amount") ||
      !entry["amount"].is_number_integer() || entry["amount"].get<int64_t>() < 0 ||
      entry["amount"].get<int64_t>() > 1'000'000'000) {
    Log::Error(Str("missions: ", where, " needs {\"item\": name, \"amount\": whole number >= 0}; skipped"));
    return false;
  }
  const std::string name = entry["item"].get<std::string>();
  int index = 0;
  // The position in names is the result: for {"Coin", "Bill"}, "Bill" gives 1. On failure both
  // outputs keep their old values.
  for (const char* n : names) {
    if (name == n) {
      *item = index;
      *amount = entry["amount"].get<int>();
      return true;
    }
    ++index;
  }
  Log::Error(Str("missions: ", where, ": unknown reward item \"", name, "\"; skipped"));
  return false;
}

}  // namespace game::mission_tuning
