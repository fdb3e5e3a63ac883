/*
 * Simulates banner, interstitial and rewarded ads on one static State, with load and opening
 * answers queued through Later. A full-screen ad goes from Ads::Load to Show, which reserves the
 * screen; a queued step opens it, Clock counts it down at the end of each frame, and Close pays
 * the reward and raises OnClosed. A banner needs CreateBanner before LoadBanner, whose queued
 * answer raises the result. State has no lock, so calls belong on the main thread.
 */
#include "sdk/ads.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sdk/main_thread.h"

namespace sdk {
namespace {

struct State {
  bool initialized = false;
  std::map<std::string, bool> consent;
  bool hasBanner = false;
  bool bannerLoaded = false;
  uint64_t bannerGeneration = 0;  // a destroyed view's pending answers are dropped
  // This array and shown are indexed by the numeric value of AdFormat, so a new format needs a
  // larger kAdFormatCount and another entry in both.
  std::array<AdBehaviour, kAdFormatCount> behaviour{AdBehaviour::Normal, AdBehaviour::Normal, AdBehaviour::Normal};
  std::array<int, kAdFormatCount> shown{0, 0, 0};
  float videoSeconds = 0;
  // The full-screen ad on screen.
  std::shared_ptr<FullScreenAd> showing;
  std::function<void()> onReward;
  float secondsLeft = 0;
  // False between Show and the queued opening; until it is true the countdown stands still and
  // CloseShowing does nothing.
  bool opened = false;
  uint64_t generation = 0;  // Reset drops answers still queued
};

State& S() {
  static State s;
  return s;
}

int Index(AdFormat f) { return static_cast<int>(f); }

void Close(bool earned);

// Counts the on-screen ad down once it has opened; its end pays (when it may) and closes it.
class Clock : public engine::FrameSystem {
 public:
  void FrameEnd() override {
    State& s = S();
    if (!s.showing || !s.opened) return;
    s.secondsLeft -= engine::Time::unscaledDeltaTime;
    // With 1 second left and frames of 0.25, the fourth FrameEnd reaches 0 and closes the ad; with
    // 0 seconds the first one does.
    if (s.secondsLeft <= 0) Close(s.behaviour[Index(s.showing->format())] != AdBehaviour::CloseBeforeReward);
  }
};
Clock g_clock;

// Queues `work` for a later frame unless a Reset came in between.
void Later(std::function<void()> work) {
  // Install also makes the calling thread the main thread, so Later must be called from there.
  MainThread::Install();  // the frame hooks come and go with the world
  engine::World::Get().AddSystem(&g_clock);
  uint64_t generation = S().generation;
  MainThread::Post([generation, work = std::move(work)] {
    if (S().generation == generation) work();
  });
}

// Empties the state before any callback runs, so a reward or OnClosed handler can already show the
// next ad. The local pointer keeps this ad alive until OnClosed has been raised.
void Close(bool earned) {
  State& s = S();
  std::shared_ptr<FullScreenAd> ad = std::move(s.showing);
  std::function<void()> reward = std::move(s.onReward);
  s.showing.reset();
  s.onReward = nullptr;
  s.opened = false;
  if (!ad) return;
  // Clock passes earned for interstitials too; the format check keeps them from paying.
  if (earned && ad->format() == AdFormat::Rewarded && reward) reward();
  ad->OnClosed.Raise();
}

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

engine::Event<std::string> Ads::OnBannerLoaded;
engine::Event<std::string> Ads::OnBannerLoadFailed;
engine::Event<int64_t, std::string> Ads::OnBannerPaid;
engine::Event<> Ads::OnBannerImpression;
engine::Event<> Ads::OnBannerClicked;
engine::Event<> Ads::OnBannerOpened;
engine::Event<> Ads::OnBannerClosed;

void Ads::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) {
  Later([onComplete = std::move(onComplete)] {
    S().initialized = true;
    if (onComplete) onComplete({{"StandInNetwork", true}});
  });
}

bool Ads::IsInitialized() { return S().initialized; }

void Ads::SetNetworkConsent(const std::string& network, bool consent, const std::string& /*messageVersion*/) {
  S().consent[network] = consent;
}

bool Ads::NetworkConsent(const std::string& network) {
  auto it = S().consent.find(network);
  return it != S().consent.end() && it->second;
}

void Ads::CreateBanner(const std::string& /*unitId*/) {
  State& s = S();
  s.hasBanner = true;
  s.bannerLoaded = false;
  ++s.bannerGeneration;
}

void Ads::LoadBanner() {
  State& s = S();
  if (!s.hasBanner) return;
  uint64_t view = s.bannerGeneration;
  Later([view] {
    State& st = S();
    // If the load began on view 1 and CreateBanner has since made view 2, the numbers differ and
    // no event is raised.
    if (!st.hasBanner || st.bannerGeneration != view) return;
    // The behaviour is read when the answer runs, so a change made after LoadBanner still counts.
    // The other behaviours load a banner normally.
    if (st.behaviour[Index(AdFormat::Banner)] == AdBehaviour::FailToLoad) {
      st.bannerLoaded = false;
      OnBannerLoadFailed.Raise("No fill (stand-in)");
      return;
    }
    st.bannerLoaded = true;
    ++st.shown[Index(AdFormat::Banner)];
    OnBannerLoaded.Raise("stand-in banner");
    OnBannerImpression.Raise();
  });
}

void Ads::DestroyBanner() {
  State& s = S();
  s.hasBanner = false;
  s.bannerLoaded = false;
  ++s.bannerGeneration;
}

bool Ads::HasBanner() { return S().hasBanner; }
bool Ads::BannerLoaded() { return S().bannerLoaded; }

void Ads::Load(AdFormat format, const std::string& /*unitId*/, AdLoadCallback onLoaded) {
  Later([format, onLoaded = std::move(onLoaded)] {
    if (!onLoaded) return;
    if (S().behaviour[Index(format)] == AdBehaviour::FailToLoad) {
      onLoaded(nullptr, "No fill (stand-in)");
      return;
    }
    auto ad = std::make_shared<FullScreenAd>();
    ad->format_ = format;
    ad->response_ = std::string("stand-in ") + AdFormatName(format);
    // The callback has to keep the pointer, because the ad is freed after this call if nobody else
    // holds it.
    onLoaded(ad, "");
  });
}

// Reads the behaviour afresh, so an ad held back by NeverReady can be shown once that is lifted.
// An ad that was shown stays used up; another Show needs a new Load.
bool FullScreenAd::CanShow() const {
  return !destroyed_ && !shown_ && S().behaviour[Index(format_)] != AdBehaviour::NeverReady;
}

void FullScreenAd::Show(std::function<void()> onReward) {
  State& s = S();
  if (!CanShow() || s.showing) {
    // As a real SDK: the failure comes back as an event, on a later frame.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    // Holds the ad weakly, so if the caller has let go of it by then, no event is raised. The
    // reward callback is dropped on this path.
    Later([weak] {
      if (auto self = weak.lock()) self->OnFailedToOpen.Raise(self->shown_ ? "ad already shown" : "ad not ready");
    });
    return;
  }
  shown_ = true;
  // The ad keeps itself alive while it is on screen.
  s.showing = shared_from_this();
  s.onReward = std::move(onReward);
  s.secondsLeft = s.videoSeconds;
  s.opened = false;
  Later([] {
    State& st = S();
    if (!st.showing || st.opened) return;
    st.opened = true;
    ++st.shown[Index(st.showing->format())];
    st.showing->OnOpened.Raise();
    st.showing->OnImpression.Raise();
  });
}

// Only blocks a later Show; an ad already on screen still counts down and closes.
void FullScreenAd::Destroy() { destroyed_ = true; }

bool Ads::IsShowing() { return S().showing != nullptr && S().opened; }
// Interstitial is also the answer when nothing is showing, so check IsShowing first.
AdFormat Ads::ShowingFormat() { return S().showing ? S().showing->format() : AdFormat::Interstitial; }
float Ads::SecondsLeft() { return S().showing ? std::max(0.0f, S().secondsLeft) : 0.0f; }

// Closes at once, raising OnClosed inside this call. A 5 second ad closed with 2 left pays
// nothing; a 0 second rewarded ad closed before its first FrameEnd still pays.
void Ads::CloseShowing() {
  State& s = S();
  if (!s.showing || !s.opened) return;
  Close(s.secondsLeft <= 0 && s.behaviour[Index(s.showing->format())] != AdBehaviour::CloseBeforeReward);
}

// An ad already passed to Show keeps the duration it copied then.
void Ads::SetVideoSeconds(float seconds) { S().videoSeconds = std::max(0.0f, seconds); }
float Ads::VideoSeconds() { return S().videoSeconds; }

void Ads::SetBehaviour(AdFormat format, AdBehaviour behaviour) { S().behaviour[Index(format)] = behaviour; }
int Ads::ShownCount(AdFormat format) { return S().shown[Index(format)]; }

void Ads::Reset() {
  // Carried over because a fresh State starts again at 0. From generation 3 this gives 4, so work
  // stamped 3 is dropped when it runs.
  uint64_t generation = S().generation + 1;
  // An ad on screen is let go here without a reward or OnClosed.
  S() = State();
  S().generation = generation;
  for (auto* e : {&OnBannerImpression, &OnBannerClicked, &OnBannerOpened, &OnBannerClosed}) e->Clear();
  OnBannerLoaded.Clear();
  OnBannerLoadFailed.Clear();
  OnBannerPaid.Clear();
}

}  // namespace sdk
