/*
 * Checks term lookup on two kinds of source: the game's own, reached through
 * TranslationsManager::Instance(), and small ones built from JSON text inside a test. The fixture
 * resets the manager and Localization around each test, so load counts and added sources do not
 * leak into the next. Much of the checking goes through the log: LogCounter turns warnings into a
 * number, which tells a missing term or a bad entry from a quiet success. The last test follows a
 * term from a label through LocalizedAsset and back to the label.
 */
#include "game/core/translations_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "game/core/localized_asset.h"
#include "game/core/purchases_manager.h"

namespace game {
namespace {

// Counts the log lines that mention `needle` while alive; mutes stderr.
class LogCounter {
 public:
  // The listener captures `this`, so a counter must stay at one address until its destructor
  // removes the listener by its token.
  explicit LogCounter(std::string needle) : needle_(std::move(needle)) {
    engine::Log::SetStderrMuted(true);
    token_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& m) {
      // A line counts once, however often the needle occurs in it.
      if (m.find(needle_) != std::string::npos) ++count;
    });
  }
  ~LogCounter() {
    engine::Log::RemoveListener(token_);
    engine::Log::SetStderrMuted(false);
  }
  int count = 0;

 private:
  std::string needle_;
  int token_ = 0;
};

class TranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TranslationsManager::ResetForTests();
    Localization::Reset();
  }
  void TearDown() override {
    TranslationsManager::ResetForTests();
    Localization::Reset();
  }
};

// The third entry has no id and is dropped. The fourth uses "xx", a code the language list does
// not have, but keeps its English text. Loading therefore gives three terms and two warnings.
const char* kTwoLanguages = R"({
  "name": "Test",
  "languages": [{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"}],
  "terms": [
    {"term": "TEXTOS/HELLO", "description": "greeting", "texts": {"en": "Hello", "es": "Hola"}},
    {"term": "TEXTOS/ONLY_EN", "texts": {"en": "Only English"}},
    {"texts": {"en": "no id"}},
    {"term": "TEXTOS/BYE", "texts": {"en": "Bye", "xx": "??"}}
  ]})";

TEST_F(TranslationsTest, InstanceIsMadeOnceAndLoadsTheGameSourceOnce) {
  TranslationsManager* a = TranslationsManager::Instance();
  TranslationsManager* b = TranslationsManager::Instance();
  EXPECT_EQ(a, b);
  EXPECT_EQ(Localization::LoadCount(), 1);
  ASSERT_TRUE(a->localizationSource);
  EXPECT_EQ(a->localizationSource.get(), Localization::FirstSource());  // screens and missions share it
  // Checked again because FirstSource() ran in between and must reuse the loaded source, not load
  // another.
  EXPECT_EQ(Localization::LoadCount(), 1);
  EXPECT_FALSE(a->Languages().empty());
}

TEST_F(TranslationsTest, CategoryAndIdMatchTheFullId) {
  TranslationsManager* t = TranslationsManager::Instance();
  const std::vector<std::pair<std::string, std::string>> ids = {
      {"TEXTOS", "TEXTO_52"}, {"TEXTOS", "ITEMS_OWNED"}, {"CARS", "CAR_01"}, {"NOTIFICACIONES", "FREE_GIFT"}};
  for (const auto& [category, id] : ids) {
    std::string full = t->GetTranslationWithFullId(category + "/" + id);
    EXPECT_EQ(t->GetTranslationWithCategoryAndId(category, id), full) << id;
    // A failed lookup returns the id itself, so two failed lookups would agree with each other;
    // this line rules that out.
    EXPECT_NE(full, category + "/" + id) << "untranslated " << id;
  }
}

// Every id the code asks for has a text, and format terms keep their placeholder.
TEST_F(TranslationsTest, EveryTermTheGameUsesHasAText) {
  TranslationsManager* t = TranslationsManager::Instance();
  std::vector<std::string> ids = {"TEXTOS/ITEMS_OWNED", "TEXTOS/MISSION_PROGRESS", "TEXTOS/SOCIAL_REWARD_TITLE",
                                  "TEXTOS/SOCIAL_REWARD_THANKS", "TEXTOS/SOCIAL_REWARD_CLAIM_BUTTON",
                                  "NOTIFICACIONES/NOTIFICACION_01", "NOTIFICACIONES/FREE_GIFT", "CARS/CAR_01",
                                  "SKINS/SKIN_01"};
  // The numbers have gaps, such as 46, 47 and 55. The list is kept by hand, so a term the code
  // starts to ask for is covered once its number is added here.
  for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 48, 49, 50,
                51, 52, 53, 54, 56, 57, 58, 59, 60, 61, 62, 63, 67, 68, 69, 85, 86, 90, 91, 95, 102, 114, 115, 116,
                117, 118})
    ids.push_back("TEXTOS/TEXTO_" + std::to_string(n));
  // Created after Instance(), so it counts what the lookups log and not what loading the source
  // logged.
  LogCounter missing("no term");
  for (const std::string& id : ids) {
    std::string text = t->GetTranslationWithFullId(id);
    // Two different failures: a term that is held but has no text gives an empty string, and a
    // term that is not held gives its id.
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_NE(text, id) << id;
  }
  EXPECT_EQ(missing.count, 0);
  for (const char* format : {"TEXTOS/ITEMS_OWNED", "TEXTOS/MISSION_PROGRESS", "TEXTOS/TEXTO_39", "TEXTOS/TEXTO_69"})
    EXPECT_NE(t->GetTranslationWithFullId(format).find("{0}"), std::string::npos) << format;
}

// The shop names its cars and skins by these terms: one per catalogue entry, with its name.
TEST_F(TranslationsTest, EveryCatalogueEntryHasItsNameTerm) {
  TranslationsManager* t = TranslationsManager::Instance();
  PurchasesManager* catalogue = PurchasesManager::Instance();
  // With an empty catalogue the loop below would run zero times and the test would pass without
  // checking a name.
  ASSERT_FALSE(catalogue->vehicles.empty());
  for (size_t i = 0; i < catalogue->vehicles.size(); ++i)
    EXPECT_EQ(t->GetTranslationWithFullId(PurchasesManager::VehicleTermId(static_cast<int>(i))),
              catalogue->vehicles[i].name);
  for (size_t i = 0; i < catalogue->characters.size(); ++i)
    EXPECT_EQ(t->GetTranslationWithFullId(PurchasesManager::CharacterTermId(static_cast<int>(i))),
              catalogue->characters[i].name);
}

// Missions are read from the first terms' descriptions ("KEY,AMOUNT"); no later term may look
// like one, or it would shift the mission list.
TEST_F(TranslationsTest, MissionTermsLeadTheSource) {
  const auto& terms = TranslationsManager::Instance()->localizationSource->mTerms();
  // Length of the unbroken run of MISSIONS/ terms at the start; rfind with position 0 is a prefix
  // test. A mission term after the first other term is not counted, so the loop below reports it.
  size_t missions = 0;
  while (missions < terms.size() && terms[missions].Term.rfind("MISSIONS/", 0) == 0) ++missions;
  EXPECT_GE(missions, 9u);
  for (size_t i = 0; i < terms.size(); ++i) {
    const std::string& d = terms[i].Description;
    bool looksLikeMission = std::count(d.begin(), d.end(), ',') == 1;
    // Works in both directions: a leading term must have exactly one comma in its description, and
    // a later one must not.
    EXPECT_EQ(looksLikeMission, i < missions) << terms[i].Term << " \"" << d << "\"";
    if (i < missions) {
      // "COIN,300" passes 300 to stoi. Without a comma, npos + 1 wraps to 0, so stoi gets the
      // whole description and throws on its letters, which is reported as a failure.
      EXPECT_NO_THROW((void)std::stoi(d.substr(d.find(',') + 1))) << d;
      EXPECT_EQ(terms[i].Languages[0].find(':'), std::string::npos) << "labels cut mission texts at ':'";
    }
  }
}

TEST_F(TranslationsTest, MissingTermShowsItsIdAndWarnsOnce) {
  LogCounter warnings("TEXTOS/NO_SUCH_TERM");
  TranslationsManager* t = TranslationsManager::Instance();
  EXPECT_EQ(t->GetTranslationWithFullId("TEXTOS/NO_SUCH_TERM"), "TEXTOS/NO_SUCH_TERM");
  EXPECT_EQ(t->GetTranslationWithCategoryAndId("TEXTOS", "NO_SUCH_TERM"), "TEXTOS/NO_SUCH_TERM");
  EXPECT_EQ(Localization::GetTermTranslation("TEXTOS/NO_SUCH_TERM"), "TEXTOS/NO_SUCH_TERM");
  // Three lookups by three routes share one warning, so a label that asks again and again does not
  // flood the log.
  EXPECT_EQ(warnings.count, 1);
}

TEST_F(TranslationsTest, LanguagesFallBackAndCanBeRemoved) {
  auto source = std::make_shared<LanguageSource>();
  {
    // The inner block ends the counter right after the load, so later lookups cannot add to its
    // count.
    LogCounter bad("texts:");
    ASSERT_TRUE(source->LoadFromText(kTwoLanguages, "test"));
    EXPECT_EQ(bad.count, 2);  // the entry without an id and the unknown language
  }
  Localization::AddSource(source);
  // The language is set by its code but read back by its name, and TryGetTranslation below takes
  // the name too.
  Localization::SetCurrentLanguage("es");
  EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
  EXPECT_FALSE(Localization::IsCJKLanguage("Spanish"));
  EXPECT_TRUE(Localization::IsCJKLanguage("Japanese"));

  std::string text;
  ASSERT_TRUE(source->TryGetTranslation("TEXTOS/HELLO", "Spanish", &text));
  EXPECT_EQ(text, "Hola");
  ASSERT_TRUE(source->TryGetTranslation("TEXTOS/ONLY_EN", "Spanish", &text));
  EXPECT_EQ(text, "Only English");  // untranslated terms show the first language's text
  EXPECT_EQ(source->GetTermsList(), (std::vector<std::string>{"TEXTOS/HELLO", "TEXTOS/ONLY_EN", "TEXTOS/BYE"}));

  // English held the first text of each term. Removing it must move the texts along with the
  // languages, or "Spanish" would point at the wrong slot; it also makes Spanish the fallback.
  source->RemoveLanguage("English");
  EXPECT_EQ(source->GetLanguages(), std::vector<std::string>{"Spanish"});
  ASSERT_TRUE(source->TryGetTranslation("TEXTOS/HELLO", "Spanish", &text));
  EXPECT_EQ(text, "Hola");
  ASSERT_TRUE(source->TryGetTranslation("TEXTOS/BYE", "Spanish", &text));
  EXPECT_EQ(text, "");  // held but translated nowhere any more
}

TEST_F(TranslationsTest, BrokenSourceGivesIdsNotACrash) {
  // The inputs break at different depths, among them invalid JSON, an array at the top, an empty
  // language list and a language whose name is a number.
  const std::vector<std::string> broken = {"", "{ not json", "[]", R"({"languages": []})",
                                           R"({"languages": [{"name": 3}], "terms": []})"};
  for (const std::string& text : broken) {
    LogCounter errors("texts:");
    LanguageSource source;
    EXPECT_FALSE(source.LoadFromText(text, "broken.json")) << text;
    EXPECT_GE(errors.count, 1) << text;
    EXPECT_TRUE(source.mTerms().empty());
    // A source that failed to load can still be asked for a term and answers with the id.
    EXPECT_EQ(Localization::Translate(&source, "TEXTOS/TEXTO_1"), "TEXTOS/TEXTO_1");
  }
  LogCounter errors("cannot open");
  LanguageSource missing;
  EXPECT_FALSE(missing.LoadFromFile("/nonexistent/GameLanguages.json"));
  EXPECT_EQ(errors.count, 1);
}

TEST_F(TranslationsTest, LocalizedLabelShowsItsTermWhenShown) {
  engine::World::Get().Reset();
  struct Case {
    bool upper;
    const char* shown;
  };
  for (const Case& c : {Case{false, "Feedback about {0}"}, Case{true, "FEEDBACK ABOUT {0}"}}) {
    engine::GameObject* o = engine::GameObject::Create("Label");
    // Inactive while it is put together, so the component first runs on SetActive(true), when the
    // label's term and m_UpperCaseIt are already set.
    o->SetActive(false);
    auto* label = o->AddComponent<engine::Label>();
    label->text = "TEXTOS/TEXTO_39";  // the term, as the scene left it
    auto* localized = o->AddComponent<LocalizedAsset>();
    localized->m_UpperCaseIt = c.upper;
    o->SetActive(true);
    EXPECT_EQ(localized->localizeTarget(), label);
    EXPECT_EQ(label->text, c.shown);
    // Shown again, it keeps the term it took from the label the first time.
    o->SetActive(false);
    // The label now holds the translated text. Reading the term from it again would look up
    // "Feedback about {0}" as an id, so the term has to come from m_TermToTranslate.
    o->SetActive(true);
    EXPECT_EQ(label->text, c.shown);
    EXPECT_EQ(localized->m_TermToTranslate, "TEXTOS/TEXTO_39");
  }
  // Without a label on the object, LocalizeAsset() has nothing to write to and must return with a
  // null target.
  engine::GameObject* bare = engine::GameObject::Create("NoLabel");
  auto* alone = bare->AddComponent<LocalizedAsset>();
  alone->m_TermToTranslate = "TEXTOS/TEXTO_1";
  alone->LocalizeAsset();
  EXPECT_EQ(alone->localizeTarget(), nullptr);
  EXPECT_FALSE(LocalizedAsset::LocalizeFont());
  // The fixture does not reset the world, so the test removes its own objects.
  engine::World::Get().Reset();
}

}  // namespace
}  // namespace game
