/*
 * Writes an exception to a file in the data folder and posts that file on a later call of
 * initExceptionHandling. HandleLog does the writing; initExceptionHandling reads the file back and
 * hands it to Post, whose reply decides whether the file is deleted. LoadSettings has to run
 * before that, because Post takes the address and keys from the fields it fills.
 */
#include "game/services/crash_reporter.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "game/services/app_event_handler.h"

namespace game {

std::string CrashReporter::CrashFilePath() { return engine::Platform::DataFolder() + "appexceptions.txt"; }

bool CrashReporter::LoadSettings(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    engine::Log::Error("crash reporter: the settings file " + path + " is missing or not valid JSON");
    return false;
  }
  auto text = [&](const char* key, std::string& out) {
    // A missing or non-string entry keeps the field's current value, and loading still counts as a
    // success.
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
  };
  text("endpoint", endpoint);
  text("dev_key", devKey);
  text("user_key", userKey);
  return true;
}

void CrashReporter::OnDestroy() {
  // The listener captures this, so it must be removed before the component goes. A zero token
  // means that none is registered.
  if (logToken_) engine::Log::RemoveListener(logToken_);
  logToken_ = 0;
}

void CrashReporter::initExceptionHandling() {
  // A repeated call adds no second listener, but it does read and post the file again.
  if (!logToken_) {
    // The engine's log has no exception level of its own: only HandleLog callers that say
    // Exception write a report.
    logToken_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& text) {
      HandleLog(text, "", level == engine::LogLevel::Error     ? LogType::Error
                          : level == engine::LogLevel::Warning ? LogType::Warning
                                                               : LogType::Log);
    });
  }
  std::ifstream in(CrashFilePath(), std::ios::binary);
  if (!in) return;
  // The buffer starts at the full 65536 bytes and is then cut to what was read: a 300-byte file
  // gives a 300-byte text. A short read puts the stream in a failed state, yet gcount still holds
  // the right number.
  std::string text(kMaxReportBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.empty()) return;
  Post(std::move(text));
}

void CrashReporter::HandleLog(const std::string& condition, const std::string& stackTrace, LogType type) {
  if (type != LogType::Exception || messageSent) return;
  std::ofstream out(CrashFilePath(), std::ios::binary | std::ios::trunc);
  out << "Exception: " << condition << "\n" << stackTrace;
  // Set when the report is written, not when it is posted. Later exceptions then return above, so
  // the first report is not overwritten.
  messageSent = true;
}

void CrashReporter::Post(std::string text) {
  const AppEventHandlerData* data = AppEventHandlerData::Instance();
  engine::net::HttpRequest req;
  req.method = engine::net::HttpRequest::Method::PostForm;
  req.url = endpoint;
  req.form = {{"api_option", "paste"},
              {"api_dev_key", devKey},
              {"api_paste_private", "1"},
              {"api_paste_name", "Crash Report - " + data->gameNameAndroid + " v" + data->bundleVersionAndroid +
                                     " platform = Android"},
              {"api_paste_expire_date", "1M"},
              {"api_paste_code", std::move(text)},
              {"api_user_key", userKey}};
  engine::net::HttpClient::Get().Send(std::move(req), [](const engine::net::HttpResponse& r) {
    engine::Log::Info("crash reporter: " + (r.ok ? r.body.substr(0, 200) : r.error));
    // The report is dropped only once it was posted; a failed post keeps it for the next start.
    if (r.ok) {
      std::error_code ec;
      std::filesystem::remove(CrashFilePath(), ec);
    }
  });
}

}  // namespace game
