// Messages the player must see in the game, not only in the log: problems that touch their
// saved progress (a store that cannot be read or written, a save from a newer version). Any
// subsystem posts; the home screen shows them. Thread-safe. Depends on engine/core (log).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PlayerNotice {
  // Adds a notice, once per key (a repeated failure does not pile up), and logs it.
  static void Post(const std::string& key, const std::string& text);
  // Every notice posted so far, oldest first.
  static std::vector<std::string> All();
  // Grows by one at every new notice, so a screen can redraw only when it changes.
  static uint64_t Version();
  // Forgets every notice (tests; a fresh store).
  static void Clear();
};

}  // namespace engine
