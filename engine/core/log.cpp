#include "engine/core/log.h"

#include <cstdio>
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
};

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

}  // namespace engine
