/*
 * Shows native dialogs whose results come back through events, and holds the one user record with
 * its stored id. Each Create returns the record at once, so the caller can subscribe to OnComplete
 * before the dialog is answered.
 */
#include "game/services/vellox_records.h"

#include "engine/prefs/preference_store.h"
#include "sdk/native_dialogs.h"

namespace game::Vellox {

std::shared_ptr<Dialog> Dialog::Create(const std::string& title, const std::string& message,
                                       const std::string& yes, const std::string& no) {
  auto dialog = std::make_shared<Dialog>();
  sdk::DialogRequest request;
  request.title = title;
  request.message = message;
  request.buttons = {yes, no};
  // The callback holds its own shared_ptr, so the record outlives a caller that drops the returned
  // one. Buttons are listed yes first: index 0 raises true, index 1 raises false.
  sdk::NativeDialogs::Show(std::move(request), [dialog](int button) { dialog->OnComplete.Raise(button == 0); });
  return dialog;
}

std::shared_ptr<Message> Message::Create(const std::string& title, const std::string& content) {
  auto box = std::make_shared<Message>();
  sdk::DialogRequest request;
  request.title = title;
  request.message = content;
  request.buttons = {"Ok"};
  sdk::NativeDialogs::Show(std::move(request), [box](int) { box->OnComplete.Raise(); });
  return box;
}

User* User::Generate() {
  static std::unique_ptr<User> current;
  if (!current) {
    current = std::make_unique<User>();
    current->fetchUserId();
  }
  return current.get();
}

void User::fetchUserId() {
  std::string stored = engine::PreferenceStore::Main().GetString("UserId", "");
  // With nothing stored, the id stays empty.
  if (!stored.empty()) id = stored;
}

void User::SaveIdIfNeeded() {
  if (idSaved) return;
  engine::PreferenceStore::Main().SetString("UserId", id);
  engine::PreferenceStore::Main().Save();
}

}  // namespace game::Vellox
