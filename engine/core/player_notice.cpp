/*
 * Keeps one process-wide list of messages for the player, guarded by a mutex that each operation
 * takes. A post with a new key appends its text and raises a version number that readers can
 * compare with the last one they saw.
 */
#include "engine/core/player_notice.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"

namespace engine {
namespace {

struct NoticeState {
  std::mutex mutex;
  std::set<std::string> keys;
  std::vector<std::string> texts;
  uint64_t version = 0;
};

NoticeState& State() {
  static NoticeState state;
  return state;
}

}  // namespace

void PlayerNotice::Post(const std::string& key, const std::string& text) {
  NoticeState& s = State();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // The key alone decides: a second post under it is dropped even when its text differs.
    if (!s.keys.insert(key).second) return;
    s.texts.push_back(text);
    ++s.version;
  }
  Log::Info(Str("notice to the player: ", text));
}

std::vector<std::string> PlayerNotice::All() {
  NoticeState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.texts;
}

uint64_t PlayerNotice::Version() {
  NoticeState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.version;
}

void PlayerNotice::Clear() {
  NoticeState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.keys.clear();
  s.texts.clear();
  // Raised rather than reset, so a reader that last saw 3 gets 4 and notices the list is now
  // empty.
  ++s.version;
}

}  // namespace engine
