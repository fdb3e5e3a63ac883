// Dialog: the game's modal yes/no dialog over the screen manager's dialog panel. One dialog is
// current at a time; each Create replaces it.
// Its OnComplete starts empty (raising it then does nothing) and the caller adds its handler.
// The panel closes before the handler runs, so a handler may open the next dialog.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace game {

class Dialog {
 public:
  // true: yes, false: no.
  engine::Event<bool> OnComplete;

  static std::shared_ptr<Dialog> instance;

  // A fresh current dialog with the panel open on these texts.
  static Dialog* Create(const std::string& title, const std::string& message, const std::string& yes,
                        const std::string& no);
  // One button: yes reads "OK", no is empty.
  static Dialog* Create(const std::string& title, const std::string& message);
  // The current dialog, made (without opening the panel) when there is none.
  static Dialog* GetInstance();

  // Bound to the yes and no buttons: close the panel, then answer.
  static void OnDialogDone();
  static void OnDialogCancel();

 private:
  static void Answer(bool result);
};

}  // namespace game
