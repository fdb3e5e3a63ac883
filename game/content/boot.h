// Start-up of the game: registers templates and scenes and opens the first scene.
#pragma once

namespace game {

struct BootOptions {
  bool headless = false;
  bool autopilot = false;
};

// Installs the engine's systems the game runs on, in the order they depend on each other:
// input, physics, animation, screens, sound (with its recipes) and drawing. A headless run
// draws nothing and plays to the null sound device; a window must be open before a drawn run.
void InstallEngine(bool headless, bool soundOutput);
// Registers the game's content and loads its first scene.
void BootGame(const BootOptions& options);
// Called once before the program exits (flushes stored data).
void ShutdownGame();

}  // namespace game
