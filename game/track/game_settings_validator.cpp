/*
 * Finds two scene objects by name and overwrites tuning values on their components, each half on
 * its own, so a missing boss manager does not keep the theme times from being set.
 */
#include "game/track/game_settings_validator.h"

#include "engine/core/world.h"
#include "game/race/boss_manager.h"
#include "game/track/pattern_system.h"

namespace game {

void GameSettingsValidator::SetGameSettings() {
  if (engine::GameObject* gc = engine::World::Get().FindByName("GameController"))
    if (auto* bosses = gc->GetComponent<BossManager>()) bosses->bossAppearanceProbability = 100;
  if (engine::GameObject* ps = engine::World::Get().FindByName("PatternSystemManager"))
    if (auto* patterns = ps->GetComponent<PatternSystem>()) {
      patterns->themeMinTime = 45;
      patterns->themeMaxTime = 75;
    }
}

}  // namespace game
