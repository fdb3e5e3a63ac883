// The consent question: who is asked, what is stored (and flushed), who is told, and what
// happens when something needed to ask is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/content/loader_scene.h"
#include "game/services/consent_dialog.h"
#include "game/services/user_consent_vxm.h"
#include "game/services/vellox_packages_manager.h"
#include "sdk/system_services.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

using Vellox::ConsentDialog;
using Vellox::UserConsentVXM;

struct Recorder : Vellox::IConsentListener {
  std::vector<bool> answers;
  void ConsentSetted(bool consent) override { answers.push_back(consent); }
};

class ConsentTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    sdk::SystemServices::SetHooks(sdk::HeadlessSystemHooks());
    RegisterConsentPanelTemplate();
  }
  std::string Settings(bool childDirected) {
    const std::string path = (root_ / "settings.json").string();
    std::ofstream(path) << "{\"isChildDirected\": " << (childDirected ? "true" : "false") << "}";
    return path;
  }
  std::string StoredOnDisk() { return OnDisk()->GetString("user_consent", "(none)"); }
  static engine::Button* ButtonOf(const char* name) {
    ConsentDialog* d = ConsentDialog::Instance;
    engine::Transform* t = d && d->ConsentPanel ? d->ConsentPanel->transform()->Find(std::string("Card/") + name) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(ConsentTest, WhoIsAskedAndWhatIsStored) {
  struct Case {
    bool childDirected;
    std::optional<std::string> stored;  // none: never written
    bool panel;
    const char* press;                  // button pressed on the panel, or none
    bool answer;
    const char* storedAfter;
  };
  const Case cases[] = {
      {true, std::nullopt, false, nullptr, false, "KO"},  // child-directed: refused at once, never asked
      {true, "OK", false, nullptr, false, "KO"},
      {false, std::nullopt, true, "YesButton", true, "OK"},
      {false, "NON", true, "NoButton", false, "KO"},
      {false, "OK", false, nullptr, true, "OK"},  // answered at once, during the check
      {false, "KO", false, nullptr, false, "KO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.childDirected ? "child-directed, " : "") + "stored " + c.stored.value_or("nothing"));
    engine::PreferenceStore::Main().DeleteKey("user_consent");
    if (c.stored) engine::PreferenceStore::Main().SetString("user_consent", *c.stored);
    engine::PreferenceStore::Main().Save();
    Recorder told;
    UserConsentVXM checker;
    checker.settingsFile = Settings(c.childDirected);
    checker.SetConsentListener(&told);
    checker.CheckConsent();

    ConsentDialog* dialog = ConsentDialog::Instance;
    ASSERT_EQ(dialog != nullptr && dialog->IsShown(), c.panel);
    if (c.panel) {
      EXPECT_TRUE(told.answers.empty()) << "loading waits for the answer";
      EXPECT_EQ(dialog->gameObject()->transform()->parent()->gameObject()->name(), "Canvas");
      // The policy pages leave the question open.
      ButtonOf("PrivacyButton")->Click();
      ButtonOf("TermsButton")->Click();
      EXPECT_TRUE(told.answers.empty());
      EXPECT_TRUE(dialog->IsShown());
      ButtonOf(c.press)->Click();
      EXPECT_FALSE(dialog->IsShown());
    }
    ASSERT_EQ(told.answers.size(), 1u);
    EXPECT_EQ(told.answers[0], c.answer);
    EXPECT_EQ(StoredOnDisk(), c.storedAfter) << "flushed with the answer";
    if (dialog) engine::World::Get().DestroyNow(dialog->gameObject());
  }
}

// Without the settings asset or the panel template nobody can be asked: the answer is "not
// consented" at once, nothing is stored (the question comes again next time), loading goes on.
TEST_F(ConsentTest, MissingSettingsOrTemplateAnswersNoWithoutStoring) {
  for (bool missingSettings : {true, false}) {
    SCOPED_TRACE(missingSettings ? "no settings asset" : "no panel template");
    Recorder told;
    UserConsentVXM checker;
    checker.settingsFile = missingSettings ? (root_ / "absent.json").string() : Settings(false);
    if (!missingSettings) engine::Templates::ClearAll();
    checker.SetConsentListener(&told);
    logLines.clear();
    checker.CheckConsent();
    ASSERT_EQ(told.answers, std::vector<bool>{false});
    EXPECT_EQ(StoredOnDisk(), "(none)");
    EXPECT_EQ(engine::PreferenceStore::Main().GetString("user_consent", "(none)"), "(none)");
    EXPECT_FALSE(LinesStartingWith("consent: ").empty());
    EXPECT_EQ(ConsentDialog::Instance, nullptr);
  }
}

// The manager takes the panel away and passes the button's answer on.
TEST_F(ConsentTest, ManagerRemovesThePanelAndTellsTheLoader) {
  Recorder loader;
  Vellox::VelloxPackagesManager* manager = Vellox::VelloxPackagesManager::Instance();
  manager->consentDeveloper = &loader;
  manager->SetUp();
  ASSERT_NE(ConsentDialog::Instance, nullptr);
  EXPECT_NE(engine::World::Get().FindByName("PanelConsent(Clone)"), nullptr);
  ButtonOf("YesButton")->Click();
  Frames(1);
  EXPECT_EQ(loader.answers, std::vector<bool>{true});
  EXPECT_EQ(engine::World::Get().FindByName("PanelConsent(Clone)"), nullptr);
  EXPECT_EQ(ConsentDialog::Instance, nullptr);
  EXPECT_EQ(Vellox::VelloxPackagesManager::Instance(), manager) << "one manager for the whole application";
}

}  // namespace
}  // namespace game::testing
