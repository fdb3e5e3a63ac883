// A grow-only pool of copies of one template (see pull.h).
#include "game/track/pull.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/timer_manager.h"
#include "game/race/game_controller.h"
#include "game/track/pull_object.h"

namespace game {

// ---- handing out and taking back -----------------------------------------------------------

engine::GameObject* Pull::GetAvailableObject() {
  MakePool();
  ListenToRace();
  PullObject* copy = nullptr;
  for (const auto& ref : pull)
    if (PullObject* p = ref.get(); p && !p->gameObject()->activeSelf()) {
      copy = p;
      break;
    }
  if (!copy) copy = MakeCopy();
  if (!copy) return nullptr;
  // A count-down from its last time out would take it back while in use.
  if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(copy);
  return copy->gameObject();
}

void Pull::OnPullObjectBecameInvisible(PullObject* pullObject) {
  if (pullObject && pullObject->gameObject()->activeSelf()) pullObject->gameObject()->SetActive(false);
}

void Pull::disabllePullObjects() {
  for (const auto& ref : pull)
    if (PullObject* p = ref.get()) p->gameObject()->SetActive(false);
}

// ---- component hooks -----------------------------------------------------------------------

void Pull::Awake() {
  MakePool();
  ListenToRace();
}

void Pull::Start() { ListenToRace(); }

void Pull::OnDestroy() {
  if (GameController* race = race_.get()) {
    race->OnPlay.Remove(this, &Pull::disabllePullObjects);
    race->OnPlayerUsedSaveMe.Remove(this, &Pull::disabllePullObjects);
    race->OnGameFinished.Remove(this, &Pull::disabllePullObjects);
  }
  race_.reset();
  for (const auto& ref : pull)
    if (PullObject* p = ref.get()) p->OnObjectBecameInvisible.Remove(this, &Pull::OnPullObjectBecameInvisible);
}

// ---- set-up --------------------------------------------------------------------------------

// Made on first need rather than at the first frame, so a launcher can draw from a pool whose
// holder has not run a frame yet.
void Pull::MakePool() {
  if (made_) return;
  made_ = true;
  if (pullInitialSize < 0) {
    engine::Log::Error(engine::Str("Pull ", name(), ": initial size ", pullInitialSize, " taken as 0"));
    pullInitialSize = 0;
  }
  pull.reserve(static_cast<size_t>(pullInitialSize));
  for (int i = 0; i < pullInitialSize; ++i)
    if (!MakeCopy()) break;
}

// All copies are freed at every run start, after every revive and when every run ends.
void Pull::ListenToRace() {
  GameController* race = GameController::Instance();
  if (!race || race_.get() == race) return;
  if (GameController* old = race_.get()) {
    old->OnPlay.Remove(this, &Pull::disabllePullObjects);
    old->OnPlayerUsedSaveMe.Remove(this, &Pull::disabllePullObjects);
    old->OnGameFinished.Remove(this, &Pull::disabllePullObjects);
  }
  race_ = race;
  race->OnPlayerUsedSaveMe.Add(this, &Pull::disabllePullObjects);
  race->OnPlay.Add(this, &Pull::disabllePullObjects);
  race->OnGameFinished.Add(this, &Pull::disabllePullObjects);
}

// A copy at the template's own place, inactive: a fresh copy left active would count as in
// use and show wherever the template stands until the next run start.
PullObject* Pull::MakeCopy() {
  if (!template_) {
    engine::Log::ErrorOnce(engine::Str("pull-template-", name()), engine::Str("Pull ", name(), ": no template to copy"));
    return nullptr;
  }
  glm::vec3 position(0.0f);
  glm::quat rotation(1, 0, 0, 0);
  if (const engine::GameObject* proto = template_->prototype) {
    position = proto->transform()->position();
    rotation = proto->transform()->rotation();
  }
  engine::GameObject* object = engine::Instantiate(template_, position, rotation);
  if (!object) return nullptr;
  PullObject* copy = object->GetComponent<PullObject>();
  if (!copy) copy = object->AddComponent<PullObject>();
  copy->OnObjectBecameInvisible.Add(this, &Pull::OnPullObjectBecameInvisible);
  object->SetActive(false);
  pull.emplace_back(copy);
  return copy;
}

}  // namespace game
