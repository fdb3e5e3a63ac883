// The live analytics back end, over the analytics SDK (sdk/analytics.h). It is ready once the
// SDK's dependency check reports "available"; until then, or for good when the check reports
// anything else, events are dropped. Names and values are cleaned to the SDK's rules.
#pragma once

#include <string>
#include <memory>
#include <string_view>

#include "game/services/analytics_base.h"

namespace game::Vellox {

class AnalyticsFirebaseAnalytics : public IAnalyticsBase, public std::enable_shared_from_this<AnalyticsFirebaseAnalytics> {
 public:
  void SetUp() override;
  void UpdateProgress(const std::string& level, VelloxProgressState state, int score, int attempt) override;
  // Errors of the SDK are logged and passed on to the caller.
  void SendEvent(const VXACustomEvent& customEvent) override;

  // Blanks to "_", then only A-Z a-z 0-9 _ are kept.
  static std::string Format(std::string_view text);
  // Strips "firebase_", "google_" and "ga_" (in that order, each pass) while one leads.
  static std::string StripReserved(std::string text);
  static std::string CleanKey(std::string_view text);    // event and parameter names: 40 at most
  static std::string CleanValue(std::string_view text);  // parameter values: 100 at most

  bool IsInitiated = false;
};

}  // namespace game::Vellox
