// Stand-in for a mobile ad SDK: there is no ad network here. It offers what the game relies on
// (initialise, a bottom banner, interstitial and rewarded ads with their events), each answer
// arriving on a later frame on the main thread (main_thread.h). A full-screen ad "shows" for
// VideoSeconds() of real time; the game draws it as a card (Showing(), SecondsLeft(),
// CloseShowing() for its close button). With 0 seconds (headless) it completes on a later frame.
// Scriptable from tests: per format, never ready, fail to load, or close before the reward.
// Depends on engine/core (events, world frame hook, time).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace sdk {

enum class AdFormat { Banner, Interstitial, Rewarded };
constexpr int kAdFormatCount = 3;
const char* AdFormatName(AdFormat format);  // "banner", "interstitial", "rewarded"

enum class AdBehaviour {
  Normal,
  NeverReady,         // loads, but CanShow() stays false
  FailToLoad,         // every load answers with an error
  CloseBeforeReward,  // a shown ad closes before its reward is earned
};

struct AdapterStatus {
  std::string name;
  bool ready = false;
};

// A loaded interstitial or rewarded ad. Events are raised on the main thread.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  AdFormat format() const { return format_; }
  const std::string& response() const { return response_; }
  bool CanShow() const;
  // Opens the ad; a rewarded ad calls onReward when the viewer earned it (before closing).
  void Show(std::function<void()> onReward = {});
  void Destroy();
  bool destroyed() const { return destroyed_; }

  engine::Event<int64_t, std::string> OnPaid;  // value in micros, currency code
  engine::Event<> OnImpression;
  engine::Event<> OnClicked;
  engine::Event<> OnOpened;
  engine::Event<> OnClosed;
  engine::Event<std::string> OnFailedToOpen;  // error

 private:
  friend class Ads;
  AdFormat format_ = AdFormat::Interstitial;
  std::string response_;
  bool destroyed_ = false;
  bool shown_ = false;
};

using AdLoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

class Ads {
 public:
  // ---- start-up
  static void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete);
  static bool IsInitialized();
  // The consent state given to one mediated network's adapter.
  static void SetNetworkConsent(const std::string& network, bool consent, const std::string& messageVersion);
  static bool NetworkConsent(const std::string& network);  // false until told

  // ---- banner (one view; 468 x 60 at the bottom of the screen)
  static void CreateBanner(const std::string& unitId);
  static void LoadBanner();
  static void DestroyBanner();
  static bool HasBanner();
  static bool BannerLoaded();
  static engine::Event<std::string> OnBannerLoaded;      // response description
  static engine::Event<std::string> OnBannerLoadFailed;  // error
  static engine::Event<int64_t, std::string> OnBannerPaid;
  static engine::Event<> OnBannerImpression;
  static engine::Event<> OnBannerClicked;
  static engine::Event<> OnBannerOpened;
  static engine::Event<> OnBannerClosed;

  // ---- interstitial and rewarded
  static void Load(AdFormat format, const std::string& unitId, AdLoadCallback onLoaded);

  // ---- the full-screen ad on screen (for the card that stands in for it)
  static bool IsShowing();
  static AdFormat ShowingFormat();
  static float SecondsLeft();
  // The close button: ends the ad now; a rewarded ad closed before its end pays nothing.
  static void CloseShowing();
  static void SetVideoSeconds(float seconds);  // default 0: completes on the next frame
  static float VideoSeconds();

  // ---- scripting (tests) and counts (the run summary)
  static void SetBehaviour(AdFormat format, AdBehaviour behaviour);
  static int ShownCount(AdFormat format);  // banners loaded, full-screen ads opened
  static void Reset();                     // everything back to defaults
};

}  // namespace sdk
