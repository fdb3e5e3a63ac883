/*
 * Sends each message to stderr, the log file and the listeners, all from Write, which Info,
 * Warning, Error and the Once variants lead to. One LogState, guarded by its mutex, holds the
 * settings, the listeners and the open file. The mutex is not recursive, so code that holds it
 * must not log or call another method that locks it.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  std::set<std::string> onceKeys;
  int nextToken = 1;
  LogLevel stderrLevel = LogLevel::Info;
  bool muted = false;
  std::FILE* file = nullptr;
  std::string filePath;
  size_t fileBytes = 0;
  size_t fileMaxBytes = 0;
  bool fileFull = false;
};

// Built on first use, so logging also works from other files' static initializers.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

// "2026-12-29 17:30:05" in UTC.
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// Called with the state's mutex held.
void WriteFileLine(LogState& s, LogLevel level, const std::string& text) {
  if (!s.file || s.fileFull) return;
  std::string line = Timestamp() + " [" + LevelName(level) + "] " + text + "\n";
  // With a cap of 100 and 90 bytes written, a 20-byte line would make 110, so the notice takes its
  // place and later lines are refused. The notice itself is not measured, so the file can end
  // slightly past the cap.
  if (s.fileBytes + line.size() > s.fileMaxBytes) {
    line = Timestamp() + " [log] this run's log reached its size cap; later messages go to stderr only\n";
    s.fileFull = true;
  }
  s.fileBytes += std::fwrite(line.data(), 1, line.size(), s.file);
  // Flushed at once: a crash or a kill must not lose the lines just before it.
  std::fflush(s.file);
}

// Warnings and errors share one key set: a key used by WarningOnce also silences ErrorOnce. The
// lock is released on return, before the caller logs.
bool FirstTime(const std::string& key) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.onceKeys.insert(key).second;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::vector<Listener> listeners;
  std::string text(message);
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.muted && level >= s.stderrLevel) {
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    WriteFileLine(s, level, text);
    // Because of this copy, a listener removed while a message is being delivered may still get
    // that one.
    for (auto& entry : s.listeners) listeners.push_back(entry.second);
  }
  // Called outside the lock so a listener may log again.
  for (auto& listener : listeners) listener(level, text);
}

void Log::WarningOnce(const std::string& key, std::string_view message) {
  if (FirstTime(key)) Warning(message);
}

void Log::ErrorOnce(const std::string& key, std::string_view message) {
  if (FirstTime(key)) Error(message);
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  int token = s.nextToken++;
  s.listeners.emplace_back(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::erase_if(s.listeners, [token](const auto& e) { return e.first == token; });
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().stderrLevel = level;
}

void Log::SetStderrMuted(bool muted) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().muted = muted;
}

bool Log::OpenFile(const std::string& path, size_t maxBytes, int keptRuns) {
  namespace fs = std::filesystem;
  // Closing first leaves s.file null, so the Error for a failed open below reaches only stderr and
  // the listeners.
  CloseFile();
  std::error_code ec;
  // path.<kept> is the oldest kept run; each older file moves one step back.
  fs::remove(path + "." + std::to_string(keptRuns), ec);
  // Oldest first, so no rename lands on a file still to be moved: with 3 kept runs, .2 becomes .3,
  // then .1 becomes .2. Failures go to ec and are ignored, as early runs lack some of these files.
  for (int n = keptRuns - 1; n >= 1; --n)
    fs::rename(path + "." + std::to_string(n), path + "." + std::to_string(n + 1), ec);
  if (keptRuns >= 1) fs::rename(path, path + ".1", ec);
  // The e asks for close-on-exec, so programs started by this process do not inherit the file.
  std::FILE* file = std::fopen(path.c_str(), "we");
  if (!file) {
    Error("log: cannot write the log file " + path);
    return false;
  }
  LogState& s = State();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file = file;
    s.filePath = path;
    s.fileBytes = 0;
    s.fileMaxBytes = maxBytes;
    s.fileFull = false;
  }
  return true;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath.clear();
}

std::string Log::FilePath() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().filePath;
}

}  // namespace engine
