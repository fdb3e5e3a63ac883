// A stored daily mission whose four symbols were all picked up before the program last
// stopped, due at 03:00 on 2027-01-04 and not paid yet: the end of the next run pays it through
// the reward panel.
#pragma once

#include <string>

#include "engine/platform/clock.h"
#include "engine/prefs/preference_store.h"

namespace game::testing {

inline void StoreFinishedDailyMission(engine::PreferenceStore& stored) {
  stored.SetString("DailyMissionTime", std::to_string(engine::Clock::TicksFromDate(2027, 1, 4, 3)));
  stored.SetInt("DailyMissionReward", 2);
  stored.SetString("DailyMissionRewardDone", "False");
  for (const char* n : {"1", "2", "3", "4"}) {
    stored.SetString(std::string("DailyMissionSymbol") + n, n);
    stored.SetString(std::string("DailyMissionSymbolDone") + n, "True");
  }
}

}  // namespace game::testing
