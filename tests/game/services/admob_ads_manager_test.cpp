#include "game/services/admob_ads_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/ui_root.h"
#include "game/services/app_event_handler.h"
#include "tests/game/services/services_fixture.h"

namespace game::testing {
namespace {

class AdsTest : public ServicesFixture {
 protected:
  // The manager after its start-up: the SDK initialised and the first ads loaded.
  AdmobAdsManager* Ads() {
    AdmobAdsManager* ads = AdmobAdsManager::Instance();
    Frames(4);
    return ads;
  }
  glm::vec4 GuiViewport() const {
    for (engine::UIRoot* root : engine::UIRoot::all())
      if (root->camera() == gui->cameraGUI.get()) return root->viewport();
    ADD_FAILURE() << "no GUI root";
    return {};
  }
  void StartRun() {
    director->StartPlaying();
    gui->StartPlaying();
    Frames(2);
    ASSERT_TRUE(director->PlayerIsOnGameplay());
  }
};

// During play an interstitial is refused and stays loaded; a paused run shows it, on a phone only.
TEST_F(AdsTest, InterstitialRefusedDuringPlayAndKept) {
  engine::Platform::SetKindForTests(engine::PlatformKind::Android);
  AdmobAdsManager* ads = Ads();
  ASSERT_TRUE(ads->IsInterstitialReady());
  StartRun();
  logLines.clear();
  ads->ShowInterstitialAd();
  Frames(3);
  EXPECT_EQ(LinesStartingWith("Interstitial ad is not ready yet.").size(), 1u);
  EXPECT_EQ(sdk::Ads::ShownCount(sdk::AdFormat::Interstitial), 0);
  EXPECT_TRUE(ads->IsInterstitialReady());

  callbacks->OnClickGPPause();
  ads->ShowInterstitialAd();
  Frames(3);
  EXPECT_EQ(sdk::Ads::ShownCount(sdk::AdFormat::Interstitial), 1);
  Frames(3);
  EXPECT_TRUE(ads->IsInterstitialReady()) << "the next one loads after the close";

  // On the desktop the same call shows nothing.
  engine::Platform::SetKindForTests(engine::PlatformKind::Desktop);
  ads->ShowInterstitialAd();
  Frames(3);
  EXPECT_EQ(sdk::Ads::ShownCount(sdk::AdFormat::Interstitial), 1);
}

// Two shows before the reward: only the second callback runs, once, on a later frame.
TEST_F(AdsTest, SecondRewardedShowKeepsOnlyItsCallback) {
  AdmobAdsManager* ads = Ads();
  ASSERT_TRUE(ads->IsRewardedReady());
  std::vector<int> paid;
  ads->ShowRewardedAd([&] { paid.push_back(1); });
  ads->ShowRewardedAd([&] { paid.push_back(2); });
  EXPECT_TRUE(paid.empty()) << "never within the call";
  Frames(4);
  EXPECT_EQ(paid, std::vector<int>{2});
  EXPECT_EQ(sdk::Ads::ShownCount(sdk::AdFormat::Rewarded), 1);
  Frames(4);
  EXPECT_EQ(paid, std::vector<int>{2});
}

// A video that closes before its reward, or cannot be shown at all, pays nothing.
TEST_F(AdsTest, RewardOnlyForAWatchedVideo) {
  struct Case {
    sdk::AdBehaviour behaviour;
    bool shown;
  };
  for (const Case& c : {Case{sdk::AdBehaviour::CloseBeforeReward, true}, Case{sdk::AdBehaviour::NeverReady, false},
                        Case{sdk::AdBehaviour::FailToLoad, false}}) {
    sdk::Ads::Reset();
    if (AdmobAdsManager::instance) engine::Destroy(AdmobAdsManager::instance->gameObject());
    Frames(1);
    sdk::Ads::SetBehaviour(sdk::AdFormat::Rewarded, c.behaviour);
    AdmobAdsManager* ads = Ads();
    int paid = 0, closed = 0;
    EXPECT_EQ(ads->ShowRewardedAd([&] { ++paid; }, [&] { ++closed; }), c.shown);
    Frames(5);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(closed, c.shown ? 1 : 0);
    EXPECT_FALSE(ads->isShowingAd);
  }
}

// While a video shows, the keys reach nothing under it.
TEST_F(AdsTest, KeysWaitForTheAdToClose) {
  engine::GameObject::Create("Hub")->AddComponent<AppEventHandler>();
  sdk::Ads::SetVideoSeconds(5);
  AdmobAdsManager* ads = Ads();
  ads->ShowRewardedAd([] {});
  Frames(2);
  ASSERT_TRUE(sdk::Ads::IsShowing());
  for (engine::Key key : {engine::Key::Escape, engine::Key::Enter}) {
    engine::Input::FeedKey(key, true);
    Frames(1);
    engine::Input::FeedKey(key, false);
    Frames(1);
  }
  EXPECT_FALSE(gui->IsPanelDialog());
  EXPECT_TRUE(gui->IsPanelIni());
  EXPECT_FALSE(director->gameplay || engine::Routines::IsRunning(director, "Play"));
}

// The banner narrows the UI at once; a failed load gives the screen back, a later load takes
// the band again.
TEST_F(AdsTest, BannerFailThenLoadMovesTheViewport) {
  const glm::vec4 full{0, 0, 1, 1}, above{0, 0.07f, 1, 1};  // drawn clipped to the screen
  sdk::Ads::SetBehaviour(sdk::AdFormat::Banner, sdk::AdBehaviour::FailToLoad);
  AdmobAdsManager* ads = Ads();
  ads->ShowBanner();
  EXPECT_EQ(GuiViewport(), above);
  Frames(2);
  EXPECT_EQ(GuiViewport(), full);
  EXPECT_FALSE(sdk::Ads::BannerLoaded());
  sdk::Ads::SetBehaviour(sdk::AdFormat::Banner, sdk::AdBehaviour::Normal);
  sdk::Ads::LoadBanner();  // the view refreshes itself
  Frames(2);
  EXPECT_EQ(GuiViewport(), above);
  EXPECT_TRUE(sdk::Ads::BannerLoaded());
}

// Only a stored "OK" is consent.
TEST_F(AdsTest, StoredConsentReachesTheNetwork) {
  for (auto [stored, consent] : {std::pair<const char*, bool>{"OK", true}, {"KO", false}, {"NON", false}, {nullptr, false}}) {
    sdk::Ads::Reset();
    if (AdmobAdsManager::instance) engine::Destroy(AdmobAdsManager::instance->gameObject());
    Frames(1);
    if (stored) engine::PreferenceStore::Main().SetString("user_consent", stored);
    else engine::PreferenceStore::Main().DeleteKey("user_consent");
    Ads();
    EXPECT_EQ(sdk::Ads::NetworkConsent("StandInNetwork"), consent) << (stored ? stored : "absent");
  }
}

// The unit ids come from the settings file; a missing or broken file is an error, not a crash.
TEST_F(AdsTest, SettingsFile) {
  AdmobAdsManager* ads = AdmobAdsManager::Instance();
  const std::string path = (root_ / "ads.json").string();
  std::ofstream(path) << R"({"banner_unit_id": "b-1", "test_banner_unit_id": "tb-1", "is_testing": true,
                            "seconds_between_interstitials": 0.2})";
  EXPECT_TRUE(ads->LoadSettings(path));
  EXPECT_EQ(ads->_bannerAdUnitIdAndroid, "b-1");
  EXPECT_TRUE(ads->isTesting);
  EXPECT_FLOAT_EQ(ads->timeToShowAd, 60.0f) << "a period below a second is refused";
  for (const char* text : {"{not json", "[1, 2]"}) {
    std::ofstream(path) << text;
    EXPECT_FALSE(ads->LoadSettings(path)) << text;
  }
  EXPECT_FALSE(ads->LoadSettings((root_ / "none.json").string()));
  for (const std::string& line : logLines) EXPECT_EQ(line.find("b-1"), std::string::npos) << "ids are never logged";
}

}  // namespace
}  // namespace game::testing
