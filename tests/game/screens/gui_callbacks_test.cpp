#include "game/screens/gui_callbacks.h"
#include "game/screens/dialog.h"

#include <functional>
#include <vector>

#include "engine/platform/platform.h"
#include "game/services/app_event_handler.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {
namespace {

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
  callbacks->OnClickOpenOptions();
  callbacks->OnClickOpenPlayer();
  callbacks->OnClickOpenShop();
  callbacks->OnClickPlay();
  EXPECT_EQ(gui->GetActivePanelName(), "HomeScreen");
  EXPECT_FALSE(RunStarted());
  track->loadingComplete = true;
  callbacks->OnClickOpenOptions();
  EXPECT_EQ(gui->GetActivePanelName(), "Options");
}

// Every tab bar: a tab press in the frame of the press that opened its screen is dropped, a
// later one opens the tab, and pressing an open tab does nothing.
TEST_F(GUICallbacksTest, TabGate) {
  // Each press is a plain call in a lambda: a member pointer taken from a braced list trips the
  // sanitizer's type check.
  struct Case {
    std::function<void(GUICallbacks*)> open;
    std::function<void(GUICallbacks*)> tab;
    std::function<bool(const GUIController*)> tabShown;
    const char* screen;  // reported when the tab opens
  };
  const Case cases[] = {
      {[](GUICallbacks* g) { g->OnClickOpenPlayer(); }, [](GUICallbacks* g) { g->OnClickOpenPlayerSkin(); },
       [](const GUIController* g) { return g->IsPanelSkin(); }, "Skins"},
      {[](GUICallbacks* g) { g->OnClickOpenPlayer(); }, [](GUICallbacks* g) { g->OnClickOpenPlayerUpgrades(); },
       [](const GUIController* g) { return g->IsPanelUpgrades(); }, "Offers"},
      {[](GUICallbacks* g) { g->OnClickOpenMission(); }, [](GUICallbacks* g) { g->OnClickOpenMissionDaily(); },
       [](const GUIController* g) { return g->IsPanelMissionDaily(); }, "Daily Missions"},
      {[](GUICallbacks* g) { g->OnClickOpenMission(); }, [](GUICallbacks* g) { g->OnClickOpenMissionCollect(); },
       [](const GUIController* g) { return g->IsPanelMissionCollect(); }, "Collect Missions"},
      {[](GUICallbacks* g) { g->OnClickOpenShop(); }, [](GUICallbacks* g) { g->OnClickOpenShopBox(); },
       [](const GUIController* g) { return g->IsPanelBuyBox(); }, "Buy Box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    gui->OpenPanelIni();
    Frames(1);
    c.open(callbacks);
    EXPECT_TRUE(callbacks->ClicOnDownbarIni());
    c.tab(callbacks);
    EXPECT_FALSE(c.tabShown(gui));
    Frames(1);
    EXPECT_FALSE(callbacks->ClicOnDownbarIni());
    c.tab(callbacks);
    EXPECT_TRUE(c.tabShown(gui));
    int reports = ScreenReports(c.screen);
    c.tab(callbacks);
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
  ClickOn(gui->panelIni->transform()->Find("PlaySpot/PlayButton")->gameObject());
  EXPECT_TRUE(RunStarted());
  EXPECT_FALSE(gui->IsPanelIni());
}

// The back key asks whether to quit: over a paused run during play, alone elsewhere; Escape
// with the dialog up answers no.
TEST_F(GUICallbacksTest, BackKeyPausesARunAndAsksToQuit) {
  AppEventHandler* hub = engine::GameObject::Create("Hub")->AddComponent<AppEventHandler>();
  auto backKey = [&] {
    engine::Input::FeedKey(engine::Key::Escape, true);
    Frames(1);
    engine::Input::FeedKey(engine::Key::Escape, false);
    Frames(1);
  };
  // On the home screen: only the dialog.
  backKey();
  ASSERT_TRUE(gui->IsPanelDialog());
  EXPECT_EQ(gui->dialogTitle->text, "QUIT");
  backKey();
  EXPECT_FALSE(gui->IsPanelDialog());
  EXPECT_TRUE(gui->IsPanelIni());
  EXPECT_FALSE(engine::Platform::QuitRequested());

  // During a run: paused, then asked; no leaves the pause panel up.
  director->StartPlaying();
  gui->StartPlaying();
  Frames(2);
  backKey();
  EXPECT_TRUE(attr->pause);
  ASSERT_TRUE(gui->IsPanelDialog());
  callbacks->OnDialogCancel();
  EXPECT_TRUE(gui->IsPanelPause());
  EXPECT_TRUE(attr->pause);

  // From the pause panel: yes asks the program to end.
  backKey();
  ASSERT_TRUE(gui->IsPanelDialog());
  callbacks->OnDialogDone();
  EXPECT_TRUE(engine::Platform::QuitRequested());
  engine::Platform::ClearQuitRequest();
  (void)hub;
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
