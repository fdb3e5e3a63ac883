// Stand-in for a phone analytics SDK: nothing leaves the machine. It offers what the game's
// analytics back end relies on (an application object, an asynchronous dependency check, crash
// reporting of uncaught exceptions, events with named string or integer parameters and the
// standard parameter names) and records every event it is given, for tests and the run summary.
// Tests can make the dependency check report another status, or make logging throw.
// Depends on sdk/main_thread (the check answers on a later frame, on the main thread).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

struct Analytics {
  static constexpr const char* kStatusAvailable = "available";

  static void CreateApp();
  // Answers on a later frame with the status ("available" unless told otherwise).
  static void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> done);
  static void SetCrashReportingFatal(bool uncaughtExceptionsAreFatal);
  // Throws std::runtime_error when told to (SetThrowOnLog).
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

  static const char* ParameterValue() { return "value"; }
  static const char* ParameterLevel() { return "level"; }
  static const char* ParameterScore() { return "score"; }
  static const char* ParameterQuantity() { return "quantity"; }

  // --- for tests and the summary --------------------------------------------------------
  static void SetDependencyStatus(std::string status);
  static void SetThrowOnLog(bool throws);
  static bool AppCreated();
  static bool CrashReportingFatal();
  // The newest kKeptEvents events, oldest first, and how many were logged in all.
  static constexpr size_t kKeptEvents = 1024;
  static const std::vector<AnalyticsEvent>& Events();
  static int64_t EventCount();
  static void Reset();
};

}  // namespace sdk
