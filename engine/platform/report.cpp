/*
 * Holds one process-wide JSON summary and a list of callbacks that Finalize runs on it in the
 * order they were added.
 */
#include "engine/platform/report.h"

#include <functional>
#include <vector>

namespace engine {
namespace {
nlohmann::json& Root() {
  static nlohmann::json root = {{"runs", nlohmann::json::array()}};
  return root;
}
std::vector<std::function<void(nlohmann::json&)>>& Finalizers() {
  static std::vector<std::function<void(nlohmann::json&)>> list;
  return list;
}
}  // namespace

nlohmann::json& Report::Summary() { return Root(); }

void Report::AppendRun(const nlohmann::json& run) { Root()["runs"].push_back(run); }

// Adds to the list instead of replacing it; callbacks given earlier still run, until Reset drops
// them.
void Report::SetFinalizer(std::function<void(nlohmann::json&)> finalize) {
  Finalizers().push_back(std::move(finalize));
}

void Report::Finalize() {
  for (auto& f : Finalizers()) f(Root());
}

void Report::Reset() {
  Root() = {{"runs", nlohmann::json::array()}};
  Finalizers().clear();
}

}  // namespace engine
