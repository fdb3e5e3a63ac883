// One gameplay timer: a length in seconds of running play, a callback and whether it starts
// over after firing. Kept and advanced by TimerManager; plain data otherwise.
#pragma once

#include <functional>

namespace game {

// Called when a timer's time is up; no arguments, no result.
using TimeOutEventHandler = std::function<void()>;

class Timer {
 public:
  Timer() = default;
  Timer(float timeOut, TimeOutEventHandler timeOutCallback, bool isPeriodic);

  TimeOutEventHandler timeOutCallback;
  float timeOut = 0;                    // seconds of running play
  float timePassedSinceTimerStart = 0;  // seconds counted so far
  bool isPeriodic = false;

  // One frame of `deltaTime` seconds: nothing when out of date; else counts the time and, when
  // the length is reached, calls back once (a periodic timer keeps what is left over).
  // Returns whether it called back.
  bool UpdateTimer(float deltaTime);

  // True when the timer is done and goes at the next clean-up: a one-shot timer once it has
  // reached its length; a periodic one only when its length is 0 or less (it never fires).
  bool TimerOutOfDate() const;
};

}  // namespace game
