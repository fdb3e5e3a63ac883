// The component on every pooled copy (see pull_object.h).
#include "game/track/pull_object.h"

#include "game/core/timer_manager.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"

namespace game {

void PullObject::RaiseBecameInvisibleEvent() { OnObjectBecameInvisible.Raise(this); }

void PullObject::FixedUpdate() {
  GameController* race = GameController::Instance();
  if (!race || !race->player) return;
  if (race->player->transform()->position().z > transform()->position().z + kBehindCarDistance)
    RaiseBecameInvisibleEvent();
}

void PullObject::OnBecameInvisible() {
  TimerManager* timers = TimerManager::Instance();
  if (!timers) return;
  timers->RemoveAllTimersFrom(this);  // one pending count-down per copy
  timers->AddTimer(kInvisibleTime, [this] { RaiseBecameInvisibleEvent(); }, this, false);
}

// Seen again before the count-down ended: it must not vanish in view.
void PullObject::OnBecameVisible() {
  if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(this);
}

// Taken back: a count-down left running would free the copy once it is handed out again.
void PullObject::OnDisable() {
  if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(this);
}

}  // namespace game
