// AdOverlay: what the desktop shows in place of the ad network and the game service's own
// screens, over everything else (its own UI root, on the whole screen):
// - the banner: a plain strip along the bottom band the game's UI leaves free;
// - an interstitial or rewarded video: a full-screen card saying it stands in for an ad, with
//   the seconds left and a close button (closing a video early earns nothing);
// - the game service's leaderboard and achievements: a card listing the local board or the
//   achievements with their state.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace game {

class AdOverlay : public engine::Component {
 public:
  static AdOverlay* instance;
  static void RegisterHandlers();

  engine::Ref<engine::GameObject> banner, adCard, servicePanel;
  engine::Ref<engine::Label> adTitle, adCountdown, serviceTitle, serviceList;

  // A request of the game service ("leaderboard:<id>" or "achievements").
  void ShowServicePanel(const std::string& request);
  bool IsServicePanelShown() const;
  bool IsAdCardShown() const;

  void OnClickCloseAd();
  void OnClickCloseServicePanel();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int shownSeconds_ = -1;
};

}  // namespace game
