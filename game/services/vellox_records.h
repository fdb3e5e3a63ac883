// Small records of the maker's shared native code: a two-button native dialog, a one-button
// message box and the installation's user id. The game itself uses its own Dialog screen.
#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace game::Vellox {

// A native yes/no dialog. OnComplete is raised once, on a later frame: true for the yes
// button, false for any other outcome. The record stays alive until then.
class Dialog {
 public:
  static std::shared_ptr<Dialog> Create(const std::string& title, const std::string& message,
                                        const std::string& yes, const std::string& no);
  engine::Event<bool> OnComplete;
};

// A native message box with the button "Ok"; OnComplete is raised when it closes.
class Message {
 public:
  static std::shared_ptr<Message> Create(const std::string& title, const std::string& content);
  engine::Event<> OnComplete;
};

class User {
 public:
  // The one current user, made on the first call: id from the stored "UserId" when it is set.
  static User* Generate();
  // Stores the id under "UserId" and flushes, only while idSaved is false.
  void SaveIdIfNeeded();
  void generateUserId() {}

  std::string id;
  bool idSaved = true;

 private:
  void fetchUserId();
};

}  // namespace game::Vellox
