/*
 * Decides when a boss appears during a run and keeps the counts around it. Start creates the
 * bosses once and parks them; Update counts running time and then draws by chance, and BringInBoss
 * waits for open road before ShowRandomBoss activates one. Defeat, revive, a new run and the end
 * of a run all lead to ResetSelectedBoss, which parks the boss and lets items appear again.
 * bossAppearances is both the boss's difficulty and the base of the level names that are logged.
 */
#include "game/race/boss_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/race/boss_behaviour.h"
#include "game/race/game_controller.h"
#include "game/services/bridge.h"
#include "game/track/pattern_system.h"

namespace game {

// Set in Awake and cleared in OnDestroy only if it still points to the same object, so an old
// manager going away does not wipe out a newer one. The static counters do nothing while it is
// null.
BossManager* BossManager::instance_ = nullptr;

namespace {
constexpr float kMusicFade = 1;  // seconds
constexpr const char* kBringIn = "BringInBoss";

void ItemsOnNewFloors(bool on) {
  if (PatternSystem::instance) PatternSystem::instance->ShouldInstantiateItems(on);
}
}  // namespace

void BossManager::CountBarrelHit() {
  if (instance_) ++instance_->runCounts.barrelHits;
}

void BossManager::CountBarrelThrown() {
  if (instance_) ++instance_->runCounts.barrelsThrown;
}

void BossManager::LogGame(const std::string& action, const std::string& label) {
  // In a first-time session the label gets a suffix: "Start" is logged as "Start_ftue".
  Vellox::Bridge::logEventGoogleAnalytics("Game", action, GameData::IsFirstTimeUse() ? label + "_ftue" : label);
}

void BossManager::Awake() { instance_ = this; }

void BossManager::OnDestroy() {
  // The director may be gone already when the whole scene goes.
  if (gameController && GameController::Instance() == gameController) {
    gameController->OnPlayerUsedSaveMe.Remove(this, &BossManager::OnPlayerUsedSaveMe);
    gameController->OnGameFinished.Remove(this, &BossManager::OnGameFinished);
    gameController->OnPlay.Remove(this, &BossManager::OnPlay);
  }
  if (instance_ == this) instance_ = nullptr;
}

void BossManager::Start() {
  hasFirstBossAppeared = false;
  showingBoss = false;
  timeSinceLastBossAppearance = 0;
  bossAppearances = 0;
  levelReachedLastGame.clear();
  gameController = GameController::Instance();
  if (gameController) {
    gameController->OnPlayerUsedSaveMe.Add(this, &BossManager::OnPlayerUsedSaveMe);
    gameController->OnGameFinished.Add(this, &BossManager::OnGameFinished);
    gameController->OnPlay.Add(this, &BossManager::OnPlay);
  }
  selectedBoss = nullptr;
  bossInstances.clear();
  for (const std::string& name : bossPrefabs) {
    const engine::Template* t = engine::Templates::Find(name);
    if (!t) {
      engine::Log::Error("BossManager: no boss template \"" + name + "\"");
      continue;
    }
    engine::GameObject* o = engine::Instantiate(t, kParked, glm::quat(1, 0, 0, 0));
    auto* boss = o->GetComponent<BossBehaviour>();
    if (!boss) {
      engine::Log::Error("BossManager: template \"" + name + "\" is not a boss");
      continue;
    }
    // Called by hand, once per boss, so its components and reward bag are ready before the first
    // Activate.
    boss->OnStart();
    bossInstances.push_back(boss);
  }
}

bool BossManager::hasPassedEnoughTimeToBossAppearance() const {
  // The first boss of the scene has its own waiting time; after one has appeared, the time between
  // bosses applies.
  const float wait = hasFirstBossAppeared ? minimunTimeBetweenBossAppearances : minimunTimeUntilFirstTimeBossAppears;
  return timeSinceLastBossAppearance >= wait;
}

void BossManager::Update() {
  if (!gameController || !gameController->PlayerIsRunning()) return;
  if (GameData::LoadTutorial() || BossIsOnScene()) return;
  timeSinceLastBossAppearance += engine::Time::deltaTime;
  // The draw is repeated every frame once the wait is over, so the value is a chance per frame. At
  // 1 percent and 60 frames a second a boss comes after about 100 frames, or 1.7 s, on average.
  if (hasPassedEnoughTimeToBossAppearance() && bossAppearanceProbability > 0 &&
      engine::Random::Range(0.0f, 100.0f) < bossAppearanceProbability)
    StartRoutine(kBringIn, BringInBoss());
}

engine::Routine BossManager::BringInBoss() {
  showingBoss = true;
  // A tunnel or a multi-floor stretch is finished first: the boss needs open road.
  while (PatternSystem::instance && PatternSystem::instance->IsMakingComplexPattern()) co_await engine::NextFrame();
  // Checked again because the wait above can last many frames.
  if (GameData::LoadTutorial()) {
    showingBoss = false;
    co_return;
  }
  // Items stay off new floors during the fight; ResetSelectedBoss turns them on again.
  ItemsOnNewFloors(false);
  ShowRandomBoss();
  LogGame("Level" + std::to_string(bossAppearances), "End");
}

void BossManager::ShowRandomBoss() {
  if (bossInstances.empty()) {
    showingBoss = false;
    ItemsOnNewFloors(true);
    return;
  }
  BossBehaviour* boss = bossInstances[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bossInstances.size())))];
  selectedBoss = boss;
  boss->OnBossDefeated.Remove(this, &BossManager::OnBossDefeated);
  boss->OnBossDefeated.Add(this, &BossManager::OnBossDefeated);
  // Raised before Activate, so the first boss of a run gets difficulty 1.
  ++bossAppearances;
  ++runCounts.bosses;
  boss->Activate(bossAppearances);
  hasFirstBossAppeared = true;
}

void BossManager::OnBossDefeated() {
  ++runCounts.defeated;
  // The count still includes the boss just beaten: after the first one, "Level2" starts.
  LogGame("Level" + std::to_string(bossAppearances + 1), "Start");
  ResetSelectedBoss();
}

void BossManager::ResetSelectedBoss() {
  // Without a selected boss only the items are switched back on; showingBoss and the waiting time
  // are left to the caller.
  if (selectedBoss) {
    selectedBoss->transform()->SetPosition(kParked);
    selectedBoss->OnBossDefeated.Remove(this, &BossManager::OnBossDefeated);
    selectedBoss = nullptr;
    showingBoss = false;
    timeSinceLastBossAppearance = 0;
  }
  ItemsOnNewFloors(true);
}

void BossManager::StopBringIn() { StopRoutine(kBringIn); }

void BossManager::OnPlayerUsedSaveMe() {
  if (!BossIsOnScene()) return;
  SoundManager::ChangeMusicTo(SoundManager::mainMusicName, kMusicFade);
  // Revived while the boss was still being brought in: none was counted yet, so none is taken off.
  StopBringIn();
  if (selectedBoss) {
    selectedBoss->abortBehaviour();
    ResetSelectedBoss();
    // The boss shown after the delay is counted again, so it comes back at the same difficulty: 2
    // drops to 1 and returns to 2.
    --bossAppearances;
  }
  showingBoss = false;
  // Needed after ResetSelectedBoss, which has just turned the items on.
  ItemsOnNewFloors(false);
  if (TimerManager* timers = TimerManager::Instance()) timers->AddTimer(kReviveDelay, [this] { ShowRandomBoss(); }, this, false);
}

void BossManager::OnPlay() {
  levelReachedLastGame.clear();
  // The run's counts are cleared here and not in ResetAll, so they can still be read after a run
  // has finished.
  runCounts = {};
  ResetAll();
}

void BossManager::OnGameFinished() {
  // Worked out before ResetAll sets the count to 0, and kept until the next OnPlay. A run ending
  // during the second boss gives "Boss2"; one ending after beating it gives "Level3".
  if (levelReachedLastGame.empty())
    levelReachedLastGame = BossIsOnScene() ? "Boss" + std::to_string(bossAppearances) : "Level" + std::to_string(bossAppearances + 1);
  ResetAll();
}

void BossManager::ResetAll() {
  // Drops a boss still waiting for the revive delay, which would otherwise appear after the reset.
  if (TimerManager* timers = TimerManager::Instance()) timers->RemoveAllTimersFrom(this);
  StopBringIn();
  bossAppearances = 0;
  SoundManager::ChangeMusicTo(SoundManager::mainMusicName, kMusicFade);
  // A boss left mid-fight must not go on fighting from where it is parked.
  if (selectedBoss) selectedBoss->abortBehaviour();
  ResetSelectedBoss();
  // Repeated for a run that ends while a boss is still being brought in: none is selected then, so
  // ResetSelectedBoss does not clear it.
  showingBoss = false;
  timeSinceLastBossAppearance = 0;
}

}  // namespace game
