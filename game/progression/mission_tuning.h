// The daily ladder and the weekly sequence share one data file, assets/missions.json:
//   {"daily_rewards": [{"item": "Coin", "amount": 250}, ...],
//    "weekly_missions": [{"amount": 10, "reward": {"item": "Coin", "amount": 1000}}, ...]}
// Helpers to read it; bad data is logged (naming the file and entry) and skipped.
#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace game::mission_tuning {

// The parsed file at `path` (default: the assets' missions.json); an empty object when it
// cannot be read or is not a JSON object.
nlohmann::json Read(const std::string& path);
// {"item": NAME, "amount": N >= 0}; `item` is the index of NAME in `names`.
bool ReadReward(const nlohmann::json& entry, const std::string& where, std::initializer_list<const char*> names,
                int* item, int* amount);

}  // namespace game::mission_tuning
