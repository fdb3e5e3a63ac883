// The screens with a page and mail opener of the test's own: it records what it was asked to
// open and works or fails as the test says. The network is reachable unless a test says not.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "sdk/system_services.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {

class OpenerFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    sdk::SystemHooks hooks;
    hooks.openUrl = [this](const std::string& url) {
      opened.push_back(url);
      return openerWorks;
    };
    hooks.setClipboardText = [](const std::string&) { return true; };
    hooks.setFullscreen = [](bool) {};
    sdk::SystemServices::SetHooks(hooks);
    engine::Platform::SetNetworkReachable(true);
    ScreensFixture::SetUp();
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    sdk::SystemServices::ResetHooks();
    engine::Platform::SetNetworkReachable(true);
  }
  // The window loses its focus to the browser and gets it back: the return to the game.
  void LeaveAndComeBack() {
    engine::World::Get().SendApplicationFocus(false);
    Frames(2);
    engine::World::Get().SendApplicationFocus(true);
    Frames(1);
  }
  // How often an analytics event was recorded.
  static int Events(const std::string& category, const std::string& action, const std::string& label) {
    int n = 0;
    for (const auto& r : Vellox::Bridge::AnalyticsLog())
      if (r.kind == Vellox::AnalyticsRecord::Kind::Event && r.category == category && r.action == action &&
          r.label == label)
        ++n;
    return n;
  }

  std::vector<std::string> opened;
  bool openerWorks = true;
};

}  // namespace game::testing
