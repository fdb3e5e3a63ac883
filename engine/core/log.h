// Engine log: levels to stderr plus a subscribable event.
// Depends on nothing else in the engine.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct Log {
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Logs the message only the first time `key` is seen (per process).
  static void WarningOnce(const std::string& key, std::string_view message);
  static void ErrorOnce(const std::string& key, std::string_view message);

  // Listeners see every message; the returned token removes them again.
  static int AddListener(Listener listener);
  static void RemoveListener(int token);

  // Messages below this level are not written to stderr (listeners still see them).
  static void SetStderrLevel(LogLevel level);
  // Tests that expect errors mute stderr entirely.
  static void SetStderrMuted(bool muted);
};

// Builds a string from any streamable values: Str("pool ", name, " has ", n).
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace engine
