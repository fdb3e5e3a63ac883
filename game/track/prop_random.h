// Props that vary at every enabling: a random turn about the vertical axis
// (PropRangedRandomRotationY) and one prop shown out of several, or none
// (PropsRandomAppearance).
#pragma once

#include <vector>

#include "engine/core/object.h"

namespace game {

class PropRangedRandomRotationY : public engine::Component {
 public:
  float maxRotation = 360, minRotation = 0;  // degrees

  void OnEnable() override;
};

class PropsRandomAppearance : public engine::Component {
 public:
  float showNothingProbability = 0;           // 0 to 1
  std::vector<engine::GameObject*> props;     // children of the object
  int activePropIndex = -1;

  void Awake() override { activePropIndex = -1; }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void showRandomProp();
};

}  // namespace game
