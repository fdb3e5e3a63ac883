// The maker's analytics manager: one for the whole application, made on first use. It sets up
// its back ends once (the SDK settings must be in the assets) and hands every event to each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/services/analytics_base.h"

namespace game::Vellox {

struct AnalyticsFactory {
  // One live back end, whichever SDK the settings name.
  static std::vector<std::shared_ptr<IAnalyticsBase>> GetAnalyticsObject(const std::string& sdk);
};

class AnalyticsManagerVXA : public engine::Component, public IAnalyticsBase {
 public:
  static AnalyticsManagerVXA* Instance();
  static inline AnalyticsManagerVXA* _current = nullptr;
  static inline bool initialized = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetUp() override;
  void UpdateProgress(const std::string& level, VelloxProgressState state, int score, int attempt) override;
  void SendEvent(const VXACustomEvent& customEvent) override;
  void SendAdsEvent(const std::string&, const std::string&, const std::string&, int, float) {}
  void SendAdsFailEvent(const std::string&, const std::string&) {}

  std::vector<std::shared_ptr<IAnalyticsBase>> analyticsObjects;
};

}  // namespace game::Vellox
