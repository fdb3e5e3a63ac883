// One gameplay timer (see timer.h).
#include "game/core/timer.h"

#include <utility>

namespace game {

Timer::Timer(float timeOut, TimeOutEventHandler timeOutCallback, bool isPeriodic)
    : timeOutCallback(std::move(timeOutCallback)), timeOut(timeOut), isPeriodic(isPeriodic) {}

bool Timer::UpdateTimer(float deltaTime) {
  if (TimerOutOfDate()) return false;
  timePassedSinceTimerStart += deltaTime;
  if (timePassedSinceTimerStart < timeOut) return false;
  if (timeOutCallback) timeOutCallback();
  // A periodic timer shorter than the frame keeps the whole remainder, even when it still
  // reaches the length: it fires again next frame instead of looping now or being dropped.
  if (isPeriodic) timePassedSinceTimerStart -= timeOut;
  return true;
}

bool Timer::TimerOutOfDate() const {
  return isPeriodic ? timeOut <= 0 : timePassedSinceTimerStart >= timeOut;
}

}  // namespace game
