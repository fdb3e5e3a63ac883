/*
 * Both components draw from SceneryRandom when enabled. PropsRandomAppearance remembers the index
 * it drew, so disabling hides just that prop.
 */
#include "game/track/prop_random.h"

#include "game/track/scenery_random.h"

namespace game {

void PropRangedRandomRotationY::OnEnable() {
  glm::vec3 euler = transform()->eulerAngles();
  euler.y = SceneryRandom::Range(minRotation, maxRotation);
  transform()->SetEulerAngles(euler);
}

// The first frame comes after the first enabling, so the very first enabling shows nothing.
void PropsRandomAppearance::Start() {
  for (engine::GameObject* p : props) p->SetActive(false);
}

void PropsRandomAppearance::OnEnable() { showRandomProp(); }

void PropsRandomAppearance::OnDisable() {
  // An index of -1 means nothing was shown; the upper check covers a list that has become shorter
  // since the draw.
  if (activePropIndex >= 0 && activePropIndex < static_cast<int>(props.size()))
    props[static_cast<size_t>(activePropIndex)]->SetActive(false);
}

void PropsRandomAppearance::showRandomProp() {
  // With a probability of 0.25, a draw of 0.25 shows nothing and 0.3 shows a prop.
  if (!props.empty() && SceneryRandom::value() > showNothingProbability) {
    activePropIndex = SceneryRandom::Range(0, static_cast<int>(props.size()));
    props[static_cast<size_t>(activePropIndex)]->SetActive(true);
  } else {
    activePropIndex = -1;
  }
}

}  // namespace game
