/*
 * Runs a boss fight from placement to defeat. Activate subscribes to the player's death and
 * revive, switches the object on and hands over to activateBoss. For the bomber, perception events
 * then lead the way: Entrance changes the music, StartBehaviour begins the attack, and timers
 * order the throws and end it. AttackOver starts the flight, during which the reward is dropped,
 * and Defeat raises OnBossDefeated once the maximum distance is reached. finishBehaviour is the
 * shared clean-up, called at the start, at the end of the attack and on every early stop.
 */
#include "game/race/boss_behaviour.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/core/sound_manager.h"
#include "game/race/bomb_launcher.h"
#include "game/race/boss_manager.h"
#include "game/race/controller.h"
#include "game/race/enemy_perception.h"
#include "game/race/game_controller.h"
#include "game/race/movement_controller.h"
#include "game/race/random_movement_behaviour.h"
#include "game/track/collectables.h"
#include "game/track/pull.h"

namespace game {

namespace {
bool PlayerRunning() {
  GameController* gc = GameController::Instance();
  return gc && gc->PlayerIsRunning();
}
constexpr float kMusicFade = 1;  // seconds
}  // namespace

// ---- BossBehaviour ---------------------------------------------------------------------------

void BossBehaviour::Activate(int difficultyLevel) {
  difficulty = difficultyLevel;
  // Subscribed once per stay on the road: a boss brought in again keeps one handler each.
  Unsubscribe();
  GameController* gc = GameController::Instance();
  if (gc) {
    if (gc->GetPlayerController()) {
      // The car itself is remembered, so Unsubscribe removes the handler from the car it was added
      // to, even if the controller has another player by then.
      subscribedPlayer_ = gc->GetPlayerController()->gameObject();
      gc->GetPlayerController()->OnPlayerDead.Add(this, &BossBehaviour::OnPlayerDead);
    }
    gc->OnPlayerUsedSaveMe.Add(this, &BossBehaviour::OnPlayerUsedSaveMe);
    subscribedSaveMe_ = true;
  }
  gameObject()->SetActive(true);
  activateBoss();
}

// Can be called repeatedly: what was subscribed is cleared after removal, so a second call does
// nothing.
void BossBehaviour::Unsubscribe() {
  if (subscribedPlayer_)
    if (auto* car = subscribedPlayer_->GetComponent<Controller>()) car->OnPlayerDead.Remove(this, &BossBehaviour::OnPlayerDead);
  subscribedPlayer_ = nullptr;
  if (subscribedSaveMe_)
    if (GameController* gc = GameController::Instance()) gc->OnPlayerUsedSaveMe.Remove(this, &BossBehaviour::OnPlayerUsedSaveMe);
  subscribedSaveMe_ = false;
}

void BossBehaviour::OnDisable() { Unsubscribe(); }

void BossBehaviour::Update() {
  if (PlayerRunning()) updateAction();
}

float BossBehaviour::colliderHeight() const {
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) return 0;
  const float sy = transform()->localScale().y;
  // Height of the box's top above the object's origin: half the size plus the centre offset, both
  // scaled. Size 2, centre 1 and scale 1.5 give 1.5 + 1.5 = 3.
  return box->size().y * sy / 2 + box->center().y * sy;
}

// ---- BomberBossBehaviour ---------------------------------------------------------------------

void BomberBossBehaviour::OnStart() {
  randomMovementBehaviour = GetComponent<RandomMovementBehaviour>();
  movementController = GetComponent<MovementController>();
  bombLauncher = GetComponent<BombLauncher>();
  perception = GetComponent<EnemyPerception>();
  if (randomMovementBehaviour) randomMovementBehaviour->movementController = movementController;
  if (const engine::Template* t = engine::Templates::Find(rewardPrefab)) {
    // One bag is made per boss and kept inactive below the road; GiveReward moves and shows this
    // same bag at each defeat.
    engine::GameObject* bag = engine::Instantiate(t, glm::vec3(0, -10, 0), glm::quat(1, 0, 0, 0));
    bag->SetActive(false);
    rewardInstance = bag;
  }
}

void BomberBossBehaviour::OnDisable() {
  BossBehaviour::OnDisable();
  // finishBehaviour checks its pointers, so this also works on a boss whose OnStart has not run.
  finishBehaviour();
}

void BomberBossBehaviour::SetFleeEffects(bool on) {
  for (auto& fx : fleeFromPlayerParticles)
    if (fx) fx->SetActive(on);
}

void BomberBossBehaviour::activateBoss() {
  GameController* gc = GameController::Instance();
  player = gc ? gc->GetPlayerController() : nullptr;
  if (!player || !movementController || !perception) return;
  // Clears timers and handlers left from an earlier fight, as the same boss object is used again.
  finishBehaviour();
  perception->StopBehaviour();
  bossDefeated = false;
  SetFleeEffects(false);
  const float pz = player->transform()->position().z;
  // With the player at z = 100 and the default distance of 60, the boss is placed at z = 160.
  transform()->SetPosition({LanePosition::Middle.centralLanePosition, 0, pz + initialDistanceToPlayer});
  // Placed on the middle lane, so that is where its next lane change starts from.
  movementController->currentLane = &LanePosition::Middle;
  movementController->running = true;
  // Half speed lets the player close in; StartBehaviour sets it back to 1.
  movementController->speedMultiplier = 0.5f;
  // A fight cut short can leave this handler in place, because finishBehaviour does not remove it.
  // Removing it first keeps it to one call per event.
  perception->OnEnemyReachedMinimunDistanceToPlayer.Remove(this, &BomberBossBehaviour::StartBehaviour);
  perception->OnEnemyReachedMinimunDistanceToPlayer.Add(this, &BomberBossBehaviour::StartBehaviour);
  perception->StartBehaviour();
  // The range starts where the attack begins and reaches 5 units further, so the entrance normally
  // comes first. A minimum of 20 gives 20 to 25.
  perception->setCustomRange(perception->minimunDistanceToPlayer, perception->minimunDistanceToPlayer + kEntranceRange);
  perception->OnEnemyIsInCustomRange.Remove(this, &BomberBossBehaviour::Entrance);
  perception->OnEnemyIsInCustomRange.Add(this, &BomberBossBehaviour::Entrance);
}

void BomberBossBehaviour::Entrance() {
  SoundManager::ChangeMusicTo("BossMusic", kMusicFade);
  perception->removeCustomRange();
  // The entrance happens once per fight; activateBoss arms it again.
  perception->OnEnemyIsInCustomRange.Remove(this, &BomberBossBehaviour::Entrance);
}

void BomberBossBehaviour::StartBehaviour() {
  BossManager::LogGame("Level" + std::to_string(difficulty) + "_Boss", "Start");
  if (randomMovementBehaviour) randomMovementBehaviour->InitBehaviour();
  movementController->speedMultiplier = 1;
  perception->OnEnemyReachedMinimunDistanceToPlayer.Remove(this, &BomberBossBehaviour::StartBehaviour);
  // Met without its entrance (placed inside the range): the music still changes.
  perception->OnEnemyIsInCustomRange.Remove(this, &BomberBossBehaviour::Entrance);
  if (bombLauncher) bombLauncher->StartBehaviour();
  if (TimerManager* timers = TimerManager::Instance()) {
    timers->AddTimer(Curve(bossDurationOverDifficultyLevel), [this] { AttackOver(); }, this, false);
    // The first throw is ordered after one full interval, not at once. Both timers belong to this
    // boss, so finishBehaviour cancels them together.
    timers->AddTimer(Curve(timeBetweenBombLaunchesOverDifficultyLevel), [this] { LaunchBomb(); }, this, false);
  }
}

// Each call schedules the next. With an interval of 2 s and an attack of 9 s, orders go out at 2,
// 4, 6 and 8 s, and then AttackOver removes the waiting timer.
void BomberBossBehaviour::LaunchBomb() {
  if (bossDefeated) return;
  if (bombLauncher) bombLauncher->OrderBombLaunching();
  if (TimerManager* timers = TimerManager::Instance())
    timers->AddTimer(Curve(timeBetweenBombLaunchesOverDifficultyLevel), [this] { LaunchBomb(); }, this, false);
}

void BomberBossBehaviour::AttackOver() {
  bossDefeated = true;
  BossManager::LogGame("Level" + std::to_string(difficulty) + "_Boss", "End");
  // Must come before Flee and before Defeat is subscribed: it removes this boss's timers and the
  // Defeat handler, so run later it would cancel the reward and the boss would never report its
  // defeat.
  finishBehaviour();
  SoundManager::ChangeMusicTo(SoundManager::mainMusicName, kMusicFade);
  Flee();
  perception->OnEnemyReachedMaximunDistanceToPlayer.Add(this, &BomberBossBehaviour::Defeat);
}

void BomberBossBehaviour::Flee() {
  SetFleeEffects(true);
  SoundManager::Play("FleeFromPlayer");
  if (TimerManager* timers = TimerManager::Instance()) timers->AddTimer(kRewardDelay, [this] { GiveReward(); }, this, false);
  movementController->speedMultiplier = 2;
}

void BomberBossBehaviour::GiveReward() {
  if (!rewardInstance) return;
  // The curve's value is cut to a whole number: 150.9 pays 150.
  if (auto* coin = rewardInstance->GetComponent<Coin>()) coin->value = static_cast<int>(Curve(rewardOverDifficultyLevel));
  glm::vec3 p = transform()->position();
  p.y = 0;
  // The bag is dropped at road height where the boss is at that moment, not where the flight
  // began.
  rewardInstance->transform()->SetPosition(p);
  rewardInstance->SetActive(true);
  for (auto* fx : rewardInstance->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    fx->gameObject()->SetActive(true);
    fx->Play();
  }
}

void BomberBossBehaviour::Defeat() {
  perception->OnEnemyReachedMaximunDistanceToPlayer.Remove(this, &BomberBossBehaviour::Defeat);
  perception->StopBehaviour();
  // Parked under the road, it stays where it is put.
  movementController->running = false;
  // Raised last, because BossManager's handler parks the boss and lets go of it; perception and
  // movement must be off by then.
  OnBossDefeated.Raise();
}

// Perception is left running on purpose of its callers: AttackOver still needs it to measure the
// flight, while the early stops switch it off themselves.
void BomberBossBehaviour::finishBehaviour() {
  if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(this);
  if (perception) perception->OnEnemyReachedMaximunDistanceToPlayer.Remove(this, &BomberBossBehaviour::Defeat);
  if (randomMovementBehaviour) randomMovementBehaviour->StopBehaviour();
  if (bombLauncher) bombLauncher->StopBehaviour();
}

// Movement is left as it is here, while the revive and abort paths also stop it.
void BomberBossBehaviour::OnPlayerDead() {
  finishBehaviour();
  if (perception) perception->StopBehaviour();
}

void BomberBossBehaviour::OnPlayerUsedSaveMe() {
  finishBehaviour();
  if (perception) perception->StopBehaviour();
  if (movementController) movementController->running = false;
  // Its barrels go with the revive: their pool listens to it.
}

void BomberBossBehaviour::abortBehaviour() {
  finishBehaviour();
  if (perception) perception->StopBehaviour();
  if (movementController) movementController->running = false;
  // Takes back the barrels on the road as well, which finishBehaviour leaves alone.
  if (Pull* barrels = bombLauncher ? bombLauncher->Barrels() : nullptr) barrels->disabllePullObjects();
}

}  // namespace game
