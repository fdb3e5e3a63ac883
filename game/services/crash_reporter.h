// Keeps the first unhandled exception of a run in "appexceptions.txt" in the data folder and
// posts it as a crash report at the next start. It stays switched off: nothing calls
// initExceptionHandling, and its first frame does nothing. Its endpoint and keys are settings
// ("crash_reporter_settings.json" in the assets), never written in code or logged.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace game {

class CrashReporter : public engine::Component {
 public:
  enum class LogType { Log, Warning, Error, Exception };

  void Start() override {}
  void OnDestroy() override;

  bool LoadSettings(const std::string& path);
  void initExceptionHandling();
  void HandleLog(const std::string& condition, const std::string& stackTrace, LogType type);

  static std::string CrashFilePath();
  // What is posted at most: a longer file is cut here (it is the start of a run that matters).
  static constexpr size_t kMaxReportBytes = 64 * 1024;

  bool messageSent = false;
  std::string endpoint;  // the paste service's posting address
  std::string devKey, userKey;

 private:
  void Post(std::string text);
  int logToken_ = 0;
};

}  // namespace game
