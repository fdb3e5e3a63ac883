/*
 * Polls the ad library each frame and mirrors its state onto the banner and the ad card. The game
 * service's screens come the other way, as text requests through a presenter callback that Awake
 * installs and OnDestroy removes. Closing an ad only tells the library; the card disappears when a
 * later Update sees that nothing is showing.
 */
#include "game/screens/ad_overlay.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/method_registry.h"
#include "game/core/game_data.h"
#include "game/services/app_event_handler.h"
#include "sdk/ads.h"
#include "sdk/game_service.h"

namespace game {

AdOverlay* AdOverlay::instance = nullptr;

void AdOverlay::RegisterHandlers() {
  engine::MethodRegistry::Register<AdOverlay>("OnClickCloseAd", &AdOverlay::OnClickCloseAd);
  engine::MethodRegistry::Register<AdOverlay>("OnClickCloseServicePanel", &AdOverlay::OnClickCloseServicePanel);
}

void AdOverlay::Awake() {
  instance = this;
  RegisterHandlers();
  // The callback tests this reference before using it, so a request that finds it empty is
  // dropped.
  engine::Ref<AdOverlay> self(this);
  sdk::GameService::SetScreenPresenter([self](const std::string& request) {
    if (self) self->ShowServicePanel(request);
  });
}

void AdOverlay::OnDestroy() {
  // A newer overlay may have taken over the instance and the presenter in its Awake; the older one
  // must not clear them.
  if (instance != this) return;
  instance = nullptr;
  sdk::GameService::SetScreenPresenter(nullptr);
}

namespace {
// Calls SetActive only on a real change, since Update comes here every frame.
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void AdOverlay::Update() {
  Show(banner, sdk::Ads::BannerLoaded());
  const bool showing = sdk::Ads::IsShowing();
  Show(adCard, showing);
  if (!showing) {
    // -1 marks that no countdown is on display, so the next ad writes its texts on its first
    // frame.
    shownSeconds_ = -1;
    return;
  }
  // Rounded up, so 4.2 seconds left read as 5 and the text empties only when no time remains.
  const int seconds = static_cast<int>(std::ceil(sdk::Ads::SecondsLeft()));
  if (seconds == shownSeconds_) return;  // the texts change once a second, not every frame
  shownSeconds_ = seconds;
  const bool video = sdk::Ads::ShowingFormat() == sdk::AdFormat::Rewarded;
  if (adTitle) adTitle->text = video ? "REWARDED VIDEO" : "ADVERTISEMENT";
  if (adCountdown)
    adCountdown->text = seconds > 0 ? (video ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s" : "";
}

void AdOverlay::OnClickCloseAd() { sdk::Ads::CloseShowing(); }

bool AdOverlay::IsAdCardShown() const { return adCard && adCard->activeSelf(); }
bool AdOverlay::IsServicePanelShown() const { return servicePanel && servicePanel->activeSelf(); }

void AdOverlay::ShowServicePanel(const std::string& request) {
  std::string title, list;
  // rfind from position 0 matches only at the start; the prefix is 12 characters long, so the rest
  // is the board's id.
  if (request.rfind("leaderboard:", 0) == 0) {
    const std::string board = request.substr(12);
    title = "LEADERBOARD";
    auto best = sdk::GameService::BestScore(board);
    list = best ? "1.  YOU   " + std::to_string(*best) : "No score yet";
  } else if (request == "achievements") {
    title = "ACHIEVEMENTS";
    // Achievements and AchievementPoints are read in parallel, so both need the same order and the
    // points at least as many entries.
    for (size_t i = 0; i < AppEventHandler::Achievements.size(); ++i) {
      bool unlocked = sdk::GameService::IsAchievementUnlocked(AppEventHandler::Achievements[i]);
      list += std::to_string(AppEventHandler::AchievementPoints[i]) + " points   " +
              (unlocked ? "UNLOCKED" : "locked") + "\n";
    }
  } else {
    engine::Log::Warning(engine::Str("game service: unknown screen request ", request, "; ignored"));
    // Leaves before any text is written, so a panel that is already open keeps its content.
    return;
  }
  if (serviceTitle) serviceTitle->text = title;
  if (serviceList) serviceList->text = list;
  Show(servicePanel, true);
}

void AdOverlay::OnClickCloseServicePanel() { Show(servicePanel, false); }

}  // namespace game
