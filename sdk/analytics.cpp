/*
 * Keeps logged events and a few test settings in one static State that the Analytics functions
 * read and change directly; only the dependency check answers through the main-thread queue.
 */
#include "sdk/analytics.h"

#include <stdexcept>

#include "sdk/main_thread.h"

namespace sdk {

namespace {

struct State {
  std::string status = Analytics::kStatusAvailable;
  bool throwOnLog = false;
  bool appCreated = false;
  bool crashFatal = false;
  std::vector<AnalyticsEvent> events;
  int64_t count = 0;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Analytics::CreateApp() { S().appCreated = true; }

void Analytics::CheckAndFixDependenciesAsync(std::function<void(const std::string&)> done) {
  // Copied now, so a SetDependencyStatus after this call does not alter an answer already queued.
  const std::string status = S().status;
  MainThread::Post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void Analytics::SetCrashReportingFatal(bool fatal) { S().crashFatal = fatal; }

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Thrown before anything is recorded, so a failed event appears in neither Events nor
  // EventCount.
  if (S().throwOnLog) throw std::runtime_error("analytics: the event could not be logged");
  auto& events = S().events;
  // Event 1025 pushes out the first, leaving 1024 kept while the count goes on to 1025.
  if (events.size() >= kKeptEvents) events.erase(events.begin());
  events.push_back({name, parameters});
  ++S().count;
}

void Analytics::SetDependencyStatus(std::string status) { S().status = std::move(status); }
void Analytics::SetThrowOnLog(bool throws) { S().throwOnLog = throws; }
bool Analytics::AppCreated() { return S().appCreated; }
bool Analytics::CrashReportingFatal() { return S().crashFatal; }
const std::vector<AnalyticsEvent>& Analytics::Events() { return S().events; }
int64_t Analytics::EventCount() { return S().count; }
void Analytics::Reset() { S() = State{}; }

}  // namespace sdk
