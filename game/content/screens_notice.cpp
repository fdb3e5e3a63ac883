// The progress notice of the home screen: a card across the middle, under the title and clear
// of the Play button, shown only while a problem with the saved progress stands.
#include "engine/ui/ui.h"
#include "game/content/screens_build.h"
#include "game/content/screens_kit.h"
#include "game/screens/progress_notice.h"

namespace game {

using namespace screens_kit;

void AddProgressNotice(engine::Widget* home) {
  engine::Widget* holder = AddBox(home, "ProgressNotice", {0.5f, 0.5f}, {0, 10}, {980, 150});
  engine::Sprite* card = AddCard(holder, "Card", {0.55f, 0.08f, 0.1f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {980, 150}, 3);
  engine::Label* text = AddLabel(card, "Text", "", 26, {0.5f, 0.5f}, {0, 0}, {930, 130}, kWhite, 4);
  auto* notice = holder->gameObject()->AddComponent<ProgressNotice>();
  notice->card = card->gameObject();
  notice->label = text;
  card->gameObject()->SetActive(false);
}

}  // namespace game
