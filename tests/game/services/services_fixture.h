// The screens' scene over a store and a game service kept in a fresh data folder, for the
// application-event hub and the ads manager.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "sdk/ads.h"
#include "sdk/game_service.h"
#include "sdk/main_thread.h"
#include "tests/game/screens/screens_fixture.h"

namespace game::testing {

class ServicesFixture : public ScreensFixture {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "services-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    engine::Platform::SetDataFolder(root_.string());
    engine::PreferenceStore::Main().DeleteAll();
    ASSERT_TRUE(engine::PreferenceStore::Main().Open((root_ / "prefs.db").string()));
    sdk::GameService::Reset();
    sdk::Ads::Reset();
    logToken_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& text) { logLines.push_back(text); });
    ScreensFixture::SetUp();
    sdk::MainThread::Install();
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    engine::Log::RemoveListener(logToken_);
    engine::Platform::SetKindForTests(engine::PlatformKind::Desktop);
    engine::Platform::ClearQuitRequest();
    sdk::GameService::Reset();
    sdk::Ads::Reset();
    engine::PreferenceStore::Main().DeleteAll();
    engine::PreferenceStore::Main().Save();
    engine::Platform::SetDataFolder("");
    std::filesystem::remove_all(root_);
  }
  // What is in the store file now (not what is in memory).
  std::unique_ptr<engine::PreferenceStore> OnDisk() const {
    auto disk = std::make_unique<engine::PreferenceStore>();
    EXPECT_TRUE(disk->Open((root_ / "prefs.db").string()));
    return disk;
  }
  // Log lines that start with `prefix`, in order.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : logLines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  std::filesystem::path root_;
  int logToken_ = 0;
  std::vector<std::string> logLines;
};

}  // namespace game::testing
