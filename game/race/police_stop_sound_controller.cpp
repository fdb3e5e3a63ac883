/*
 * Counts the running random enemies near the player on fixed steps of a run and plays the warning
 * when there are enough. Time is added up first, and the cars are counted only once the wait is
 * over.
 */
#include "game/race/police_stop_sound_controller.h"

#include "engine/core/time.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/race/controller_enemy_random.h"
#include "game/race/game_controller.h"

namespace game {

void PoliceStopSoundController::FixedUpdate() {
  GameController* gc = GameController::instace;
  if (!gc || !gc->PlayerIsRunning() || !gc->player) return;
  timeSinceLastStopSound += engine::Time::deltaTime;
  if (timeSinceLastStopSound < minimunTimeBetweenStopSounds) return;
  const float playerZ = gc->player->transform()->position().z;
  int near = 0;
  auto count = [&](const ControllerEnemyRandom* car) {
    // The difference is signed: a player at z 100 and a car at 95 give -5, which passes a limit of
    // 20.
    if (car && car->running && car->transform()->position().z - playerZ <= maximunDistanceToPlayer) ++near;
  };
  // The same cars GetActiveEnemies lists, counted without building the list each step.
  for (const ControllerEnemyRandom* car : gc->enemyRandom) count(car);
  count(gc->enemyRandomXL);
  // Too few cars leave the elapsed time standing, so the first later step with enough cars warns
  // at once.
  if (near < minimunNumberOfEnemiesForReproducingSound) return;
  if (GameData::LoadSound()) SoundManager::Play("PoliceStopAdvice");
  // The wait restarts even when the sound setting kept the warning silent.
  timeSinceLastStopSound = 0;
}

}  // namespace game
