/*
 * Loads tables of localized texts from JSON and looks terms up in them, with a process-wide
 * registry of sources and one current language shared by its callers. Loading builds the language
 * list first, because each term then stores its texts by position in that list. A lookup turns the
 * current language into such a position and falls back to another language's text, then to the
 * term id. TranslationsManager holds the registry's own "GameLanguages" source, so an edit made
 * through it also shows in Localization's lookups.
 */
#include "game/core/translations_manager.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace game {

using engine::Log;
using engine::Str;
using nlohmann::json;

// ---- LanguageSource ------------------------------------------------------------------------

bool LanguageSource::LoadFromText(const std::string& text, const std::string& origin) {
  // Cleared before parsing, so every failed load leaves an empty source rather than a mix of old
  // and new data. The name is not cleared.
  terms_.clear();
  languages_.clear();
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check catches.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error(Str("texts: ", origin, " is not a JSON object; no texts loaded"));
    return false;
  }
  if (doc.contains("name") && doc["name"].is_string()) name_ = doc["name"].get<std::string>();
  // The conditional yields a temporary json, either a copy or a null value; binding it to a const
  // reference keeps it alive to the end of the function.
  const json& languages = doc.contains("languages") ? doc["languages"] : json();
  if (!languages.is_array() || languages.empty()) {
    Log::Error(Str("texts: ", origin, " lists no languages; no texts loaded"));
    return false;
  }
  for (const json& l : languages) {
    if (!l.is_object() || !l.contains("name") || !l["name"].is_string() || !l.contains("code") ||
        !l["code"].is_string()) {
      Log::Error(Str("texts: ", origin, ": a language needs a name and a code; skipped: ", l.dump()));
      continue;
    }
    languages_.push_back({l["name"].get<std::string>(), l["code"].get<std::string>()});
  }
  if (languages_.empty()) {
    Log::Error(Str("texts: ", origin, " has no usable language; no texts loaded"));
    return false;
  }
  const json& terms = doc.contains("terms") ? doc["terms"] : json();
  if (!terms.is_array()) {
    Log::Error(Str("texts: ", origin, " has no term list"));
    // The language list is known to be non-empty here, so a source with languages but no terms
    // counts as loaded.
    return !languages_.empty();
  }
  for (const json& t : terms) {
    if (!t.is_object() || !t.contains("term") || !t["term"].is_string()) {
      Log::Error(Str("texts: ", origin, ": an entry without a term id was skipped: ", t.dump().substr(0, 80)));
      continue;
    }
    TermData term;
    term.Term = t["term"].get<std::string>();
    if (t.contains("description") && t["description"].is_string()) term.Description = t["description"].get<std::string>();
    // One empty slot per accepted language, so a text missing from the file reads as not
    // translated.
    term.Languages.assign(languages_.size(), "");
    if (t.contains("texts") && t["texts"].is_object()) {
      for (auto it = t["texts"].begin(); it != t["texts"].end(); ++it) {
        // Keys match by name or code, so "English" and "en" fill the same slot.
        int index = GetLanguageIndex(it.key());
        if (index < 0 || !it.value().is_string()) {
          Log::Warning(Str("texts: ", origin, ": term ", term.Term, " has a text for an unknown language \"", it.key(), "\""));
          continue;
        }
        term.Languages[static_cast<size_t>(index)] = it.value().get<std::string>();
      }
    }
    // AddTerm overwrites in place, so a repeated term keeps the position of its first listing.
    if (GetTermData(term.Term)) Log::Warning(Str("texts: ", origin, ": term ", term.Term, " is listed twice; the later one wins"));
    AddTerm(std::move(term));
  }
  return true;
}

// Reads the whole file into memory and parses it with the path as the origin in log messages. A
// file that cannot be opened empties the source, as bad text does.
bool LanguageSource::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(Str("texts: cannot open ", path, "; texts will show their term ids"));
    terms_.clear();
    languages_.clear();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadFromText(text.str(), path);
}

// Linear scan by exact id. The pointer refers into the term vector, so adding terms or reloading
// may invalidate it.
const TermData* LanguageSource::GetTermData(const std::string& term) const {
  for (const TermData& t : terms_)
    if (t.Term == term) return &t;
  return nullptr;
}

std::vector<std::string> LanguageSource::GetTermsList() const {
  std::vector<std::string> out;
  out.reserve(terms_.size());
  for (const TermData& t : terms_) out.push_back(t.Term);
  return out;
}

std::vector<std::string> LanguageSource::GetLanguages() const {
  std::vector<std::string> out;
  for (const LanguageData& l : languages_) out.push_back(l.Name);
  return out;
}

// Exact, case-sensitive match; the first language whose name or code fits wins.
int LanguageSource::GetLanguageIndex(const std::string& language) const {
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i].Name == language || languages_[i].Code == language) return static_cast<int>(i);
  return -1;
}

bool LanguageSource::TryGetTranslation(const std::string& term, const std::string& language, std::string* out) const {
  const TermData* t = GetTermData(term);
  if (!t) return false;
  int index = GetLanguageIndex(language);
  // The size check keeps a language index from reading past a term that has fewer text slots.
  if (index >= 0 && static_cast<size_t>(index) < t->Languages.size() && !t->Languages[static_cast<size_t>(index)].empty()) {
    *out = t->Languages[static_cast<size_t>(index)];
    return true;
  }
  for (const std::string& text : t->Languages)
    if (!text.empty()) {
      *out = text;
      return true;
    }
  *out = "";
  // The term exists but has no text in any language: the result is an empty string and still true,
  // so Translate returns "" and not the id.
  return true;
}

void LanguageSource::AddTerm(TermData term) {
  // Keeps one slot per language whatever the caller passed: missing ones are filled with empty
  // strings, extra ones are cut.
  term.Languages.resize(languages_.size());
  for (TermData& t : terms_)
    if (t.Term == term.Term) {
      t = std::move(term);
      return;
    }
  terms_.push_back(std::move(term));
}

// Erases the same position from the language list and from each term, so the two stay aligned.
// With English, Spanish and French, removing Spanish moves French from 2 to 1 in both. An unknown
// language changes nothing.
void LanguageSource::RemoveLanguage(const std::string& languageName) {
  int index = GetLanguageIndex(languageName);
  if (index < 0) return;
  languages_.erase(languages_.begin() + index);
  for (TermData& t : terms_)
    if (static_cast<size_t>(index) < t.Languages.size()) t.Languages.erase(t.Languages.begin() + index);
}

// ---- Localization ----------------------------------------------------------------------------

namespace {

struct PackageState {
  std::vector<std::shared_ptr<LanguageSource>> sources;
  std::string language;  // empty: not chosen yet
  // Counts load attempts made by GetSource, failed ones included.
  int loads = 0;
};

// A function-local static is built on first call, so the registry is ready even for code that runs
// during static initialization.
PackageState& Package() {
  static PackageState state;
  return state;
}

// "es_ES.UTF-8" -> "es"; "C" and "POSIX" say nothing.
std::string SystemLanguageCode() {
  // The first variable that yields a usable code decides. Cutting at the colon also handles a
  // list: "pt_BR:en" gives "pt".
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string v = value;
    std::string code = v.substr(0, v.find_first_of("_.:@"));
    if (code == "C" || code == "POSIX" || code.empty()) continue;
    return code;
  }
  return "";
}

}  // namespace

// A source whose file fails to load is registered too, empty, so later calls return it without
// reading the file again.
std::shared_ptr<LanguageSource> Localization::GetSource(const std::string& name) {
  for (const auto& s : Package().sources)
    if (s->name() == name) return s;
  auto source = std::make_shared<LanguageSource>();
  source->LoadFromFile(engine::Platform::AssetsFolder() + "texts/" + name + ".json");
  // Must follow the load, which may set the name from the file; under another name the next lookup
  // here would miss and load again.
  source->SetName(name);  // the registry's name wins over the file's
  ++Package().loads;
  AddSource(source);
  return source;
}

const std::vector<std::shared_ptr<LanguageSource>>& Localization::Sources() { return Package().sources; }

void Localization::AddSource(std::shared_ptr<LanguageSource> source) {
  if (!source) return;
  auto& sources = Package().sources;
  // Duplicates are judged by pointer, not by name; of two sources with one name, GetSource returns
  // the one registered first.
  if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(std::move(source));
}

// GetSource always registers something, so front() is valid afterwards. The registry keeps
// ownership of the returned pointer.
LanguageSource* Localization::FirstSource() {
  if (Package().sources.empty()) GetSource("GameLanguages");
  return Package().sources.front().get();
}

std::string Localization::CurrentLanguage() {
  PackageState& p = Package();
  if (!p.language.empty()) return p.language;
  LanguageSource* source = FirstSource();
  // Nothing is stored in this case, so a later call tries again once the source has languages.
  if (source->mLanguages().empty()) return "";
  int index = source->GetLanguageIndex(SystemLanguageCode());
  // An index of -1, when the system language is not held, becomes 0, the first language. The
  // choice is then cached, and later environment changes have no effect.
  p.language = source->mLanguages()[static_cast<size_t>(index < 0 ? 0 : index)].Name;
  return p.language;
}

void Localization::SetCurrentLanguage(const std::string& language) {
  LanguageSource* source = FirstSource();
  int index = source->GetLanguageIndex(language);
  if (index < 0) {
    Log::Warning(Str("texts: no language \"", language, "\"; keeping ", CurrentLanguage()));
    return;
  }
  // Stores the name even when a code was given, so CurrentLanguage reports one form.
  Package().language = source->mLanguages()[static_cast<size_t>(index)].Name;
}

bool Localization::IsCJKLanguage(const std::string& language) {
  // Prefix match, so both "Chinese (Traditional)" and "zh-TW" count.
  for (const char* prefix : {"Chinese", "Japanese", "Korean", "zh", "ja", "ko"})
    if (language.rfind(prefix, 0) == 0) return true;
  return false;
}

// A null source goes straight to the warning and the id; GetTermTranslation uses that for its own
// miss.
std::string Localization::Translate(const LanguageSource* source, const std::string& term) {
  std::string out;
  if (source && source->TryGetTranslation(term, CurrentLanguage(), &out)) return out;
  Log::WarningOnce("texts:missing:" + term, Str("texts: no term \"", term, "\"; showing the id"));
  return term;
}

std::string Localization::GetTermTranslation(const std::string& term) {
  // Called for its side effect: it loads the main source if the registry is empty, so the loop has
  // something to search.
  FirstSource();
  std::string out;
  for (const auto& s : Package().sources)
    if (s->TryGetTranslation(term, CurrentLanguage(), &out)) return out;
  return Translate(nullptr, term);
}

int Localization::LoadCount() { return Package().loads; }

// Sources still held through a shared_ptr elsewhere, as in a live TranslationsManager, survive but
// are no longer registered.
void Localization::Reset() {
  Package().sources.clear();
  Package().language.clear();
  Package().loads = 0;
}

// ---- TranslationsManager -----------------------------------------------------------------------

TranslationsManager* TranslationsManager::instance = nullptr;

TranslationsManager::TranslationsManager() : localizationSource(Localization::GetSource("GameLanguages")) {}

TranslationsManager* TranslationsManager::Instance() {
  if (!instance) instance = new TranslationsManager();  // lives as long as the program
  return instance;
}

void TranslationsManager::ResetForTests() {
  delete instance;
  instance = nullptr;
}

// Searches only this manager's source, unlike Localization::GetTermTranslation.
std::string TranslationsManager::GetTranslationWithFullId(const std::string& id) const {
  return Localization::Translate(localizationSource.get(), id);
}

std::string TranslationsManager::GetTranslationWithCategoryAndId(const std::string& category,
                                                                 const std::string& id) const {
  // "TEXTOS" and "TEXTO_52" become "TEXTOS/TEXTO_52".
  return GetTranslationWithFullId(category + "/" + id);
}

std::vector<std::string> TranslationsManager::Languages() const {
  return localizationSource ? localizationSource->GetLanguages() : std::vector<std::string>{};
}

void TranslationsManager::RemoveLanguage(const std::string& languageName) {
  if (localizationSource) localizationSource->RemoveLanguage(languageName);
}

}  // namespace game
