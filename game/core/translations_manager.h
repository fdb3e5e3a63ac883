// Term lookup: the localized texts of the game.
// LanguageSource is one term source (a table of terms, each with a description and a text per
// language), read from assets/texts/<name>.json. Localization is the small package around the
// sources: the registered sources and the current language. TranslationsManager is the game's
// lookup object over the source "GameLanguages".
// A missing term shows its id and is logged once. Depends on engine/core, engine/platform,
// nlohmann-json.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

// ---- term source -------------------------------------------------------------------------

// One term: its full id ("TEXTOS/TEXTO_52"), its description (missions are read from it) and
// its text per language, in the order of the source's languages (empty: not translated).
struct TermData {
  std::string Term;
  std::string Description;
  std::vector<std::string> Languages;
};

struct LanguageData {
  std::string Name;  // "English"
  std::string Code;  // "en"
};

class LanguageSource {
 public:
  // ---- loading
  // Reads a source from its JSON text. Bad text: logs the problem (naming `origin`) and
  // leaves an empty source; a bad entry is logged and skipped.
  bool LoadFromText(const std::string& text, const std::string& origin);
  bool LoadFromFile(const std::string& path);

  // ---- queries
  const std::string& name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::vector<TermData>& mTerms() const { return terms_; }
  const std::vector<LanguageData>& mLanguages() const { return languages_; }
  const TermData* GetTermData(const std::string& term) const;
  std::vector<std::string> GetTermsList() const;
  std::vector<std::string> GetLanguages() const;
  // Index of a language by name or code, -1 when absent.
  int GetLanguageIndex(const std::string& languageNameOrCode) const;
  // The term's text in the language; a term without a text there falls back to the first
  // language that has one. False when the source does not hold the term.
  bool TryGetTranslation(const std::string& term, const std::string& language, std::string* out) const;

  // ---- editing
  void AddTerm(TermData term);  // replaces a term of the same id
  void RemoveLanguage(const std::string& languageName);

 private:
  std::string name_;
  std::vector<TermData> terms_;
  std::vector<LanguageData> languages_;
};

// ---- the package ---------------------------------------------------------------------------

struct Localization {
  // The source by name, loaded from assets/texts/<name>.json on first use and registered.
  static std::shared_ptr<LanguageSource> GetSource(const std::string& name);
  // Registered sources, in registration order (the first is the game's main source).
  static const std::vector<std::shared_ptr<LanguageSource>>& Sources();
  static void AddSource(std::shared_ptr<LanguageSource> source);
  // The first registered source, loading "GameLanguages" when none is.
  static LanguageSource* FirstSource();

  // The current language's name. Defaults to the system language ($LANGUAGE/$LC_ALL/$LANG)
  // when the main source holds it, else to the source's first language.
  static std::string CurrentLanguage();
  static void SetCurrentLanguage(const std::string& languageNameOrCode);
  // Chinese, Japanese or Korean: these need a font of their own.
  static bool IsCJKLanguage(const std::string& language);

  // The term's text in the current language from the first source that holds it; a missing
  // term gives the id itself and a warning (once per id).
  static std::string GetTermTranslation(const std::string& term);
  // The same from one source.
  static std::string Translate(const LanguageSource* source, const std::string& term);

  // How many source files were read (tests: a source loads once).
  static int LoadCount();
  static void Reset();  // tests: forgets every source and the language choice
};

// ---- the game's lookup object ---------------------------------------------------------------

class TranslationsManager {
 public:
  // The term source "GameLanguages", loaded when the manager is made.
  std::shared_ptr<LanguageSource> localizationSource;

  static TranslationsManager* instance;
  static TranslationsManager* Instance();  // made on first use

  std::string GetTranslationWithFullId(const std::string& id) const;
  std::string GetTranslationWithCategoryAndId(const std::string& category, const std::string& id) const;
  std::vector<std::string> Languages() const;
  void RemoveLanguage(const std::string& languageName);

  // Tests: drops the instance (the next Instance() makes a fresh one).
  static void ResetForTests();

 private:
  TranslationsManager();
};

}  // namespace game
