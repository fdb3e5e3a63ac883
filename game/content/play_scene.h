// The play scene: menu and race in one scene, as the editor would lay it out.
#pragma once

namespace game {

// Registers the scene "GamePlay" with the scene manager.
void RegisterPlayScene();

}  // namespace game
