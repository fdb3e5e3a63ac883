// The screens of the play scene, as an editor lays them out: the UI root with its cameras, the
// screen manager, the button handlers and the wait overlay, and every panel with its widgets.
#pragma once

namespace game {

class GUIController;

// Builds the screens into the scene being built and wires the screen manager's references.
GUIController* BuildScreens();

}  // namespace game
