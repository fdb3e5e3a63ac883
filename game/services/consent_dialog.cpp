/*
 * Asks the player for consent on a panel and keeps the last button answer in a static flag.
 * Buttons reach ConsentOK or ConsentKO through the names registered here, and both end in Answer,
 * which tells the listener and hides the panel. Instance, the flag and the two page addresses are
 * static, so LoadAddresses can run before a panel exists, and a later panel finds the same
 * addresses. ShowPanel and ClosePanel act through Instance and do nothing while it is null.
 */
#include "game/services/consent_dialog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/prefs/preference_store.h"
#include "game/services/bridge.h"
#include "game/services/user_consent_vxm.h"

namespace game::Vellox {

ConsentDialog* ConsentDialog::Instance = nullptr;
bool ConsentDialog::userConsent = false;
std::string ConsentDialog::privacyPolicy;
std::string ConsentDialog::termsofService;

void ConsentDialog::RegisterHandlers() {
  using engine::MethodRegistry;
  MethodRegistry::Register<ConsentDialog>("ConsentOK", &ConsentDialog::ConsentOK);
  MethodRegistry::Register<ConsentDialog>("ConsentKO", &ConsentDialog::ConsentKO);
  MethodRegistry::Register<ConsentDialog>("ShowTermsOfService", &ConsentDialog::ShowTermsOfService);
  MethodRegistry::Register<ConsentDialog>("ShowPrivacyPolicy", &ConsentDialog::ShowPrivacyPolicy);
}

void ConsentDialog::LoadAddresses(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    engine::Log::Error("consent: the settings file " + path + " is missing or not valid JSON; the policy buttons open nothing");
    return;
  }
  // An entry that is absent or not a string leaves that address as it was, and the other one is
  // still read.
  if (j.contains("privacy_policy_url") && j["privacy_policy_url"].is_string())
    SetPrivacyPolicyURL(j["privacy_policy_url"].get<std::string>());
  if (j.contains("terms_of_service_url") && j["terms_of_service_url"].is_string())
    SetTermsOfServiceURL(j["terms_of_service_url"].get<std::string>());
}

void ConsentDialog::Awake() { Instance = this; }

void ConsentDialog::OnDestroy() {
  // A newer panel may have taken Instance over in its own Awake; the check keeps the old panel's
  // end from clearing it.
  if (Instance == this) Instance = nullptr;
}

void ConsentDialog::Start() {
  // Answered meanwhile (a stored answer): nothing to ask.
  if (engine::PreferenceStore::Main().GetString(UserConsentVXM::kConsentKey, UserConsentVXM::kNotAnswered) !=
      UserConsentVXM::kNotAnswered)
    CloseDiaglog();
}

bool ConsentDialog::IsShown() const { return ConsentPanel && ConsentPanel->activeInHierarchy(); }

void ConsentDialog::Answer(bool consent) {
  // The flag is set first, so a listener that reads userConsent sees the new answer. The listener
  // is a bare pointer that this class does not own: it must stay valid until it is replaced.
  userConsent = consent;
  if (listener) listener->ConsentSetted(consent);
  if (ConsentPanel) ConsentPanel->SetActive(false);
}

void ConsentDialog::ConsentOK() { Answer(true); }
void ConsentDialog::ConsentKO() { Answer(false); }

namespace {
void Open(const std::string& address, const char* what) {
  if (address.empty()) {
    engine::Log::Error(std::string("consent: no ") + what + " address is configured");
    return;
  }
  Bridge::openUrl(address);
}
}  // namespace

void ConsentDialog::ShowTermsOfService() { Open(termsofService, "terms-of-service"); }
void ConsentDialog::ShowPrivacyPolicy() { Open(privacyPolicy, "privacy-policy"); }

void ConsentDialog::OpenDialog() {
  if (ConsentPanel) ConsentPanel->SetActive(true);
}

void ConsentDialog::CloseDiaglog() {
  // Hides the panel of Instance, even when called on another dialog.
  if (Instance && Instance->ConsentPanel) Instance->ConsentPanel->SetActive(false);
}

void ConsentDialog::ShowPanel() {
  if (Instance) Instance->OpenDialog();
}

void ConsentDialog::ClosePanel() {
  if (Instance) Instance->CloseDiaglog();
}

}  // namespace game::Vellox
