// LinkNotice: what the player sees when a button leaves the game. Pages and the mail program
// open through the facade (http/https and plain mail addresses only, never a shell); when one
// cannot be opened, a short message says so for a few seconds over whatever screen shows.
// Without a screen (tests, tools) the failure is only logged.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

class LinkNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.6f;

  static LinkNotice* instance;
  engine::Ref<engine::GameObject> card;  // shown while the message is up
  engine::Ref<engine::Label> label;

  // Open a web page / the mail program; false (and the message) when it could not be opened.
  static bool OpenUrl(const std::string& url);
  static bool SendMail(const std::string& subject, const std::string& address);
  // Puts `text` up for kShowSeconds (replacing a message that is up).
  static void Show(const std::string& text);
  bool IsShowing() const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float shownFor_ = 0;  // seconds the current message has been up
};

}  // namespace game
