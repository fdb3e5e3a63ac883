/*
 * Polls the notice version each frame and rebuilds the joined text only when it differs from the
 * shown one.
 */
#include "game/screens/progress_notice.h"

#include "engine/core/player_notice.h"
#include "engine/ui/label.h"

namespace game {

// shownVersion_ starts at UINT64_MAX, so this draws even at version 0.
void ProgressNotice::Start() { Update(); }

void ProgressNotice::Update() {
  const uint64_t version = engine::PlayerNotice::Version();
  if (version == shownVersion_) return;
  shownVersion_ = version;
  std::string text;
  for (const std::string& notice : engine::PlayerNotice::All()) text += (text.empty() ? "" : "\n") + notice;
  if (label) label->SetText(text);
  if (card) card->SetActive(!text.empty());
}

}  // namespace game
