/*
 * Drives the shared dialog panel through Dialog::Create and real button clicks, then reads the
 * result back from the GUI's labels, anchors and panel state. Each Create refills the same panel,
 * so a test can show that nothing of the previous dialog's layout or handler carries over. Answers
 * reach the caller through OnComplete, with true for yes and false for no.
 */
#include "game/screens/dialog.h"

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/translations_manager.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

class DialogTest : public ScreensFixture {
 protected:
  engine::GameObject* Find(const char* path) const {
    // The path is relative to the dialog panel and must exist, since the result is dereferenced at
    // once.
    return gui->panelDialog->transform()->Find(path)->gameObject();
  }
  engine::Widget* YesFrame() const { return Find("Card/YesButton")->GetComponent<engine::Widget>(); }
  bool NoShown() const { return Find("Card/NoButton")->activeInHierarchy(); }
  // The player presses a dialog button.
  void Press(const char* button) { Find(button)->GetComponent<engine::Button>()->Click(); }
};

TEST_F(DialogTest, OneButtonThenTwoButtons) {
  // Read before the first Create, while the frame still has its two-button layout; later checks
  // compare against these values.
  const float left = YesFrame()->leftAnchor.absolute;
  const float right = YesFrame()->rightAnchor.absolute;
  ASSERT_LT(0.0f, left);  // two buttons: yes on the right half

  Dialog::Create("SAVED", "Your progress is safe.");
  EXPECT_EQ(gui->GetActivePanelName(), "BuyDialog");
  EXPECT_EQ(gui->dialogYes->text, "OK");
  EXPECT_FALSE(NoShown());
  // The left edge mirrors the right one, less one unit: with a right edge of 200 it would be -201,
  // which makes the width 401, or 2 x right + 1.
  EXPECT_EQ(YesFrame()->leftAnchor.absolute, -right - 1);  // spans both halves
  EXPECT_EQ(YesFrame()->rightAnchor.absolute, right);
  EXPECT_TRUE(gui->IsBlurEnabled());
  Frames(1);
  EXPECT_NEAR(YesFrame()->width(), 2 * right + 1, 0.5f);

  // Following a one-button dialog, this must bring back the narrow yes frame as well as the no
  // button.
  Dialog::Create("LEADERBOARD", "Sign in?", "YES", "NO");
  EXPECT_TRUE(NoShown());
  EXPECT_EQ(YesFrame()->leftAnchor.absolute, left);
  EXPECT_EQ(YesFrame()->rightAnchor.absolute, right);
  EXPECT_EQ(gui->dialogTitle->text, "LEADERBOARD");
  EXPECT_EQ(gui->dialogMessage->text, "Sign in?");
  EXPECT_EQ(gui->dialogNo->text, "NO");
}

TEST_F(DialogTest, ClosesBeforeItsHandlerRunsSoAHandlerMayOpenTheNext) {
  std::vector<bool> answers;
  std::vector<bool> openDuringHandler;
  Dialog* first = Dialog::Create("Q1", "First?", "YES", "NO");
  first->OnComplete.Add([&](bool yes) {
    answers.push_back(yes);
    // Recorded before the next Create, so it shows whether the first dialog was already closed.
    // Closing after the handler instead would take the newly opened dialog down with it.
    openDuringHandler.push_back(gui->IsPanelDialog());
    Dialog::Create("Q2", "Second?");  // the next dialog, from inside the handler
  });
  Press("Card/YesButton");
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(openDuringHandler, std::vector<bool>{false});
  EXPECT_TRUE(gui->IsPanelDialog());
  EXPECT_EQ(gui->dialogTitle->text, "Q2");
  EXPECT_NE(Dialog::GetInstance(), first);

  // The second has no handler of its own: answering it only closes it.
  Press("Card/YesButton");
  EXPECT_FALSE(gui->IsPanelDialog());
  EXPECT_FALSE(gui->IsBlurEnabled());
  EXPECT_EQ(answers.size(), 1u);

  Dialog::Create("Q3", "Third?", "YES", "NO")->OnComplete.Add([&](bool yes) { answers.push_back(yes); });
  Press("Card/NoButton");
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(gui->IsPanelDialog());
}

TEST_F(DialogTest, LeaderboardPressAsksToSignInFirst) {
  callbacks->OnClickOMLeaderboard();
  ASSERT_TRUE(gui->IsPanelDialog());
  EXPECT_EQ(gui->dialogTitle->text, Localization::GetTermTranslation("TEXTOS/TEXTO_44"));
  EXPECT_EQ(gui->dialogYes->text, Localization::GetTermTranslation("TEXTOS/TEXTO_50"));
  Press("Card/NoButton");
  EXPECT_FALSE(GameData::showingLeaderboard);
  callbacks->OnClickOMLeaderboard();
  Press("Card/YesButton");
  EXPECT_TRUE(GameData::showingLeaderboard);
  // The flag is static, so it is cleared for whatever test runs next.
  GameData::showingLeaderboard = false;
}

}  // namespace
}  // namespace game::testing
