// VelloxPackagesManager: the persistent entry point of the consent check. Made on first use
// as the scene object "VelloxPackagesManager", it lives for the whole application; the loader
// sets itself as `consentDeveloper` and calls SetUp.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/services/i_consent_listener.h"
#include "game/services/user_consent_vxm.h"

namespace game::Vellox {

class VelloxPackagesManager : public engine::Component, public IConsentListener {
 public:
  static VelloxPackagesManager* Instance();
  static VelloxPackagesManager* _current;
  static bool initialized;

  IConsentListener* consentDeveloper = nullptr;

  void SetConsentListener(IConsentListener* listener) { consentDeveloper = listener; }
  // Runs the consent check; the answer may come before this returns.
  void SetUp();
  // Removes the panel instance and tells `consentDeveloper`.
  void ConsentSetted(bool consent) override;
  void OnAuthorizationSetted(const std::string& result);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<UserConsentVXM> checker_;
};

}  // namespace game::Vellox
