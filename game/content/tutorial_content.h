// The first-run tutorial's scene data, as an editor lays it out: the five steps with their
// hints on the run's overlay and texts, and the two tutorial triggers beside the car.
#pragma once

namespace game {

class GameController;
class GUIController;

// Fills the director's tutorialSteps and tutorialColliders. Needs the screens built.
void BuildTutorial(GameController* director, GUIController* gui);

}  // namespace game
