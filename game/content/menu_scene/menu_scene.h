// The home screen's 3D set at the start of the street: the bank the car has just robbed,
// across the street's end behind the car, with its doors and police figures; the ambient
// particles; the chase camera's "Ini" clip (menu view to chase view, which paces the run
// intro); and the MainMenuSceneController with the set's camera values.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class GameController;

// Builds the set in the scene being built; `camera` is the chase camera's object.
void BuildMenuScene(GameController* director, engine::GameObject* camera);

}  // namespace game
