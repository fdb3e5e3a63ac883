// Engine log: levels to stderr, optionally to a log file, plus a subscribable event.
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

  // --- log file --------------------------------------------------------------------------
  // Starts a new log file at `path` for this run, keeping the previous runs' files as
  // path.1 .. path.<keptRuns> (older ones are deleted). Every message (any level, muted or
  // not) is written with its time and flushed; past `maxBytes` one line says the cap was
  // reached and the file takes no more. False (and stderr only) when it cannot be opened.
  static bool OpenFile(const std::string& path, size_t maxBytes = kFileMaxBytes, int keptRuns = kFileKeptRuns);
  static void CloseFile();
  static std::string FilePath();  // empty when no file is open

  static constexpr size_t kFileMaxBytes = 512 * 1024;
  static constexpr int kFileKeptRuns = 3;
};

// Builds a string from any streamable values: Str("pool ", name, " has ", n).
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace engine
