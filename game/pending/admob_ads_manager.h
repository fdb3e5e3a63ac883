#pragma once
#include "game/pending/pending_calls.h"
namespace game {
class AdmobAdsManager {
 public:
  static AdmobAdsManager* Instance() { static AdmobAdsManager s; return &s; }
  void ShowBanner() { PendingCall("AdmobAdsManager.ShowBanner"); }
  void ShowInterstitialAd() { PendingCall("AdmobAdsManager.ShowInterstitialAd"); }
};
}  // namespace game
