// ConsentDialog: the component on the consent panel template. Its four buttons answer yes or
// no (then hide the panel) or open the privacy-policy and terms pages (the question stays open).
#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/services/i_consent_listener.h"

namespace game::Vellox {

class ConsentDialog : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ConsentPanel;
  IConsentListener* listener = nullptr;

  static ConsentDialog* Instance;  // the last panel made
  static bool userConsent;         // the last button answer
  static std::string privacyPolicy;
  static std::string termsofService;

  static void RegisterHandlers();

  void SetConsentListener(IConsentListener* l) { listener = l; }
  void ConsentOK();
  void ConsentKO();
  void ShowTermsOfService();
  void ShowPrivacyPolicy();
  void OpenDialog();
  void CloseDiaglog();
  static void ShowPanel();
  static void ClosePanel();
  static void SetPrivacyPolicyURL(const std::string& address) { privacyPolicy = address; }
  static void SetTermsOfServiceURL(const std::string& address) { termsofService = address; }
  // The two addresses from the consent settings file (assets/consent_settings.json).
  static void LoadAddresses(const std::string& path);

  bool IsShown() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Answer(bool consent);
};

}  // namespace game::Vellox
