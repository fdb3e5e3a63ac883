/*
 * Puts a term's translation on a label at each enable, remembering the term so that later
 * translations start from it and not from text already translated.
 */
#include "game/core/localized_asset.h"

#include "engine/ui/label.h"
#include "engine/ui/utf8.h"
#include "game/core/translations_manager.h"

namespace game {

void LocalizedAsset::OnEnable() {
  m_LocalizeTarget = GetComponent<engine::Label>();
  // An empty m_BaseFont marks the first enable; storing "default" for a missing font keeps the
  // block from running again.
  if (m_BaseFont.empty() && m_LocalizeTarget) {
    engine::Font* font = m_LocalizeTarget->activeFont();
    m_BaseFont = font ? font->path() : "default";
    m_DesireSize = static_cast<int>(m_LocalizeTarget->fontSize);
    if (m_TermToTranslate.empty()) m_TermToTranslate = m_LocalizeTarget->text;
  }
  LocalizeAsset();
}

void LocalizedAsset::LocalizeAsset() {
  if (!m_LocalizeTarget) return;
  const std::string& term = m_TermToTranslate.empty() ? m_LocalizeTarget->text : m_TermToTranslate;
  LocalizeAsset(m_LocalizeTarget, m_LocalizeFont, m_UpperCaseIt, m_BaseFont, m_DesireSize, term);
}

void LocalizedAsset::LocalizeAsset(engine::Label* target, bool /*localizeFont*/, bool upperCase,
                                   const std::string& /*realFontName*/, int /*orignalSize*/, const std::string& term) {
  if (!target) return;
  std::string text = Localization::GetTermTranslation(term);
  // `term` may refer to target->text itself, so the result is built in a local before the label is
  // overwritten.
  target->text = upperCase ? engine::Utf8ToUpper(text) : text;
}

bool LocalizedAsset::LocalizeFont() { return Localization::IsCJKLanguage(Localization::CurrentLanguage()); }

}  // namespace game
