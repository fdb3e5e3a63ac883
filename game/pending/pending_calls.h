// Stand-ins for classes of the game that are not built yet. Each does nothing but count the
// calls made to it, so a run can go on and tests can see what was asked. The change that
// builds the real class deletes its stand-in here.
#pragma once

#include <map>
#include <string>

namespace game {

inline std::map<std::string, int>& PendingCalls() {
  static std::map<std::string, int> calls;
  return calls;
}
inline void PendingCall(const char* what) { ++PendingCalls()[what]; }

}  // namespace game
