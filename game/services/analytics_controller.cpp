/*
 * Turns game facts into named custom events and passes them to AnalyticsManagerVXA, which Start
 * sets up. Each sender builds a local event, adds its parameters in a fixed order and sends it at
 * once, so no event state is kept between calls.
 */
#include "game/services/analytics_controller.h"

#include "engine/core/log.h"
#include "game/services/analytics_manager_vxa.h"

namespace game::Vellox {

void AnalyticsController::Awake() {
  if (instance && instance != this) {
    engine::Destroy(this);
    return;
  }
  instance = this;
}

void AnalyticsController::Start() { AnalyticsManagerVXA::Instance()->SetUp(); }

void AnalyticsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AnalyticsController::CrossPromotionEvent(const std::string& bundleId) {
  VXACustomEvent e("crosspromotion");
  // The bundle id is part of the parameter's name, and the value is a constant 1. After CleanKey
  // an id of "a.b" gives "z_crosspromotion_ab"; the prefix takes 17 of the 40 characters allowed,
  // which leaves 23 for the id.
  e.AddParameter("z_crosspromotion_" + bundleId, int64_t{1});
  AnalyticsManagerVXA::Instance()->SendEvent(e);
  engine::Log::Info("Analytics: CrossPromotion sent");
}

void AnalyticsController::SessionStartEvent(bool completeFTUE, int currentLevel, int currentShelter,
                                            const std::string& sessionStartDate, const std::string& sessionStartTime,
                                            int sessionStartCoins, int sessionStartStraw, int sessionStartWood,
                                            int sessionStartNails) {
  VXACustomEvent e("session_Start");
  e.AddParameter("z_CompleteFTUE", completeFTUE);
  // The counts are widened to int64_t to name the integer alternative of Value outright, while the
  // flag above stays a bool and becomes "True" or "False" as text.
  e.AddParameter("z_CurrentLevel", int64_t{currentLevel});
  e.AddParameter("z_CurrentShelter", int64_t{currentShelter});
  e.AddParameter("z_SessionStartDate", sessionStartDate);
  e.AddParameter("z_SessionStartTime", sessionStartTime);
  e.AddParameter("z_SessionStartCoins", int64_t{sessionStartCoins});
  e.AddParameter("z_SessionStartStraw", int64_t{sessionStartStraw});
  e.AddParameter("z_SessionStartWood", int64_t{sessionStartWood});
  e.AddParameter("z_SessionStartNails", int64_t{sessionStartNails});
  AnalyticsManagerVXA::Instance()->SendEvent(e);
}

void AnalyticsController::PlayerVideoAdsEvent(int intMainMenu, int intInactivity, int intInGame) {
  VXACustomEvent e("player_VideoAds");
  e.AddParameter("z_IntMainMenu", int64_t{intMainMenu});
  e.AddParameter("z_IntInactivity", int64_t{intInactivity});
  e.AddParameter("z_IntInGame", int64_t{intInGame});
  AnalyticsManagerVXA::Instance()->SendEvent(e);
  engine::Log::Info("Analytics: Player_VideoAds sent");
}

}  // namespace game::Vellox
