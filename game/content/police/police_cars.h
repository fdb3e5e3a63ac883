// The police cars as low-poly models and their templates, and the play scene's police pool:
//   "Police/Cruiser"   an ordinary random police car (black and white, light bar, coin props)
//   "Police/XL"        the large random police car (a heavy black van, wider light bar)
//   "Police/Chaser"    the chasing car (the cruiser with its siren)
#pragma once

namespace game {

class EnemyManager;

void RegisterPoliceTemplates();
// The pool and the radio warning of the play scene (templates registered on first use).
EnemyManager* BuildPolice();

}  // namespace game
