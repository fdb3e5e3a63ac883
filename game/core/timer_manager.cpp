// Per-owner gameplay timers (see timer_manager.h).
#include "game/core/timer_manager.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/race/game_controller.h"

namespace game {

namespace {
constexpr size_t kTimersCapacity = 64;  // timers at once in a busy boss fight stay well under this
}

TimerManager* TimerManager::instance = nullptr;

// ---- timers --------------------------------------------------------------------------------

void TimerManager::AddTimer(float timeOut, TimeOutEventHandler timeOutCallback, engine::Component* timerOwner,
                            bool periodic) {
  if (!timerOwner) {
    engine::Log::Error("TimerManager: a timer without an owner could never be cancelled; not added");
    return;
  }
  if (!std::isfinite(timeOut)) {
    // Such a timer would neither fire nor ever be cleaned up; as length 0 it goes at once.
    engine::Log::Error(engine::Str("TimerManager: timer length ", timeOut, " of ", timerOwner->name(),
                                   " is not a number; it will not fire"));
    timeOut = 0;
  }
  timers.push_back(Entry{engine::Ref<engine::Component>(timerOwner), Timer(timeOut, std::move(timeOutCallback), periodic)});
}

void TimerManager::RemoveAllTimersFrom(const engine::Component* owner) {
  if (!owner) return;
  for (Entry& e : timers)
    if (e.owner.get() == owner) e.removed = true;
  // During the walk only marks: erasing would shift the later timers past the walk's position.
  if (!walking_) std::erase_if(timers, [](const Entry& e) { return e.removed; });
}

int TimerManager::CountTimersFrom(const engine::Component* owner) const {
  int n = 0;
  for (const Entry& e : timers)
    if (owner && e.owner.get() == owner && !e.removed && !e.timer.TimerOutOfDate()) ++n;
  return n;
}

// ---- component hooks -----------------------------------------------------------------------

void TimerManager::Awake() {
  instance = this;
  timers.reserve(kTimersCapacity);
}

void TimerManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  timers.clear();
}

void TimerManager::Update() {
  GameController* race = GameController::Instance();
  if (race && race->PlayerIsRunning()) AdvanceTimers(engine::Time::deltaTime);
}

void TimerManager::LateUpdate() { RemoveOutOfDateTimers(); }

// ---- per-frame pieces ----------------------------------------------------------------------

void TimerManager::AdvanceTimers(float deltaTime) {
  walking_ = true;
  // By position with the length read again each step: timers added by a callback are
  // advanced in this same walk.
  for (size_t i = 0; i < timers.size(); ++i) {
    Entry& entry = timers[i];
    if (entry.removed) continue;
    if (!entry.owner) {  // its owner was destroyed: it must never call back
      entry.removed = true;
      continue;
    }
    if (entry.timer.TimerOutOfDate()) continue;
    // The callback may append timers and so move the list: it runs from a local copy (moved,
    // so nothing is allocated) that goes back into its unchanged position afterwards.
    Timer timer = std::move(entry.timer);
    timer.UpdateTimer(deltaTime);
    timers[i].timer = std::move(timer);
  }
  walking_ = false;
}

void TimerManager::RemoveOutOfDateTimers() {
  if (walking_) return;
  std::erase_if(timers, [](const Entry& e) { return e.removed || !e.owner || e.timer.TimerOutOfDate(); });
}

}  // namespace game
