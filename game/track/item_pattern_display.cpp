#include "game/track/item_pattern_display.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/track/pattern_system.h"

namespace game {

void ItemPatternDisplay::Update() {
  PatternSystem* generator = PatternSystem::instance;
  if (generator && generator->loadingComplete) Record(generator->CurrentItemPatternIndex());
}

// Entries fill in order, each only when the one before holds a value other than "unseen" and
// other than the current one; once all four hold values, a new value shifts them down.
void ItemPatternDisplay::Record(int current) {
  if (patternIndexes[0] == -2) {
    patternIndexes[0] = current;
    return;
  }
  for (size_t i = 1; i < patternIndexes.size(); ++i) {
    if (patternIndexes[i] != -2) continue;
    if (patternIndexes[i - 1] != -2 && patternIndexes[i - 1] != current) patternIndexes[i] = current;
    return;
  }
  if (patternIndexes[3] == current) return;
  for (size_t i = 0; i + 1 < patternIndexes.size(); ++i) patternIndexes[i] = patternIndexes[i + 1];
  patternIndexes[3] = current;
}

std::string ItemPatternDisplay::Label() const {
  return engine::Str("Current Pattern: ", patternIndexes[0], "\nNextPattern: ", patternIndexes[1]);
}

glm::ivec4 ItemPatternDisplay::LabelRect(int screenWidth, int screenHeight) {
  return {0, screenHeight - screenHeight / 25, screenWidth, screenHeight / 50};
}

}  // namespace game
