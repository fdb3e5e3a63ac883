// AdmobAdsManager: the one component that shows ads (a bottom banner, interstitials, rewarded
// videos) over the ad SDK in sdk/ads.h. It lives for the whole application. The ad-unit ids
// come from the settings file "ads_settings.json" in the assets and are never logged.
// A rewarded video's reward is handed to its caller on the main thread at the next Update.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sdk/ads.h"

namespace game {

class AdmobAdsManager : public engine::Component {
 public:
  // The live instance, made on first use when no scene holds one.
  static AdmobAdsManager* Instance();
  static AdmobAdsManager* instance;

  std::string _bannerAdUnitIdAndroid, _interstitialAdUnitIdAndroid, _rewardedAdUnitIdAndroid;
  std::string _bannerAdUnitIdIOS, _interstitialAdUnitIdIOS, _rewardedAdUnitIdIOS;
  std::string _bannerAdUnitId, _interstitialAdUnitId, _rewardedAdUnitId;
  // The network's published test units, used instead of the real ones with isTesting.
  std::string testBannerAdUnitId, testInterstitialAdUnitId, testRewardedAdUnitId;
  bool isTesting = false;
  bool loopInterstitial = true;
  float timeToShowAd = 60;  // s between the timed interstitials
  bool isShowingAd = false;
  bool rewardedAdTrigger = false;
  std::function<void()> rewardcallback;

  // The banner: loads a fresh one and leaves the bottom band of the screen to it.
  void ShowBanner();
  // Refused while a run is being played; the loaded interstitial then stays for later.
  void ShowInterstitialAd();
  // Shows a ready rewarded video; `callback` runs after a watched one. A later call replaces
  // the callback of an earlier one.
  void ShowRewardedAd(std::function<void()> callback);
  // The same, also told when the video closes (watched or not, after the reward). Returns
  // whether a video is shown.
  bool ShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed);
  void StartLoopInterstitial();

  bool IsRewardedReady() const;
  bool IsInterstitialReady() const;
  bool IsShowingRewardedVideo() const { return isShowingAd && showingFormat_ == sdk::AdFormat::Rewarded; }

  // The UI camera's viewport above the banner band, and the full screen again.
  static void FixCameraViewPort();
  static void RestoreCameraViewPort();

  // Reads the settings file (the fields above); false when it is missing or unreadable.
  bool LoadSettings(const std::string& path);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateBannerView();
  void LoadFullScreenAd(sdk::AdFormat format);
  void AttachBannerHandlers();
  engine::Routine LoopInterstitial();

  std::shared_ptr<sdk::FullScreenAd> _interstitialAd, _rewardedAd;
  bool bannerView_ = false;
  bool bannerHandlersAttached_ = false;
  bool started_ = false;
  sdk::AdFormat showingFormat_ = sdk::AdFormat::Interstitial;
  std::function<void()> closedCallback_;
};

}  // namespace game
