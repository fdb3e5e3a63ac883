// Start-up of the game: registers templates and scenes and opens the first scene.
#pragma once

namespace game {

struct BootOptions {
  bool headless = false;
  bool autopilot = false;
};

// Registers the game's content and loads its first scene.
void BootGame(const BootOptions& options);
// Called once before the program exits (flushes stored data).
void ShutdownGame();

}  // namespace game
