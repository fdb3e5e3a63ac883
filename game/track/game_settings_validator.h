// Writes three tuning values into the scene: a boss on every chance, and themes of 45 to 75 s.
// Nothing calls it; it is kept for tuning sessions.
#pragma once

namespace game {

struct GameSettingsValidator {
  // Objects that are missing, or lack the component, are skipped.
  static void SetGameSettings();
};

}  // namespace game
