/*
 * Decides which pick-ups appear on the road and what each one gives. The Enable overrides weigh
 * odds, missions and a minimum gap in race time, and stamp the time when the item is shown. The
 * ItemGet overrides filter the touching car, give the shared or a shorter pick-up, then change
 * race state or start a timed effect on the director's player car. Coins go further: events swap
 * their model while a multiplier runs, and a routine can fly them to a magnet owner. Race-wide
 * state sits in GameController and GameAttribute, which the code here tests for null before use.
 */
#include "game/track/collectables.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/core/game_data.h"
#include "game/core/saturating.h"
#include "game/core/sound_manager.h"
#include "game/track/character_particles_controller.h"
#include "game/race/controller_enemy_random.h"
#include "game/progression/collect_mission.h"
#include "game/progression/daily_mission.h"
#include "game/progression/missions.h"
#include "game/race/controller.h"
#include "game/race/game_attribute.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"

namespace game {

using engine::Time;

// Raised on each coin multiplier pick-up; coins that have already started listen to it and swap
// their model at once.
engine::Event<> CoinMultiplier::OnCoinMultiplierActive;

namespace {

GameController* Director() { return GameController::instace; }
GameAttribute* Attr() { return GameAttribute::Instance(); }
Controller* PlayerCar() { return Director() ? Director()->player : nullptr; }
float RaceTime() { return Director() ? Director()->raceTime : 0.0f; }
// Race seconds since the stamp t. The spawn gaps are measured on this clock, not on engine time.
float Since(float t) { return RaceTime() - t; }
// A whole number from 0 to 99.
int Roll() { return engine::Random::Range(0, 100); }

void PlayCoinSound(bool pitched) {
  CoinSoundManager* coins = CoinSoundManager::Instance();
  if (!coins) return;
  if (pitched)
    coins->PlayGetCoinApplyingPitch();
  else
    coins->PlayGetCoin();
}

void ItemEffect(const Controller* car, const glm::vec3& at) {
  if (car && car->particles) car->particles->EnableItem(at);
}

}  // namespace

// ---- coin --------------------------------------------------------------------------------

void Coin::Start() {
  CollectableSetUp();
  GameController* gc = Director();
  // A coin that starts while a multiplier is running has missed the event, so it chooses its model
  // from the current factor.
  if (gc && gc->coinMultiplyValue >= 2)
    ChangeIconModelToMultiplier();
  else
    ChangeIconModelToStandard();
  CoinMultiplier::OnCoinMultiplierActive.Add(this, &Coin::ChangeIconModelToMultiplier);
  Controller::OnCoinMultiplierFinish.Add(this, &Coin::ChangeIconModelToStandard);
  if (gc) {
    gc->OnPlay.Add(this, &Coin::ChangeIconModelToStandard);
    // Remembers that the subscription was really made, since a director may be missing here and
    // present when the coin is destroyed.
    subscribedToPlay_ = true;
  }
}

void Coin::Update() {
  CollectableType::Update();
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || !model) return;
  const glm::vec3 d = model->transform()->position() - cam->transform()->position();
  // Compares squared lengths to save a square root. An offset of (1, 1, 2) gives 6, below 2.5 *
  // 2.5 = 6.25, so that coin is not drawn.
  const bool clear = glm::dot(d, d) >= kCameraClearance * kCameraClearance;
  if (model->activeSelf() != clear) model->SetActive(clear);
}

void Coin::OnDestroy() {
  // The events hold this coin as listener, so it must be taken off them before it is gone.
  CoinMultiplier::OnCoinMultiplierActive.Remove(this, &Coin::ChangeIconModelToMultiplier);
  Controller::OnCoinMultiplierFinish.Remove(this, &Coin::ChangeIconModelToStandard);
  if (subscribedToPlay_ && Director()) Director()->OnPlay.Remove(this, &Coin::ChangeIconModelToStandard);
}

void Coin::ChangeIconModelToMultiplier() {
  if (multiplierCoin) multiplierCoin->SetActive(true);
  if (standardCoin) standardCoin->SetActive(false);
}

void Coin::ChangeIconModelToStandard() {
  if (standardCoin) standardCoin->SetActive(true);
  if (multiplierCoin) multiplierCoin->SetActive(false);
}

void Coin::ItemGet(Controller* controller) {
  if (!controller) return;
  if (IsPlayer(controller)) {
    // The pitched sound is for coins taken on a ramp whose box starts above a height of 0.5.
    PlayCoinSound(controller->IsRamp() && GetBoxMin().y > 0.5f);
    HitCoin();
    return;
  }
  Controller* player = PlayerCar();
  // The distance runs between the two cars, not to the coin. A car within it removes the coin
  // without any payment; one farther away leaves it on the road.
  if (player && glm::distance(controller->transform()->position(), player->transform()->position()) < kPoliceTakesWithin)
    HideObj();
}

void Coin::HitCoin() {
  if (GameAttribute* a = Attr()) a->AddCoins(static_cast<float>(value));
  if (Controller* p = PlayerCar(); p && p->particles) p->particles->EnableCoin(transform()->position());
  HideObj();
}

engine::Routine Coin::UseAbsorb(engine::Ref<Controller> owner) {
  // While this is set, HideObj holds back, so the coin is not parked in the middle of the flight.
  useAbsorb = true;
  float speed = 0;
  // The top speed is fixed at the start, while each step below uses the current race speed. At a
  // steady 20 the pull grows by 1 per frame and reaches its top of 40 after 40 frames.
  const float top = Attr() ? Attr()->speed * 2.0f : 10.0f;
  for (;;) {
    if (!owner) break;
    engine::Transform* tr = transform();
    // The share of the remaining distance covered this frame. The clamp to 1 keeps the coin from
    // overshooting its owner after a long frame; at speed 40 and 1/60 s it is about 0.67.
    const float t = std::clamp(speed * Time::smoothDeltaTime, 0.0f, 1.0f);
    const glm::vec3 p = tr->position();
    tr->SetPosition(p + (owner->transform()->position() - p) * t);
    // The pull gathers pace by a fixed step per frame, not scaled by the frame time.
    if (speed < top && Attr()) speed += Attr()->speed / 20.0f;
    const glm::vec3 now = tr->position();
    if (IsPlayer(owner.get())) {
      if (owner->InsideBounds(now.x, now.y, now.z)) {
        PlayCoinSound(false);
        HitCoin();  // the hide waits: useAbsorb is still set
        break;
      }
    } else if (dynamic_cast<ControllerEnemyRandom*>(owner.get())) {
      // Tests four points of the coin, its position, box centre and two opposite box corners, and
      // any one inside the police car is enough. The coin is then lost to the player: no coins are
      // added.
      const glm::vec3 c = tr->position() + GetBoxCenter(), hi = GetBoxMax(), lo = GetBoxMin();
      auto inside = [&owner](const glm::vec3& v) { return owner->InsideBounds(v.x, v.y, v.z); };
      if (inside(now) || inside(c) || inside(hi) || inside(lo)) {
        HideObj();
        break;
      }
    }
    co_await engine::FrameWait();
  }
  // Parked before the disable: routines end with their object's deactivation.
  transform()->SetParent(nullptr);
  transform()->SetPosition(kParking);
  // Cleared only after parking, so that from here on HideObj works normally for this coin again.
  useAbsorb = false;
  CollectableType::Disable();
  co_await engine::FrameWait();
}

// ---- bill --------------------------------------------------------------------------------

void Bill::Enable() {
  GameController* gc = Director();
  const int roll = Roll();
  // The test is strict against a roll of 0 to 99: odds of 30 pass for rolls 0 to 29, odds of 100
  // pass for each roll and odds of 0 for none. The minimum gap must have passed as well.
  const bool shown = gc && gc->billOdds > static_cast<float>(roll) && Since(gc->billTime) > gc->billMinTime;
  // Stamped only when a bill is shown, so a failed roll does not restart the gap.
  if (shown) gc->billTime = gc->raceTime;
  EnableIf(shown);
}

void Bill::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  HitBill();
  SoundManager::Play("GetBill");
}

void Bill::HitBill() {
  GameController* gc = Director();
  GameAttribute* a = Attr();
  // A value of 2 under a multiplier of 5 gives 10 bills. The saturating helpers keep a huge
  // product or sum at the integer limit instead of letting it wrap.
  const int bills = SaturatingMul(value, gc ? gc->billMultiplyValue : 1);
  if (a) a->bill = SaturatingAdd(a->bill, bills);
  Missions::AddBills(bills);
  // The reported balance is the stored count plus the bills of this race: 100 stored and 12 in the
  // race are logged as 112.
  const int balance = SaturatingAdd(GameData::LoadBill(), a ? a->bill : 0);
  Vellox::Bridge::logEventGoogleAnalytics("BucksBalanceChange", "Gameplay+" + std::to_string(bills),
                                          std::to_string(balance));
  if (Controller* p = PlayerCar(); p && p->particles) p->particles->EnableBill(transform()->position());
  GUIController::Instance()->HighlightBillIcon();
  HideObj();
}

// ---- boosters ----------------------------------------------------------------------------

void Sprint::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  BasePickUp(controller);
  if (Controller* p = PlayerCar()) p->Sprint(static_cast<float>(itemEffectValue), duration);
}

void MagnetItem::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  BasePickUp(controller);
  if (Controller* p = PlayerCar()) p->Magnet(duration);
}

// Called from the set-up, so the kind is right before a pick-up hands it to the HUD icon.
void ScoreMultiplier::SetItemType() {
  switch (itemEffectValue) {
    case 2: itemType = TypeItem::ItemMultiplyX2; break;
    case 5: itemType = TypeItem::ItemMultiplyX5; break;
    case 10: itemType = TypeItem::ItemMultiplyX10; break;
    default: break;  // another factor keeps the template's kind
  }
}

void ScoreMultiplier::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  BasePickUp(controller);
  if (GameAttribute* a = Attr()) a->multiplyValue = itemEffectValue;
  if (Controller* p = PlayerCar()) p->Multiply(duration);
}

void CoinMultiplier::SetItemType() {
  switch (itemEffectValue) {
    case 2: itemType = TypeItem::ItemCoinMultiplyX2; break;
    case 5: itemType = TypeItem::ItemCoinMultiplyX5; break;
    case 10: itemType = TypeItem::ItemCoinMultiplyX10; break;
    default: break;
  }
}

void CoinMultiplier::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  BasePickUp(controller);
  // Stored before the event is raised below. Coins already started react to the event; coins that
  // start later read this value.
  if (GameController* gc = Director()) gc->coinMultiplyValue = itemEffectValue;
  if (Controller* p = PlayerCar()) p->CoinMultiply(duration);
  // The tint stays until the next coin multiplier.
  if (coinMaterial) coinMaterial->SetColor(multiplierColor);
  OnCoinMultiplierActive.Raise();
}

void BillMultiply::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  BasePickUp(controller);
  GameController* gc = Director();
  if (gc) gc->billMultiplyValue = itemEffectValue;
  if (Controller* p = PlayerCar()) p->BillMultiply(duration);
  // 100 beats any roll, so from here bills are held back only by their minimum gap. It is written
  // after the car's BillMultiply call, so it is the value that stands when the pick-up ends.
  if (gc) gc->billOdds = 100;
}

void Shield::Enable() {
  GameController* gc = Director();
  EnableIf(gc && gc->tutorial);
}

void Shield::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  BasePickUp(controller);
  if (Controller* p = PlayerCar()) p->StartTemporaryShield(duration);
}

// ---- magic box, mission symbol, collect item ---------------------------------------------

void MagicBox::Enable() {
  GameController* gc = Director();
  const int roll = Roll();  // drawn in the tutorial too
  bool shown = false;
  if (gc) {
    // The tutorial skips the odds, the count and the gap. Otherwise the box needs all three, and a
    // count above zero blocks it.
    shown = gc->tutorial ||
            (gc->magicBoxOdds > static_cast<float>(roll) && gc->magicBoxCount <= 0 && Since(gc->magicBoxTime) > gc->magicBoxMinTime);
    if (shown) gc->magicBoxTime = gc->raceTime;
  }
  EnableIf(shown);
}

void MagicBox::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  // Leaves out BasePickUp, so a magic box changes no HUD booster icon and adds no item bonus to
  // the score.
  ItemEffect(controller, transform()->position());
  // From now on Enable shows no further box outside the tutorial while this count stays above
  // zero.
  if (GameController* gc = Director()) gc->magicBoxCount += 1;
  HideObj();
  GUIController::Instance()->TextAdd("MAGIC BOX", false);
  SoundManager::Play("GetItem");
}

void MissionItem::Enable() {
  GameController* gc = Director();
  const std::string symbol = Symbol();
  // No dice here: the symbol shows if the daily mission is still in time, asks for it, does not
  // have it yet, and the gap has passed. The symbol is the effect value as text, so 7 is looked up
  // as "7".
  const bool shown = gc && !DailyMission::Instance()->ExeededTimeDailyMission() && DailyMission::Instance()->IsSymbolInMission(symbol) &&
                     !DailyMission::Instance()->IsSymbolCompleted(symbol) && Since(gc->missionSymbolTime) > gc->missionSymbolMinTime;
  if (shown) gc->missionSymbolTime = gc->raceTime;
  EnableIf(shown);
}

void MissionItem::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  ItemEffect(controller, transform()->position());
  DailyMission::Instance()->CompleteSymbol(Symbol());
  HideObj();
  SoundManager::Play("GetItem");
}

void Collect::Enable() {
  GameController* gc = Director();
  const int roll = Roll();
  // Besides odds and gap, the mission must still need items: with 9 of 10 collected one can
  // appear, with 10 of 10 none does.
  const bool shown = gc && gc->collectOdds > static_cast<float>(roll) &&
                     CollectMission::Instance()->currentAmount < CollectMission::Instance()->GetMissionAmount() &&
                     Since(gc->collectTime) > gc->collectMinTime;
  if (shown) gc->collectTime = gc->raceTime;
  EnableIf(shown);
}

void Collect::ItemGet(Controller* controller) {
  if (!IsPlayer(controller) || !itemActive) return;
  ItemEffect(controller, transform()->position());
  SoundManager::Play("GetItem");
  SoundManager::Play("ThemeCollectable");
  CollectMission::Instance()->Collect();
  GUIController::Instance()->HighlightCollectIcon();
  HideObj();
}

}  // namespace game
