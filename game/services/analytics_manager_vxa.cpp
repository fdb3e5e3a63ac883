/*
 * Hands progress reports and custom events to a list of analytics back ends built on demand. Awake
 * publishes the component in _current, and Start or the first event calls SetUp, which fills
 * analyticsObjects. If the settings cannot be loaded the list stays empty, so that event reaches
 * no back end and the next one tries again.
 */
#include "game/services/analytics_manager_vxa.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "game/services/analytics_firebase_analytics.h"
#include "game/services/vellox_tools_object.h"

namespace game::Vellox {

// Parameters keep the order they were added in. A repeated key throws before the append, so the
// event still holds its first value.
void VXACustomEvent::AddParameter(const std::string& key, Value value) {
  for (const auto& [k, v] : parameters)
    if (k == key) throw std::invalid_argument("analytics: the parameter " + key + " is there already");
  parameters.emplace_back(key, std::move(value));
}

std::string VXACustomEvent::Text(const Value& value) {
  struct {
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      char buf[32];
      // Fifteen significant digits hide binary rounding, so 0.1 gives "0.1" without a long tail. A
      // long result such as -1.23456789012345e-308 has 22 characters and fits the buffer.
      std::snprintf(buf, sizeof buf, "%.15g", d);
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
  } text;
  return std::visit(text, value);
}

std::vector<std::shared_ptr<IAnalyticsBase>> AnalyticsFactory::GetAnalyticsObject(const std::string&) {
  return {std::make_shared<AnalyticsFirebaseAnalytics>()};
}

AnalyticsManagerVXA* AnalyticsManagerVXA::Instance() {
  // The return relies on Awake having set _current by the time AddComponent comes back.
  if (!_current) engine::GameObject::Create("AnalyticsManagerVXA")->AddComponent<AnalyticsManagerVXA>();
  return _current;
}

void AnalyticsManagerVXA::Awake() {
  _current = this;
  initialized = true;
  engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsManagerVXA::Start() {
  if (analyticsObjects.empty()) SetUp();
}

void AnalyticsManagerVXA::OnDestroy() {
  // A later instance may have taken over _current in Awake; destroying the older one must not
  // clear it.
  if (_current == this) {
    _current = nullptr;
    initialized = false;
  }
}

void AnalyticsManagerVXA::SetUp() {
  if (!analyticsObjects.empty()) return;
  const auto settings = VelloxToolsObject::Load();
  if (!settings) {
    engine::Log::Error("Analytics: the SDK settings are missing; analytics is not set up (tried again on the next event)");
    return;
  }
  const std::string sdkName = settings->settings.value("analytics", std::string());
  analyticsObjects = AnalyticsFactory::GetAnalyticsObject(sdkName);
  for (const auto& backEnd : analyticsObjects) backEnd->SetUp();
}

void AnalyticsManagerVXA::UpdateProgress(const std::string& level, VelloxProgressState state, int score, int attempt) {
  SetUp();
  for (const auto& backEnd : analyticsObjects) backEnd->UpdateProgress(level, state, score, attempt);
}

void AnalyticsManagerVXA::SendEvent(const VXACustomEvent& customEvent) {
  SetUp();
  for (const auto& backEnd : analyticsObjects) backEnd->SendEvent(customEvent);
}

}  // namespace game::Vellox
