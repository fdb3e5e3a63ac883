/*
 * Keeps the current dialog in a shared pointer, and routes both buttons through Answer, which
 * closes the panel and then raises the event.
 */
#include "game/screens/dialog.h"

#include "game/screens/gui_controller.h"

namespace game {

std::shared_ptr<Dialog> Dialog::instance;

Dialog* Dialog::Create(const std::string& title, const std::string& message, const std::string& yes,
                       const std::string& no) {
  // A new object rather than a cleared one, so handlers added to the previous dialog cannot
  // receive this one's answer.
  instance = std::make_shared<Dialog>();
  GUIController::Instance()->OpenPanelDialog(title, message, yes, no);
  return instance.get();
}

Dialog* Dialog::Create(const std::string& title, const std::string& message) { return Create(title, message, "OK", ""); }

Dialog* Dialog::GetInstance() {
  // Lets a caller attach a handler before any Create has run.
  if (!instance) instance = std::make_shared<Dialog>();
  return instance.get();
}

void Dialog::Answer(bool result) {
  // Hold the answered dialog: its handler may Create the next one, replacing `instance`.
  std::shared_ptr<Dialog> answered = instance ? instance : std::make_shared<Dialog>();
  GUIController::Instance()->ClosePanelDialog();
  answered->OnComplete.Raise(result);
}

void Dialog::OnDialogDone() { Answer(true); }
void Dialog::OnDialogCancel() { Answer(false); }

}  // namespace game
