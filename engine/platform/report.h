// Figures a run prints at exit (the headless summary). The program fills the frame and
// memory figures; the game adds its own (runs, balances) under its own keys.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct Report {
  // The summary object; keys set later replace earlier ones.
  static nlohmann::json& Summary();
  static void AppendRun(const nlohmann::json& run);  // adds to "runs"
  // Called just before the summary is written, so the game can store final values.
  static void SetFinalizer(std::function<void(nlohmann::json&)> finalize);
  static void Finalize();
  static void Reset();
};

}  // namespace engine
