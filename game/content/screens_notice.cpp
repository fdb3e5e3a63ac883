// The progress notice of the home screen: a card across the middle, under the high score and
// clear of the Play button, shown only while a problem with the saved progress stands.
#include "engine/ui/ui.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/progress_notice.h"

namespace game {

using namespace screens_kit;

void AddProgressNotice(engine::Widget* home) {
  // Between the high score and the Play button, clear of the side buttons.
  engine::Widget* holder = AddBox(home, "ProgressNotice", {0.5f, 0.5f}, {0, -22}, {860, 88});
  engine::Sprite* card = AddCard(holder, "Card", {0.55f, 0.08f, 0.1f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {860, 88}, 3);
  engine::Label* text = AddLabel(card, "Text", "", 22, {0.5f, 0.5f}, {0, 0}, {830, 80}, kWhite, 4);
  auto* notice = holder->gameObject()->AddComponent<ProgressNotice>();
  notice->card = card->gameObject();
  notice->label = text;
  card->gameObject()->SetActive(false);
}

}  // namespace game
