// One-shot timers owned by a boss part, advanced by its owner only while the player runs, so
// pauses, save-me waits and loading do not count. A callback may add timers or clear them all;
// timers cleared by a callback do not fire afterwards.
#pragma once

#include <functional>
#include <vector>

namespace game {

class BossTimers {
 public:
  void Add(float seconds, std::function<void()> callback) { timers_.push_back({seconds, std::move(callback)}); }
  void Clear() {
    timers_.clear();
    ++generation_;
  }
  bool Empty() const { return timers_.empty(); }
  void Advance(float dt) {
    if (timers_.empty()) return;
    due_.clear();
    for (size_t i = 0; i < timers_.size();) {
      timers_[i].left -= dt;
      if (timers_[i].left <= 0) {
        due_.push_back(std::move(timers_[i].callback));
        timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    const unsigned generation = generation_;
    std::vector<std::function<void()>> firing;
    firing.swap(due_);
    for (auto& callback : firing) {
      if (generation != generation_) break;
      callback();
    }
    firing.clear();
    if (due_.empty()) due_.swap(firing);  // keep the capacity for the next firing
  }

 private:
  struct Entry {
    float left;
    std::function<void()> callback;
  };
  std::vector<Entry> timers_;
  std::vector<std::function<void()>> due_;
  unsigned generation_ = 0;
};

}  // namespace game
