/*
 * Keeps one consent manager alive across scene changes and passes the consent answer on to the
 * loader. SetUp creates the checker with this object as listener, ConsentSetted clears the panel
 * and forwards the answer, and OnAuthorizationSetted feeds a result in through a short-lived
 * checker. `consentDeveloper` has to be set before SetUp, or an early answer reaches nobody.
 */
#include "game/services/vellox_packages_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/user_consent_vxm.h"

namespace game::Vellox {

VelloxPackagesManager* VelloxPackagesManager::_current = nullptr;
bool VelloxPackagesManager::initialized = false;

VelloxPackagesManager* VelloxPackagesManager::Instance() {
  if (!_current) {
    // Set here, not only in Awake: a scene being built defers Awake, and the loader asks for
    // the manager while its own scene is built.
    _current = engine::GameObject::Create("VelloxPackagesManager")->AddComponent<VelloxPackagesManager>();
    initialized = true;
  }
  return _current;
}

void VelloxPackagesManager::Awake() {
  // A second copy removes its own component and leaves `_current` alone, so the first one stays in
  // charge.
  if (_current && _current != this) {
    engine::Destroy(this);
    return;
  }
  _current = this;
  initialized = true;
  engine::DontDestroyOnLoad(gameObject());
}

void VelloxPackagesManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live manager.
  if (_current == this) {
    _current = nullptr;
    initialized = false;
  }
}

void VelloxPackagesManager::SetUp() {
  engine::DontDestroyOnLoad(gameObject());
  checker_ = std::make_unique<UserConsentVXM>();
  // The listener goes in before CheckConsent, which may answer before it returns.
  checker_->SetConsentListener(this);
  checker_->CheckConsent();
}

void VelloxPackagesManager::ConsentSetted(bool consent) {
  if (engine::GameObject* panel = engine::World::Get().FindByName(std::string(UserConsentVXM::kPanelTemplate) + "(Clone)"))
    engine::Destroy(panel);
  if (consentDeveloper) consentDeveloper->ConsentSetted(consent);
}

void VelloxPackagesManager::OnAuthorizationSetted(const std::string& result) {
  UserConsentVXM checker;
  checker.SetConsentListener(this);
  checker.OnAuthorizationSetted(result);
}

}  // namespace game::Vellox
