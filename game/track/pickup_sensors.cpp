/*
 * The trigger handlers look up a component on the object they meet and leave early when it is
 * absent. CoinRotation keeps its timing on the pick-up itself, Magnet hands the flight to a
 * routine run by the coin, and PoliceCoin swaps two props on events it follows from Start until
 * OnDestroy.
 */
#include "game/track/pickup_sensors.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/controller.h"
#include "game/race/game_controller.h"
#include "game/track/collectables.h"

namespace game {

void CoinRotation::OnTriggerEnter(engine::Collider* other) {
  auto* item = other->gameObject()->GetComponent<CollectableType>();
  if (!item) return;
  const float now = engine::Time::time;
  // The stamp lives on the pick-up, so all detectors share it. Stamped at 100, a pick-up met again
  // at 110 is still ignored, and one met at 110.5 starts again.
  if (now - item->detectedTime <= kRedetectSeconds) return;
  item->detectedTime = now;
  if (item->itemRotate) item->ItemInitRotate();
  if (item->itemBackRotate) item->ItemBackInitRotate();
  if (item->itemBackScale) item->ItemBackInitScale();
}

void Magnet::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* o = other->gameObject();
  if (!o->CompareTag("Item")) return;
  auto* coin = o->GetComponent<Coin>();
  engine::Transform* parent = transform()->parent();
  if (!coin || !parent) return;
  if (parent->gameObject()->CompareTag("Player")) {
    GameController* gc = GameController::instace;
    if (!gc || !gc->player) return;
    // A flight already under way is stopped first, so it does not run alongside the new one
    // towards the player.
    coin->StopRoutine("UseAbsorb");
    coin->StartRoutine("UseAbsorb", coin->UseAbsorb(engine::Ref<Controller>(gc->player)));
  } else if (parent->gameObject()->CompareTag("Enemy") && !coin->useAbsorb) {
    if (auto* police = parent->gameObject()->GetComponent<ControllerEnemyRandom>())
      coin->StartRoutine("UseAbsorb", coin->UseAbsorb(engine::Ref<Controller>(police)));
  }
}

void PoliceCoin::Start() {
  GameController* gc = GameController::instace;
  // A prop that starts while a multiplier runs has missed the event, so the first look comes from
  // the current value: 2 or more shows the multiplier coin.
  if (gc && gc->coinMultiplyValue >= 2)
    ChangeIconModelToMultiplier();
  else
    ChangeIconModelToStandard();
  CoinMultiplier::OnCoinMultiplierActive.Add(this, &PoliceCoin::ChangeIconModelToMultiplier);
  Controller::OnCoinMultiplierFinish.Add(this, &PoliceCoin::ChangeIconModelToStandard);
  if (gc) {
    gc->OnPlay.Add(this, &PoliceCoin::ChangeIconModelToStandard);
    subscribedToPlay_ = true;
  }
}

void PoliceCoin::OnDestroy() {
  // These two events are static and outlive the component, so its handlers must come off here.
  CoinMultiplier::OnCoinMultiplierActive.Remove(this, &PoliceCoin::ChangeIconModelToMultiplier);
  Controller::OnCoinMultiplierFinish.Remove(this, &PoliceCoin::ChangeIconModelToStandard);
  if (subscribedToPlay_ && GameController::instace)
    GameController::instace->OnPlay.Remove(this, &PoliceCoin::ChangeIconModelToStandard);
}

void PoliceCoin::ChangeIconModelToMultiplier() {
  if (multiplierCoin) multiplierCoin->SetActive(true);
  if (standardCoin) standardCoin->SetActive(false);
}

void PoliceCoin::ChangeIconModelToStandard() {
  if (standardCoin) standardCoin->SetActive(true);
  if (multiplierCoin) multiplierCoin->SetActive(false);
}

}  // namespace game
