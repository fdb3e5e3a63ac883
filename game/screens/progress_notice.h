// The home screen's notice about the player's saved progress: shows every PlayerNotice
// (a store that cannot be loaded or saved, a save from a newer version) on a card, and hides
// the card while there is none. Redraws only when a notice is added.
#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

class ProgressNotice : public engine::Component {
 public:
  // ---- scene references
  engine::Ref<engine::GameObject> card;  // shown while there is a notice
  engine::Ref<engine::Label> label;

  void Start() override;
  void Update() override;

 private:
  uint64_t shownVersion_ = UINT64_MAX;
};

}  // namespace game
