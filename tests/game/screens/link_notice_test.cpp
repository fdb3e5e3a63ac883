/*
 * Checks what happens when a button leads out of the game. The fixture stands in for the system's
 * opener: it records the addresses in opened, and openerWorks decides whether opening succeeds. A
 * press must hand over one address, and a notice must show only on failure.
 */
#include "game/screens/link_notice.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "tests/game/screens/opener_fixture.h"

namespace game::testing {
namespace {

class LinkNoticeTest : public OpenerFixture {
 protected:
  bool NoticeShown() const { return LinkNotice::instance && LinkNotice::instance->IsShowing(); }
  // Needs a living notice, as instance is not checked here.
  std::string NoticeText() const { return LinkNotice::instance->label->text; }
};

// Every button that leaves the game hands a web or mail address to the opener; when the
// opener fails, the player reads why for a moment, and the message goes away by itself.
TEST_F(LinkNoticeTest, ButtonsThatLeaveTheGameOpenOrSaySoWhenTheyCannot) {
  struct Case {
    const char* button;
    // Takes both objects because the follow button is pressed on the controller and the others
    // through the callbacks.
    void (*press)(GUICallbacks*, GUIController*);
    const char* address;  // how the opened address starts
    const char* message;
  };
  const Case cases[] = {
      {"rate us", [](GUICallbacks* c, GUIController*) { c->OnClickRateUs(); },
       "https://play.google.com/store/apps/details?id=", "Could not open the page. Please try again later."},
      {"contact", [](GUICallbacks* c, GUIController*) { c->OnClickMail(); }, "mailto:support@",
       "Could not open your mail program."},
      {"follow", [](GUICallbacks*, GUIController* g) { g->twitterButton->Click(); }, "https://",
       "Could not open the page. Please try again later."},
  };
  for (const Case& c : cases) {
    for (bool works : {true, false}) {
      SCOPED_TRACE(std::string(c.button) + (works ? ", opener works" : ", opener fails"));
      engine::PreferenceStore::Main().DeleteAll();
      // Has to follow DeleteAll, which would wipe it; it keeps Build from going into the tutorial
      // run.
      GameData::SaveTutorial(false);
      Build();
      openerWorks = works;
      // Drops whatever was recorded before the press, so the count below belongs to the press
      // alone.
      opened.clear();
      c.press(callbacks, gui);
      ASSERT_EQ(opened.size(), 1u);
      // rfind from position 0 can match only at the start, so this tests the prefix.
      EXPECT_EQ(opened[0].rfind(c.address, 0), 0u) << opened[0];
      EXPECT_EQ(NoticeShown(), !works);
      if (works) continue;
      EXPECT_EQ(NoticeText(), c.message);
      // Converts the show time to frames at 60 per second, with two more as a margin.
      Frames(static_cast<int>(LinkNotice::kShowSeconds * 60) + 2);
      EXPECT_FALSE(NoticeShown());
    }
  }
}

TEST_F(LinkNoticeTest, AnAddressThatIsNotAWebPageIsRefusedBeforeTheOpener) {
  EXPECT_FALSE(LinkNotice::OpenUrl("file:///etc/passwd"));
  // The scheme is accepted here, so the refusal has to come from the rest of the address, with its
  // spaces and semicolon.
  EXPECT_FALSE(LinkNotice::OpenUrl("https://x.example/a b; rm -rf ~"));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(NoticeShown());
}

}  // namespace
}  // namespace game::testing
