/*
 * Scene components that do their work once in Start, plus a debug panel whose buttons reach their
 * methods through names put in the method registry. Language changes go through Localization, and
 * the panel's label is then rewritten from what Localization reports.
 */
#include "game/core/scene_helpers.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/label.h"
#include "game/core/game_loader.h"
#include "game/core/translations_manager.h"
#include "game/services/app_event_handler.h"

namespace game {

void PersistentObjectTrhoughScenes::Start() { engine::DontDestroyOnLoad(gameObject()); }

void DisableOnAndroid::Start() { gameObject()->SetActive(false); }

// Hides the object unconditionally; no build type is tested here.
void HideOnProductionBuild::Start() { gameObject()->SetActive(false); }

void TextVersion::Start() {
  if (auto* label = GetComponent<engine::Label>()) label->text = AppEventHandlerData::Instance()->bundleVersionAndroid;
}

// ---- debug panel ------------------------------------------------------------------------------

void DebugController::RegisterHandlers() {
  using engine::MethodRegistry;
  // The registry finds these methods by text, so a renamed method must keep its string or whatever
  // looks it up has to change too.
  MethodRegistry::Register<DebugController>("OpenAdTest", &DebugController::OpenAdTest);
  MethodRegistry::Register<DebugController>("ResetData", &DebugController::ResetData);
  MethodRegistry::Register<DebugController>("ChangeLanguage", &DebugController::ChangeLanguage);
  MethodRegistry::Register<DebugController>("Reload", &DebugController::Reload);
}

std::string DebugController::NextLanguage(const std::vector<std::string>& languages, const std::string& current) {
  if (languages.empty()) return current;
  auto it = std::find(languages.begin(), languages.end(), current);
  // The order of the tests matters: an unknown language stops at the first one, because the end
  // iterator must not be advanced. With English and French listed, English gives French, while
  // French or an unlisted Spanish gives English.
  if (it == languages.end() || ++it == languages.end()) return languages.front();
  return *it;
}

void DebugController::Start() { ShowLanguage(); }

void DebugController::ShowLanguage() {
  if (engine::Label* l = currentLanguageLabel.get()) l->text = Localization::CurrentLanguage();
}

void DebugController::OpenAdTest() {
  engine::Log::Info("TESTMEDIATION");
  engine::Log::Info("MEDIATION");
}

// Every key goes; the next flush writes the empty store.
void DebugController::ResetData() { engine::PreferenceStore::Main().DeleteAll(); }

void DebugController::ChangeLanguage() {
  LanguageSource* source = Localization::FirstSource();
  // Without a language source the current language and the label stay as they are.
  if (!source) return;
  Localization::SetCurrentLanguage(NextLanguage(source->GetLanguages(), Localization::CurrentLanguage()));
  ShowLanguage();
}

void DebugController::Reload() { engine::Scenes::LoadAsync(GameLoader::kLoaderScene); }

}  // namespace game
