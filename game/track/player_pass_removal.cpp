/*
 * While enabled, the component has two ways to go: a run event, or the distance check at each
 * physics step. Both end in the virtual Remove, which the subclasses map to destroying or
 * deactivating the object.
 */
#include "game/track/player_pass_removal.h"

#include "game/race/game_controller.h"
#include "game/track/player_distance.h"

namespace game {

namespace {
constexpr float kPassedBy = 5;  // units behind the car
}  // namespace

void PlayerPassRemoval::OnEnable() {
  if (GameController* d = GameController::Instance()) {
    d->OnPlayerUsedSaveMe.Add(this, &PlayerPassRemoval::OnRunEvent);
    d->OnPlay.Add(this, &PlayerPassRemoval::OnRunEvent);
    d->OnGameFinished.Add(this, &PlayerPassRemoval::OnRunEvent);
  }
}

void PlayerPassRemoval::OnDisable() {
  if (GameController* d = GameController::Instance()) {
    d->OnPlayerUsedSaveMe.Remove(this, &PlayerPassRemoval::OnRunEvent);
    d->OnPlay.Remove(this, &PlayerPassRemoval::OnRunEvent);
    d->OnGameFinished.Remove(this, &PlayerPassRemoval::OnRunEvent);
  }
}

void PlayerPassRemoval::FixedUpdate() {
  float ahead = 0;
  // An object at z 100 stays while the car is at 105 and goes once the car is beyond that; without
  // a car nothing happens.
  if (PlayerAhead(transform(), ahead) && -ahead > kPassedBy) Remove();
}

void DestroyWhenPlayerPasses::destroySelf() { engine::Destroy(gameObject()); }

void DisableWhenPlayerPasses::disableSelf() { gameObject()->SetActive(false); }

}  // namespace game
