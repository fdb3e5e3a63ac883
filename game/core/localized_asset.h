// LocalizedAsset: a component on a UI label that shows the translation of its term whenever it
// is enabled. The term is set by the scene, or taken from the label's own text the first time.
// Depends on engine/ui (Label) and the term lookup.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Label;
}

namespace game {

class LocalizedAsset : public engine::Component {
 public:
  engine::Label* m_LocalizeTarget = nullptr;  // the label on the same object (taken when enabled)
  bool m_UpperCaseIt = false;
  bool m_LocalizeFont = true;                 // kept for the scene; fonts are not switched
  std::string m_TermToTranslate;
  std::string m_BaseFont;                     // the label's font when first enabled
  int m_DesireSize = 0;                       // and its size

  engine::Label* localizeTarget() const { return m_LocalizeTarget; }
  bool upperCaseIt() const { return m_UpperCaseIt; }
  bool localizeFont() const { return m_LocalizeFont; }

  void OnEnable() override;

  // Translates the label again (after the term or the language changed).
  void LocalizeAsset();
  // Translates one label: its text becomes the term's translation (upper-cased when asked).
  // Only `target`, `upperCase` and `term` are acted on.
  static void LocalizeAsset(engine::Label* target, bool localizeFont, bool upperCase, const std::string& realFontName,
                            int orignalSize, const std::string& term);
  // True when the current language needs its own font (Chinese, Japanese, Korean).
  static bool LocalizeFont();
};

}  // namespace game
