/*
 * Opens links and mails through the bridge and, when that fails, shows a translated notice on a
 * card. Show is static and works on the registered instance; Update counts the time and hides the
 * card after kShowSeconds.
 */
#include "game/screens/link_notice.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/core/translations_manager.h"
#include "game/services/bridge.h"

namespace game {

LinkNotice* LinkNotice::instance = nullptr;

bool LinkNotice::OpenUrl(const std::string& url) {
  if (Vellox::Bridge::openUrl(url)) return true;
  Show(Localization::GetTermTranslation("TEXTOS/LINK_NOT_OPENED"));
  return false;
}

bool LinkNotice::SendMail(const std::string& subject, const std::string& address) {
  if (Vellox::Bridge::sendMail(subject, address)) return true;
  Show(Localization::GetTermTranslation("TEXTOS/MAIL_NOT_OPENED"));
  return false;
}

void LinkNotice::Show(const std::string& text) {
  engine::Log::Info("link notice: " + text);
  LinkNotice* self = instance;
  // Without an instance the text is only logged.
  if (!self) return;
  if (self->label) self->label->text = text;
  // A repeated failure restarts the count, so the new text gets its full time.
  self->shownFor_ = 0;
  if (self->card) {
    // Shown again so its pop replays.
    self->card->SetActive(false);
    self->card->SetActive(true);
  }
}

bool LinkNotice::IsShowing() const { return card && card->activeInHierarchy(); }

void LinkNotice::Awake() {
  instance = this;
  if (card) card->SetActive(false);
}

void LinkNotice::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LinkNotice::Update() {
  if (!card || !card->activeSelf()) return;
  // Unscaled time lets the notice expire even while the game's time scale is zero.
  shownFor_ += engine::Time::unscaledDeltaTime;
  if (shownFor_ >= kShowSeconds) card->SetActive(false);
}

}  // namespace game
