// UserConsentVXM: decides whether the consent question must be asked. A child-directed set-up
// (the SDK settings asset) refuses at once; a stored "OK" or "KO" is answered at once; "NON"
// (never answered) shows the "PanelConsent" template under the "Canvas" object and waits for
// its buttons. The answer is stored under "user_consent" and the store is flushed.
#pragma once

#include <string>

#include "game/services/i_consent_listener.h"

namespace engine {
class GameObject;
}

namespace game::Vellox {

class UserConsentVXM : public IConsentListener {
 public:
  static constexpr const char* kConsentKey = "user_consent";
  static constexpr const char* kNotAnswered = "NON";
  static constexpr const char* kConsented = "OK";
  static constexpr const char* kRefused = "KO";
  static constexpr const char* kPanelTemplate = "PanelConsent";
  static constexpr const char* kCanvasName = "Canvas";
  static constexpr const char* kVersion = "1.0.0";

  IConsentListener* consentListener = nullptr;
  std::string settingsFile;  // the SDK settings read; empty: the shipped asset (tests point elsewhere)

  void SetConsentListener(IConsentListener* listener) { consentListener = listener; }
  void CheckConsent();
  void ShowConsent();
  // Stores the answer, flushes it, and reports it.
  void ConsentSetted(bool consent) override;
  void OnAuthorizationSetted(const std::string& result);

  // "Canvas", made (sorting above the game's screens) when the scene has none.
  static engine::GameObject* FindOrCreateCanvas();

 private:
  // Something needed to ask is missing: told as "not consented", nothing stored.
  void AnswerWithoutStoring();
};

}  // namespace game::Vellox
