#pragma once
#include <functional>
#include <utility>
#include "game/pending/pending_calls.h"
namespace game {
class AdmobAdsManager {
 public:
  static AdmobAdsManager* Instance() { static AdmobAdsManager s; return &s; }
  void ShowBanner() { PendingCall("AdmobAdsManager.ShowBanner"); }
  void ShowInterstitialAd() { PendingCall("AdmobAdsManager.ShowInterstitialAd"); }

  // Rewarded video. No network fills one here; tests load one (rewardedLoaded) and end it with
  // CloseRewardedVideo. Shows a loaded video and returns true; onReward runs after a watched
  // video, onClosed whenever the video closes (after onReward).
  bool rewardedLoaded = false;
  bool ShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed) {
    PendingCall("AdmobAdsManager.ShowRewardedAd");
    if (!rewardedLoaded || showingRewarded_) return false;
    rewardedLoaded = false;
    showingRewarded_ = true;
    onReward_ = std::move(onReward);
    onClosed_ = std::move(onClosed);
    return true;
  }
  bool IsShowingRewardedVideo() const { return showingRewarded_; }
  void CloseRewardedVideo(bool watched) {
    if (!showingRewarded_) return;
    showingRewarded_ = false;
    auto reward = std::move(onReward_);
    auto closed = std::move(onClosed_);
    if (watched && reward) reward();
    if (closed) closed();
  }

 private:
  bool showingRewarded_ = false;
  std::function<void()> onReward_, onClosed_;
};
}  // namespace game
