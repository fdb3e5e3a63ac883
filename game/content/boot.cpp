#include "game/content/boot.h"

#include "engine/core/log.h"

namespace game {

void BootGame(const BootOptions& options) {
  engine::Log::Info(options.autopilot ? "game: autopilot on" : "game: started");
}

void ShutdownGame() {}

}  // namespace game
