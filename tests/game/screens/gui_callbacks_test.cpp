#include "game/screens/gui_callbacks.h"
#include "game/screens/dialog.h"

#include <vector>

#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

using Handler = void (GUICallbacks::*)();
using Query = bool (GUIController::*)() const;

class GUICallbacksTest : public ScreensFixture {
 protected:
  // A real mouse click on the centre of a widget, over two frames.
  void ClickOn(engine::GameObject* o) {
    auto* w = o->GetComponent<engine::Widget>();
    engine::UIRoot* root = w->root();
    glm::vec2 at(root->WorldToScreenPoint(w->worldCenter()));
    engine::Input::FeedMouseButton(0, true, at);
    Frames(1);
    engine::Input::FeedMouseButton(0, false, at);
    Frames(1);
  }
};

TEST_F(GUICallbacksTest, PressesWaitForTheStreetToLoad) {
  track->loadingComplete = false;
  for (Handler h : {&GUICallbacks::OnClickOpenOptions, &GUICallbacks::OnClickOpenPlayer, &GUICallbacks::OnClickOpenShop,
                    &GUICallbacks::OnClickPlay})
    (callbacks->*h)();
  EXPECT_EQ(gui->GetActivePanelName(), "HomeScreen");
  EXPECT_FALSE(RunStarted());
  track->loadingComplete = true;
  callbacks->OnClickOpenOptions();
  EXPECT_EQ(gui->GetActivePanelName(), "Options");
}

// Every tab bar: a tab press in the frame of the press that opened its screen is dropped, a
// later one opens the tab, and pressing an open tab does nothing.
TEST_F(GUICallbacksTest, TabGate) {
  struct Case {
    Handler open;
    Handler tab;
    Query tabShown;
    const char* screen;  // reported when the tab opens
  };
  const std::vector<Case> cases = {
      {&GUICallbacks::OnClickOpenPlayer, &GUICallbacks::OnClickOpenPlayerSkin, &GUIController::IsPanelSkin, "Skins"},
      {&GUICallbacks::OnClickOpenPlayer, &GUICallbacks::OnClickOpenPlayerUpgrades, &GUIController::IsPanelUpgrades,
       "Offers"},
      {&GUICallbacks::OnClickOpenMission, &GUICallbacks::OnClickOpenMissionDaily, &GUIController::IsPanelMissionDaily,
       "Daily Missions"},
      {&GUICallbacks::OnClickOpenMission, &GUICallbacks::OnClickOpenMissionCollect,
       &GUIController::IsPanelMissionCollect, "Collect Missions"},
      {&GUICallbacks::OnClickOpenShop, &GUICallbacks::OnClickOpenShopBox, &GUIController::IsPanelBuyBox, "Buy Box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    gui->OpenPanelIni();
    Frames(1);
    (callbacks->*c.open)();
    EXPECT_TRUE(callbacks->ClicOnDownbarIni());
    (callbacks->*c.tab)();
    EXPECT_FALSE((gui->*c.tabShown)());
    Frames(1);
    EXPECT_FALSE(callbacks->ClicOnDownbarIni());
    (callbacks->*c.tab)();
    EXPECT_TRUE((gui->*c.tabShown)());
    int reports = ScreenReports(c.screen);
    (callbacks->*c.tab)();
    EXPECT_EQ(ScreenReports(c.screen), reports);
  }
}

TEST_F(GUICallbacksTest, TabsShowOnlyTheirOwnPageAndMarkTheirButton) {
  callbacks->OnClickOpenPlayer();
  EXPECT_TRUE(gui->IsPanelCar());  // the garage always opens on its cars
  Frames(1);
  callbacks->OnClickOpenPlayerSkin();
  Frames(1);
  callbacks->OnClickOpenPlayerCar();
  EXPECT_TRUE(gui->IsPanelCar());
  EXPECT_FALSE(gui->IsPanelSkin());
  EXPECT_FALSE(gui->IsPanelUpgrades());
  auto active = [](const engine::Ref<engine::GameObject>& tab) { return tab->transform()->Find("Active")->gameObject()->activeSelf(); };
  EXPECT_TRUE(active(gui->buyCarBtt));
  EXPECT_FALSE(active(gui->buySkinBtt));
  EXPECT_FALSE(active(gui->buyUpgradeBtt));
}

TEST_F(GUICallbacksTest, SoundToggleIsStoredAndShownOnBothButtons) {
  ASSERT_TRUE(GameData::LoadSound());
  for (bool expected : {false, true}) {
    callbacks->OnClickSound();
    EXPECT_EQ(GameData::LoadSound(), expected);
    for (const auto& button : {gui->soundBttMM, gui->soundBttGP}) {
      EXPECT_EQ(button->transform()->Find("ON")->gameObject()->activeSelf(), expected);
      EXPECT_EQ(button->transform()->Find("OFF")->gameObject()->activeSelf(), !expected);
    }
  }
}

// The layout as a player meets it: the mouse reaches the buttons, nothing covers them.
TEST_F(GUICallbacksTest, MouseClicksDriveTheHomeScreen) {
  ClickOn(gui->panelIni->transform()->Find("OptionsButton")->gameObject());
  EXPECT_TRUE(gui->IsPanelOptions());
  Frames(10);
  ClickOn(gui->panelOptions->transform()->Find("Card/CloseButton")->gameObject());
  EXPECT_TRUE(gui->IsPanelIni());
  ClickOn(gui->panelIni->transform()->Find("PlayButton")->gameObject());
  EXPECT_TRUE(RunStarted());
  EXPECT_FALSE(gui->IsPanelIni());
}

TEST_F(GUICallbacksTest, BackKeyPausesARunAndLeavesSubScreens) {
  callbacks->OnClickOpenShop();
  engine::Input::FeedKey(engine::Key::Escape, true);
  Frames(1);
  engine::Input::FeedKey(engine::Key::Escape, false);
  Frames(1);
  EXPECT_TRUE(gui->IsPanelIni());

  director->StartPlaying();
  gui->StartPlaying();
  Frames(2);
  engine::Input::FeedKey(engine::Key::Escape, true);
  Frames(1);
  EXPECT_TRUE(gui->IsPanelPause());
  EXPECT_TRUE(attr->pause);
}

// Desktop habits: Enter and Space press the dialog's default button, then the home screen's Play.
TEST_F(GUICallbacksTest, EnterAndSpacePressTheDefaultButton) {
  EXPECT_EQ(gui->playLabel->GetComponent<engine::Label>()->text, "CLICK OR PRESS ENTER");
  for (engine::Key key : {engine::Key::Enter, engine::Key::Space}) {
    std::vector<bool> answers;
    Dialog::Create("Q", "Sure?", "YES", "NO")->OnComplete.Add([&](bool yes) { answers.push_back(yes); });
    engine::Input::FeedKey(key, true);
    engine::Input::FeedKey(key, false);
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(gui->IsPanelDialog());
    EXPECT_FALSE(RunStarted()) << "one press is one button";
  }
  ASSERT_TRUE(gui->IsPanelIni());
  engine::Input::FeedKey(engine::Key::Space, true);
  Frames(1);
  EXPECT_TRUE(RunStarted());
}

}  // namespace
}  // namespace game::testing
