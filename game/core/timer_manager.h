// Per-owner gameplay timers (bosses, their lane movers and launchers, pooled copies). Timers
// advance only while the player is running (GameController::PlayerIsRunning), so pause, the
// save-me offer and menus do not count. One component in the play scene; main thread only.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/core/timer.h"

namespace game {

class TimerManager : public engine::Component {
 public:
  static TimerManager* instance;  // set at creation, cleared when it goes
  static TimerManager* Instance() { return instance; }

  // ---- timers
  // Appends a timer owned by `timerOwner`; it starts counting at the next advance (a timer
  // added by a callback is advanced in the same walk). An owner that is destroyed takes its
  // timers with it: they never call back. A null owner or a length that is not a number is
  // refused with a logged error (a length of 0 or less is kept but never fires).
  void AddTimer(float timeOut, TimeOutEventHandler timeOutCallback, engine::Component* timerOwner, bool periodic);
  // Removes every timer of `owner` (by identity), fired or not; they never call back again.
  // Safe inside a callback: the other timers of the walk are still advanced this frame.
  void RemoveAllTimersFrom(const engine::Component* owner);
  // Timers of `owner` that are still to be advanced (not removed, not out of date).
  int CountTimersFrom(const engine::Component* owner) const;

  // ---- component hooks
  void Awake() override;
  void OnDestroy() override;
  void Update() override;      // advances while the player is running
  void LateUpdate() override;  // clean-up after the frame's updates, also while not running

  // ---- per-frame pieces (public for tests)
  // Walks the timers in the order they were added; each fires at most once.
  void AdvanceTimers(float deltaTime);
  // Drops the timers that are out of date, removed, or whose owner is gone.
  void RemoveOutOfDateTimers();

 private:
  struct Entry {
    engine::Ref<engine::Component> owner;
    Timer timer;
    bool removed = false;  // by RemoveAllTimersFrom; erased at the next clean-up
  };
  std::vector<Entry> timers;  // in the order added; capacity kept across frames
  bool walking_ = false;      // inside AdvanceTimers: nothing is erased, so positions hold
};

}  // namespace game
