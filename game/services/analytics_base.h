// The maker's analytics layer: custom events, progress states and the interface shared by the
// manager and its back ends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game::Vellox {

enum class VelloxProgressState { BEGIN = 0, IN_PROGRESS = 1, COMPLETE = 2, FAILED = 3 };

class VXACustomEvent {
 public:
  using Value = std::variant<bool, int64_t, double, std::string>;
  using Parameters = std::vector<std::pair<std::string, Value>>;  // in the order they were added

  explicit VXACustomEvent(std::string eventName) : eventName(std::move(eventName)) {}
  VXACustomEvent(std::string eventName, Parameters parameters)
      : eventName(std::move(eventName)), parameters(std::move(parameters)) {}

  const std::string& GetEventName() const { return eventName; }
  const Parameters& GetEventParameters() const { return parameters; }
  // Throws std::invalid_argument when the key is there already.
  void AddParameter(const std::string& key, Value value);
  void SetParameters(Parameters p) { parameters = std::move(p); }

  // The value as text: booleans "True" or "False".
  static std::string Text(const Value& value);

  std::string eventName;
  Parameters parameters;
  std::vector<std::string> callbackList;  // not used
};

class IAnalyticsBase {
 public:
  virtual ~IAnalyticsBase() = default;
  virtual void SetUp() = 0;
  virtual void UpdateProgress(const std::string& level, VelloxProgressState state, int score, int attempt) = 0;
  virtual void SendEvent(const VXACustomEvent& customEvent) = 0;
};

}  // namespace game::Vellox
