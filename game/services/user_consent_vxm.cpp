/*
 * Settles the player's consent from the settings, the stored answer or a dialog, and passes it to
 * consentListener. CheckConsent is the entry, and it may answer before it returns, so the listener
 * has to be set beforehand. The dialog answers later through ConsentSetted, the same method that
 * handles known answers; failures go through AnswerWithoutStoring instead.
 */
#include "game/services/user_consent_vxm.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/ui_root.h"
#include "game/services/consent_dialog.h"
#include "game/services/vellox_tools_object.h"

namespace game::Vellox {

namespace {
constexpr float kCanvasVirtualHeight = 720.0f;
// A screen-space overlay with sorting order 1: drawn over the game's own screens (depth 10, 11).
constexpr int kCanvasSortingOrder = 1;
// 20 + 1 = 21, above both screen depths.
constexpr float kCanvasCameraDepth = 20.0f + kCanvasSortingOrder;
}  // namespace

void UserConsentVXM::CheckConsent() {
  const auto settings = settingsFile.empty() ? VelloxToolsObject::Load() : VelloxToolsObject::LoadFile(settingsFile);
  if (!settings) {
    engine::Log::Error("consent: the SDK settings asset could not be read; answering \"not consented\" without storing");
    AnswerWithoutStoring();
    return;
  }
  // Tested before the stored answer, so it overrides an earlier "OK" and replaces it with "KO" in
  // the store.
  if (settings->isChildDirected) {
    ConsentSetted(false);
    return;
  }
  const std::string stored = engine::PreferenceStore::Main().GetString(kConsentKey, kNotAnswered);
  if (stored == kNotAnswered) {
    ShowConsent();
    return;
  }
  // Any text other than "OK" counts as a refusal and is written back as "KO".
  ConsentSetted(stored == kConsented);
}

void UserConsentVXM::ShowConsent() {
  const engine::Template* tpl = engine::Templates::Find(kPanelTemplate);
  if (!tpl) {
    engine::Log::Error(std::string("consent: no panel template \"") + kPanelTemplate +
                       "\"; answering \"not consented\" without storing");
    AnswerWithoutStoring();
    return;
  }
  engine::GameObject* panel = engine::Instantiate(tpl);
  engine::GameObject* canvas = FindOrCreateCanvas();
  panel->transform()->SetParent(canvas->transform(), false);
  auto* dialog = panel->GetComponent<ConsentDialog>();
  if (!dialog) {
    engine::Log::Error("consent: the panel template has no ConsentDialog; answering \"not consented\" without storing");
    // Removes the panel already placed on the canvas; with no dialog to answer, it would stay on
    // the screen.
    engine::World::Get().DestroyNow(panel);
    AnswerWithoutStoring();
    return;
  }
  // The panel spans the canvas whatever the window's shape.
  if (auto* root = canvas->GetComponent<engine::UIRoot>())
    if (auto* w = panel->GetComponent<engine::Widget>()) {
      w->leftAnchor = {root, 0, 0};
      w->bottomAnchor = {root, 0, 0};
      w->rightAnchor = {root, 1, 0};
      w->topAnchor = {root, 1, 0};
    }
  // The dialog reports to this object, which therefore has to live until the player has answered.
  dialog->listener = this;
}

engine::GameObject* UserConsentVXM::FindOrCreateCanvas() {
  // An existing canvas is used as it is and may lack a UIRoot, which is why ShowConsent checks for
  // one before anchoring.
  if (engine::GameObject* canvas = engine::World::Get().FindByName(kCanvasName)) return canvas;
  engine::UIRootDef def;
  def.name = kCanvasName;
  def.manualHeight = kCanvasVirtualHeight;
  def.with3DCamera = false;
  def.cameraDepth = kCanvasCameraDepth;
  def.position = {0.0f, -9000.0f, 0.0f};  // apart from the screens' own root
  return engine::UIRoot::Create(def)->gameObject();
}

void UserConsentVXM::ConsentSetted(bool consent) {
  engine::PreferenceStore& store = engine::PreferenceStore::Main();
  // Stored before the listener is told, so a listener that reads the key finds the new answer. A
  // failed save is logged and the listener is still told.
  store.SetString(kConsentKey, consent ? kConsented : kRefused);
  // The answer must survive a crash right after it: it is asked only once.
  if (store.IsOpen() && !store.Save()) engine::Log::Error("consent: the answer could not be saved");
  if (consentListener) consentListener->ConsentSetted(consent);
}

void UserConsentVXM::OnAuthorizationSetted(const std::string& /*result*/) { ConsentSetted(false); }

// The key keeps its value, so a player who has not answered is asked again at the next check.
void UserConsentVXM::AnswerWithoutStoring() {
  if (consentListener) consentListener->ConsentSetted(false);
}

}  // namespace game::Vellox
