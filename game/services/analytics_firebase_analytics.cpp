/*
 * Sends custom events and progress to the analytics SDK once its asynchronous dependency check has
 * succeeded. SetUp starts that check and its callback raises IsInitiated, which both senders test
 * first. Custom events have their names, keys and values cleaned on the way out, with each value
 * sent as text.
 */
#include "game/services/analytics_firebase_analytics.h"

#include <cctype>
#include <exception>

#include "engine/core/log.h"
#include "sdk/analytics.h"

namespace game::Vellox {

namespace {

constexpr size_t kMaxKey = 40;
constexpr size_t kMaxValue = 100;
constexpr std::string_view kReserved[] = {"firebase_", "google_", "ga_"};

bool HasReserved(std::string_view text) {
  for (std::string_view p : kReserved)
    if (text.substr(0, p.size()) == p) return true;
  return false;
}

std::string Clean(std::string_view text, size_t limit) {
  std::string f = AnalyticsFirebaseAnalytics::Format(text);
  // Format has to run before the prefix test, because it can create a reserved prefix: "ga x"
  // becomes "ga_x" and is then stripped to "x". Cutting comes last, so the limit applies to what
  // is left after stripping.
  if (f.size() < limit && !HasReserved(f)) return f;
  f = AnalyticsFirebaseAnalytics::StripReserved(std::move(f));
  if (f.size() > limit) f.resize(limit);
  return f;
}

const char* StateText(VelloxProgressState state) {
  switch (state) {
    case VelloxProgressState::BEGIN: return "Begin";
    case VelloxProgressState::COMPLETE: return "Complete";
    case VelloxProgressState::FAILED: return "Failed";
    default: return "Undefined";
  }
}

}  // namespace

std::string AnalyticsFirebaseAnalytics::Format(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
  // hold for bytes outside ASCII.
  for (unsigned char c : text) {
    if (c == ' ') out += '_';
    else if (std::isalnum(c) || c == '_') out += static_cast<char>(c);
  }
  return out;
}

std::string AnalyticsFirebaseAnalytics::StripReserved(std::string text) {
  // Removing one prefix can uncover another, hence the repeat: "ga_firebase_x" becomes
  // "firebase_x" in the first pass and "x" in the second. Each pass shortens the text, so the loop
  // ends.
  while (HasReserved(text)) {
    for (std::string_view p : kReserved)
      if (std::string_view(text).substr(0, p.size()) == p) text.erase(0, p.size());
  }
  return text;
}

std::string AnalyticsFirebaseAnalytics::CleanKey(std::string_view text) { return Clean(text, kMaxKey); }
std::string AnalyticsFirebaseAnalytics::CleanValue(std::string_view text) { return Clean(text, kMaxValue); }

void AnalyticsFirebaseAnalytics::SetUp() {
  sdk::Analytics::CreateApp();
  // The check may outlive this object, so the callback holds only a weak reference. The object
  // must be owned by a shared_ptr; otherwise the lock fails and IsInitiated stays false.
  std::weak_ptr<AnalyticsFirebaseAnalytics> self = weak_from_this();
  sdk::Analytics::CheckAndFixDependenciesAsync([self](const std::string& status) {
    auto backEnd = self.lock();
    if (!backEnd) return;
    if (status != sdk::Analytics::kStatusAvailable) {
      engine::Log::Error("Analytics: could not resolve all dependencies: " + status);
      return;
    }
    sdk::Analytics::SetCrashReportingFatal(true);
    backEnd->IsInitiated = true;
  });
}

void AnalyticsFirebaseAnalytics::SendEvent(const VXACustomEvent& customEvent) {
  if (!IsInitiated) return;
  engine::Log::Info("Analytics: sending custom event");
  std::vector<sdk::AnalyticsParameter> parameters;
  parameters.reserve(customEvent.GetEventParameters().size());
  for (const auto& [key, value] : customEvent.GetEventParameters())
    parameters.push_back({CleanKey(key), CleanValue(VXACustomEvent::Text(value))});
  try {
    sdk::Analytics::LogEvent(CleanKey(customEvent.GetEventName()), parameters);
  } catch (const std::exception&) {
    engine::Log::Error(" Failed at sending custom event, check params function ");
    // Rethrown after logging, so the "event sent" line below is reached only on success.
    throw;
  }
  engine::Log::Info(" - - -- - - - - - - -  event sent ---------- - - - - - -  --");
}

void AnalyticsFirebaseAnalytics::UpdateProgress(const std::string& level, VelloxProgressState state, int score,
                                                int attempt) {
  if (!IsInitiated) return;
  sdk::Analytics::LogEvent("updateProgress", {{sdk::Analytics::ParameterValue(), std::string(StateText(state))},
                                              {sdk::Analytics::ParameterLevel(), level},
                                              {sdk::Analytics::ParameterScore(), int64_t{score}},
                                              {sdk::Analytics::ParameterQuantity(), int64_t{attempt}}});
}

}  // namespace game::Vellox
