/*
 * Drives banner, interstitial and rewarded ads through sdk::Ads from one component that outlives
 * scene loads. Awake reads the settings, then Start picks the unit ids and initialises the SDK,
 * whose answer creates the banner view and requests one ad of each full-screen format. Each of
 * those formats has a single slot, refilled when its ad closes or fails to open. Rewards and
 * closes reach callers through shared flags that the SDK callbacks set and Update reads.
 */
#include "game/services/admob_ads_manager.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/core/camera_manager.h"
#include "game/race/game_controller.h"
#include "game/screens/gui_controller.h"
#include "game/services/bridge.h"

namespace game {

using engine::Log;
using engine::Str;

namespace {
constexpr const char* kSettingsFile = "ads_settings.json";
// The one mediated network told the player's consent, and the consent text's version.
constexpr const char* kConsentNetwork = "StandInNetwork";
constexpr const char* kConsentMessageVersion = "1.0.0";
}  // namespace

AdmobAdsManager* AdmobAdsManager::instance = nullptr;

AdmobAdsManager* AdmobAdsManager::Instance() {
  if (!instance) engine::GameObject::Create("AdmobAdsManager")->AddComponent<AdmobAdsManager>();
  return instance;
}

void AdmobAdsManager::Awake() {
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  LoadSettings(engine::Platform::AssetsFolder() + kSettingsFile);
}

void AdmobAdsManager::OnDestroy() {
  // A duplicate destroyed by Awake also ends here, and must not clear the pointer to the component
  // that stayed.
  if (instance == this) instance = nullptr;
}

bool AdmobAdsManager::LoadSettings(const std::string& path) {
  std::ifstream in(path);
  // With exceptions turned off, malformed text gives a discarded value instead of a throw, so a
  // missing file, bad JSON and a top level that is not an object all end in the one error branch,
  // with the fields unchanged.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    Log::Error(Str("ads: the settings file ", path, " is missing or not valid JSON; no ad units are set"));
    return false;
  }
  auto text = [&](const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
  };
  text("banner_unit_id", _bannerAdUnitIdAndroid);
  text("interstitial_unit_id", _interstitialAdUnitIdAndroid);
  text("rewarded_unit_id", _rewardedAdUnitIdAndroid);
  text("test_banner_unit_id", testBannerAdUnitId);
  text("test_interstitial_unit_id", testInterstitialAdUnitId);
  text("test_rewarded_unit_id", testRewardedAdUnitId);
  if (j.contains("is_testing") && j["is_testing"].is_boolean()) isTesting = j["is_testing"].get<bool>();
  if (j.contains("loop_interstitial") && j["loop_interstitial"].is_boolean())
    loopInterstitial = j["loop_interstitial"].get<bool>();
  if (j.contains("seconds_between_interstitials") && j["seconds_between_interstitials"].is_number()) {
    float s = j["seconds_between_interstitials"].get<float>();
    // A value of 0.5 is refused and the earlier interval stays, 60 s by default; this keeps
    // LoopInterstitial from trying again almost at once.
    if (s >= 1) timeToShowAd = s;
    else Log::Error("ads: seconds_between_interstitials below 1 s is ignored");
  }
  return true;
}

void AdmobAdsManager::Start() {
  if (started_) return;
  started_ = true;
  // The ids must be chosen before Initialize, since its callback creates the banner and loads both
  // full-screen formats with them.
  _bannerAdUnitId = isTesting ? testBannerAdUnitId : _bannerAdUnitIdAndroid;
  _interstitialAdUnitId = isTesting ? testInterstitialAdUnitId : _interstitialAdUnitIdAndroid;
  _rewardedAdUnitId = isTesting ? testRewardedAdUnitId : _rewardedAdUnitIdAndroid;
  // Only a stored "OK" is consent; no answer yet, or a refusal, is not.
  bool consent = engine::PreferenceStore::Main().GetString("user_consent", "NON") == "OK";
  sdk::Ads::SetNetworkConsent(kConsentNetwork, consent, kConsentMessageVersion);
  // The answer can come after this component is gone, so alive is tested before a member is used;
  // the later callbacks that use members open with the same guard.
  sdk::Ads::Initialize([this, alive = engine::Ref<AdmobAdsManager>(this)](const std::vector<sdk::AdapterStatus>& adapters) {
    if (!alive) return;
    for (const sdk::AdapterStatus& a : adapters)
      Log::Info("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
    // ShowBanner may have created the view already; creating it again would destroy that one.
    if (!bannerView_) CreateBannerView();
    LoadFullScreenAd(sdk::AdFormat::Interstitial);
    LoadFullScreenAd(sdk::AdFormat::Rewarded);
  });
  Log::Info(std::string("loopInterstitial: ") + (loopInterstitial ? "True" : "False"));
  if (loopInterstitial) {
    Log::Info("EEENENENENENTRO");
    StartLoopInterstitial();
  }
}

void AdmobAdsManager::Update() {
  // The hand-over: the reward first, then the close that followed it.
  if (rewardedAdTrigger) {
    rewardedAdTrigger = false;
    if (rewardcallback) {
      // Runs a copy, because the callback may itself call ShowRewardedAd, which assigns
      // rewardcallback while the function is still running.
      auto callback = rewardcallback;
      callback();
    }
  }
  // The close waits for isShowingAd to fall, which OnClosed or OnFailedToOpen brings about. The
  // member is emptied before the call so that the function can register a new close callback
  // without losing it here.
  if (closedCallback_ && !isShowingAd) {
    auto closed = std::move(closedCallback_);
    closedCallback_ = nullptr;
    closed();
  }
}

// ---- timed interstitials -------------------------------------------------------------------

void AdmobAdsManager::StartLoopInterstitial() { StartRoutine(LoopInterstitial()); }

engine::Routine AdmobAdsManager::LoopInterstitial() {
  for (;;) {
    // The wait comes first, so the first attempt is one full interval after the start. A refused
    // attempt is not repeated until the next interval has passed.
    co_await engine::Seconds(timeToShowAd);
    if (!isShowingAd) Log::Info("==========SALTA BY-TIME===========");
    ShowInterstitialAd();
  }
}

// ---- banner ----------------------------------------------------------------------------------

void AdmobAdsManager::FixCameraViewPort() {
  if (CameraManager* cameras = CameraManager::Instance()) cameras->FixCameraViewPort();
}
void AdmobAdsManager::RestoreCameraViewPort() {
  if (CameraManager* cameras = CameraManager::Instance()) cameras->RestoreCameraViewPort();
}

void AdmobAdsManager::CreateBannerView() {
  Log::Info("Creating banner view");
  // bannerView_ only records that a banner exists; the SDK holds the view itself. The old one goes
  // before the new one is made with the unit id that Start picked.
  if (bannerView_) sdk::Ads::DestroyBanner();
  sdk::Ads::CreateBanner(_bannerAdUnitId);
  bannerView_ = true;
}

void AdmobAdsManager::AttachBannerHandlers() {
  // These events belong to the SDK and not to one banner, so attaching on every ShowBanner would
  // make each event run its handlers once more per call.
  if (bannerHandlersAttached_) return;
  bannerHandlersAttached_ = true;
  sdk::Ads::OnBannerLoaded.Add([alive = engine::Ref<AdmobAdsManager>(this)](std::string response) {
    if (!alive) return;
    Log::Info("Banner view loaded an ad with response : " + response);
    FixCameraViewPort();
  });
  sdk::Ads::OnBannerLoadFailed.Add([alive = engine::Ref<AdmobAdsManager>(this)](std::string error) {
    if (!alive) return;
    Log::Error("Banner view failed to load an ad with error : " + error);
    // Gives back the band that ShowBanner reserved before the outcome of the load was known; a
    // later successful load reserves it again.
    RestoreCameraViewPort();
  });
  sdk::Ads::OnBannerPaid.Add([](int64_t value, std::string currency) {
    Log::Info(Str("Banner view paid ", value, " ", currency, "."));
  });
  sdk::Ads::OnBannerImpression.Add([] { Log::Info("Banner view recorded an impression."); });
  sdk::Ads::OnBannerClicked.Add([] { Log::Info("Banner view was clicked."); });
  sdk::Ads::OnBannerOpened.Add([] { Log::Info("Banner view full screen content opened."); });
  sdk::Ads::OnBannerClosed.Add([] { Log::Info("Banner view full screen content closed."); });
}

void AdmobAdsManager::ShowBanner() {
  if (!bannerView_) CreateBannerView();
  Log::Info("Loading banner ad.");
  sdk::Ads::LoadBanner();
  AttachBannerHandlers();
  FixCameraViewPort();
}

// ---- interstitial ----------------------------------------------------------------------------

namespace {
// The log texts of one full-screen format.
struct FullScreenTexts {
  const char* loading;
  const char* loadFailed;
  const char* loaded;
  const char* name;  // "Interstitial ad", "Rewarded ad"
};
constexpr FullScreenTexts kInterstitialTexts{"Loading the interstitial ad.",
                                             "interstitial ad failed to load an ad with error : ",
                                             "Interstitial ad loaded with response : ", "Interstitial ad"};
constexpr FullScreenTexts kRewardedTexts{"Loading the rewarded ad.", "Rewarded ad failed to load an ad with error : ",
                                         "Rewarded ad loaded with response : ", "Rewarded ad"};
}  // namespace

// Drops the format's current ad and requests the next; a close or a failed show loads again.
void AdmobAdsManager::LoadFullScreenAd(sdk::AdFormat format) {
  const bool rewarded = format == sdk::AdFormat::Rewarded;
  const FullScreenTexts& texts = rewarded ? kRewardedTexts : kInterstitialTexts;
  std::shared_ptr<sdk::FullScreenAd>& slot = rewarded ? _rewardedAd : _interstitialAd;
  if (slot) slot->Destroy();
  // With the slot empty, the ready check for this format answers false until the new ad arrives; a
  // failed load leaves it empty.
  slot.reset();
  Log::Info(texts.loading);
  sdk::Ads::Load(format, rewarded ? _rewardedAdUnitId : _interstitialAdUnitId,
                 [this, format, &texts, &slot, alive = engine::Ref<AdmobAdsManager>(this)](
                     std::shared_ptr<sdk::FullScreenAd> ad, const std::string& error) {
                   if (!alive) return;
                   if (!ad) {
                     Log::Error(texts.loadFailed + error);
                     return;
                   }
                   Log::Info(texts.loaded + ad->response());
                   slot = ad;
                   const std::string name = texts.name;
                   ad->OnPaid.Add([name](int64_t v, std::string c) { Log::Info(Str(name, " paid ", v, " ", c, ".")); });
                   ad->OnImpression.Add([name] { Log::Info(name + " recorded an impression."); });
                   ad->OnClicked.Add([name] { Log::Info(name + " was clicked."); });
                   ad->OnOpened.Add([this, alive, name, format] {
                     if (!alive) return;
                     Log::Info(name + " full screen content opened.");
                     isShowingAd = true;
                     showingFormat_ = format;
                   });
                   ad->OnClosed.Add([this, alive, name, format] {
                     if (!alive) return;
                     Log::Info(name + " full screen content closed.");
                     // Clearing the flag lets Update run the waiting close callback. The reload
                     // stands last because it releases the slot's hold on the very ad whose
                     // handler is running.
                     isShowingAd = false;
                     LoadFullScreenAd(format);
                   });
                   ad->OnFailedToOpen.Add([this, alive, name, format](std::string e) {
                     if (!alive) return;
                     Log::Error(name + " failed to open full screen content with error : " + e);
                     // An ad that never opened ends the same way, so a caller waiting for the
                     // close is still told.
                     isShowingAd = false;
                     LoadFullScreenAd(format);
                   });
                 });
}

bool AdmobAdsManager::IsInterstitialReady() const { return _interstitialAd && _interstitialAd->CanShow(); }

void AdmobAdsManager::ShowInterstitialAd() {
  GameController* gc = GameController::instace;
  // Without a GameController no run counts as being played. Both refusals share one log text, so
  // it also appears for a loaded ad held back during a run.
  if (!IsInterstitialReady() || (gc && gc->PlayerIsOnGameplay())) {
    Log::Error("Interstitial ad is not ready yet.");
    return;
  }
  if (!Vellox::Bridge::isiOSOrAndroid()) return;
  Log::Info("Showing interstitial ad.");
  _interstitialAd->Show();
}

// ---- rewarded --------------------------------------------------------------------------------

bool AdmobAdsManager::IsRewardedReady() const { return _rewardedAd && _rewardedAd->CanShow(); }

void AdmobAdsManager::ShowRewardedAd(std::function<void()> callback) {
  // Stored before the readiness test, so even a call that shows nothing replaces the earlier
  // callback.
  rewardcallback = std::move(callback);
  Log::Info("AAA Entra en ShowRewardedad()");
  if (!IsRewardedReady()) return;
  _rewardedAd->Show([this, alive = engine::Ref<AdmobAdsManager>(this)] {
    if (!alive) return;
    rewardedAdTrigger = true;
    Log::Info("AAA Muestra rewarded ad");
  });
  // Shown: the video is on screen from now until its close.
  isShowingAd = true;
  showingFormat_ = sdk::AdFormat::Rewarded;
}

bool AdmobAdsManager::ShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed) {
  // A rewarded video already on screen counts as ready: a second call then takes over both
  // callbacks and answers true. When nothing is ready or showing, onClosed is dropped and never
  // called.
  bool ready = IsRewardedReady() || IsShowingRewardedVideo();
  ShowRewardedAd(std::move(onReward));
  // This can follow the show because ShowRewardedAd has already raised isShowingAd, which stops
  // Update from running the close callback before the video opens.
  if (ready) closedCallback_ = std::move(onClosed);
  return ready;
}

}  // namespace game
