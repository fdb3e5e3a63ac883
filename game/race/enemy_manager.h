// The police pool of the play scene: the chasing car, the ordinary random cars and the XL
// car, each made once from its template at scene creation and parked inactive; never
// destroyed.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace game {

class ControllerEnemyFollow;
class ControllerEnemyRandom;

class EnemyManager : public engine::Component {
 public:
  // ---- template names (set by the scene builder)
  std::vector<std::string> randomEnemyPrefabs;
  std::string followerEnemyPrefab;
  std::string specialEnemyPrefab;  // its isEnemyRandomXL is set in the template
  int maxRandomEnemies = 3;

  // ---- the pool (built in Awake)
  std::vector<ControllerEnemyRandom*> randomEnemies;
  ControllerEnemyRandom* specialEnemy = nullptr;
  ControllerEnemyFollow* followerEnemy = nullptr;
  static inline const glm::vec3 enemyDisabledPosition{-100, -100, -100};

  static EnemyManager* instance;
  static EnemyManager* Instance() { return instance; }
  int MaxRandomEnemies() const { return maxRandomEnemies; }
  ControllerEnemyRandom* SpecialEnemy() const { return specialEnemy; }
  engine::GameObject* SpecialEnemyObject() const;
  ControllerEnemyFollow* FollowerEnemy() const { return followerEnemy; }

  void Awake() override;
  void OnDestroy() override;

  // The ordinary random cars' scene objects (the XL car excluded).
  std::vector<engine::GameObject*> GetAllRandomEnemies() const;
  void DisableEnemies();
  void DisableRandomEnemies();
};

}  // namespace game
