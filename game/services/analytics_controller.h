// The game's side of the analytics layer: starts the manager and builds the game's custom
// events (the cross-promotion click is the one the game sends).
#pragma once

#include <string>

#include "engine/core/object.h"

namespace game::Vellox {

class AnalyticsController : public engine::Component {
 public:
  static inline AnalyticsController* instance = nullptr;
  static AnalyticsController* Instance() { return instance; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Errors of the analytics SDK reach the caller.
  void CrossPromotionEvent(const std::string& bundleId);
  void SessionStartEvent(bool completeFTUE, int currentLevel, int currentShelter, const std::string& sessionStartDate,
                         const std::string& sessionStartTime, int sessionStartCoins, int sessionStartStraw,
                         int sessionStartWood, int sessionStartNails);
  void PlayerVideoAdsEvent(int intMainMenu, int intInactivity, int intInGame);
};

}  // namespace game::Vellox
