/*
 * Supplies a versioned data sheet from a local copy and refreshes it from a web service. GetData
 * reads the offline copy, asks the service whether that version must be updated and downloads a
 * new one if so; Answer or Fail then ends the request. request_ numbers the requests, so late
 * replies and timeouts can be told from the current one, and one pair of callbacks is shared by
 * whatever is under way. Replies, retries and Update all work on this state, and OnDestroy cancels
 * the open HTTP requests because their callbacks hold a bare this.
 */
#include "game/services/google_spreadsheet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/services/spreadsheet_cache.h"

namespace game::Vellox {

using engine::Log;
using engine::LogLevel;
using engine::Str;
using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;

namespace {

constexpr const char* kFolder = "GoogleSpreadSheets";
constexpr const char* kTestDeviceId = "AndroidTestDevice";
constexpr int64_t kUtcKindBit = int64_t{1} << 62;  // marks a stored time as UTC
constexpr size_t kMaxLoggedReply = 300;            // a broken reply is quoted only this far

std::string Bool(bool b) { return b ? "True" : "False"; }

engine::PreferenceStore& Store() { return engine::PreferenceStore::Main(); }

std::string Quote(const std::string& text) {
  return text.size() <= kMaxLoggedReply ? text : text.substr(0, kMaxLoggedReply) + "...";
}

// "LastCheck" is stored as the tick count with the UTC bit set, as a decimal string. An
// unreadable value counts as no check at all.
std::optional<int64_t> ReadCheckTicks(const std::string& text) {
  // The largest unsigned 64-bit number has 20 digits. A 20-digit text can still be too large;
  // stoull then throws, and the value counts as unreadable.
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  try {
    const unsigned long long raw = std::stoull(text);
    // Clears the two top bits, which hold the kind of time and not the ticks. A stored
    // 4611686018427388004 is 2^62 + 100 and gives back 100.
    return static_cast<int64_t>(raw & ~(uint64_t{3} << 62));
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

// The name becomes part of file paths, so separators and ".." must not get in: "items.v2" passes,
// "a/b" and "a..b" do not.
bool GoogleSpreadsheet::IsPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
  return name.find("..") == std::string::npos;
}

bool GoogleSpreadsheet::LoadSettings(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!in || j.is_discarded() || !j.is_object()) {
    Log::Error(Str("data sheet: the settings file ", path, " is missing or not valid JSON; no service address is set"));
    return false;
  }
  auto text = [&](const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
  };
  text("webServiceUrl", webServiceUrl);
  text("password", password_);
  // Starts from the current name, so a file without this entry keeps it. A refused name is logged,
  // but the other settings still apply and the result stays true.
  std::string name = dataName;
  text("dataName", name);
  if (IsPlainFileName(name)) {
    dataName = name;
  } else {
    Log::Error(Str("data sheet: the data name must be a plain file name; keeping \"", dataName, "\""));
  }
  if (j.contains("printDebug") && j["printDebug"].is_boolean()) printDebug = j["printDebug"].get<bool>();
  return true;
}

void GoogleSpreadsheet::LogLine(LogLevel level, const std::string& message) const {
  if (!printDebug) return;
  Log::Write(level, "[GoogleSpreadsheets][" + dataName + "] " + message);
}

// Including the data name keeps sheets with different names from sharing stored state. With the
// data name "items", prefix "MustUpdate" and version "7" give "MustUpdateitems7".
std::string GoogleSpreadsheet::Key(const std::string& prefix, const std::string& version) const {
  return prefix + dataName + version;
}

// A stored id wins over the platform's. Only the test id is stored here, so once the platform has
// returned an empty id, the test id stays in use for as long as that key exists.
std::string GoogleSpreadsheet::GetDeviceId() const {
  if (Store().HasKey("GoogleSpreadsheetsUserId")) return Store().GetString("GoogleSpreadsheetsUserId");
  std::string serial = engine::Platform::DeviceId();
  if (serial.empty()) {
    Store().SetString("GoogleSpreadsheetsUserId", kTestDeviceId);
    return kTestDeviceId;
  }
  return serial;
}

// A null version leaves the parameter out; a pointer to an empty string still sends it.
std::string GoogleSpreadsheet::RequestUrl(const std::string& action, const std::string* version) const {
  engine::net::QueryParams query{{"pass", password_}, {"device", GetDeviceId()}};
  if (version) query.emplace_back("version", *version);
  query.emplace_back("action", action);
  return engine::net::WithQuery(webServiceUrl, query);
}

std::string GoogleSpreadsheet::GetSpreadsheetIdUrl() const { return RequestUrl("GetSpreadsheetId", nullptr); }

std::string GoogleSpreadsheet::GetResourcesPath() const {
  return resourcesFolder.empty() ? engine::Platform::AssetsFolder() + kFolder + "/" : resourcesFolder;
}

std::string GoogleSpreadsheet::CacheFilePath() const {
  // Kept with the player's data, so it survives restarts (the per-run temporary folder does not).
  return engine::Platform::DataFolder() + "cache/" + kFolder + "/" + dataName + ".dat";
}

bool GoogleSpreadsheet::SaveData(const std::string& text) {
  std::string error;
  if (!SpreadsheetCache::WriteFile(CacheFilePath(), text, error)) {
    LogLine(LogLevel::Error, "failed to serialize. Reason: " + error);
    return false;
  }
  return true;
}

// Removes the downloaded copy and its ".meta" companion, but not the copy in the resources folder,
// which ReadOffline can then fall back to. The error_code overloads keep a missing file from
// throwing.
void GoogleSpreadsheet::DeleteData() {
  std::error_code ec;
  std::filesystem::remove(CacheFilePath(), ec);
  std::filesystem::remove(CacheFilePath() + ".meta", ec);
}

// Tests only that a file exists. ReadOffline can still come back empty if the content is
// unreadable.
bool GoogleSpreadsheet::CheckIfOfflineCacheExist() const {
  std::error_code ec;
  return std::filesystem::exists(CacheFilePath(), ec) || std::filesystem::exists(GetResourcesPath() + dataName + ".dat", ec);
}

std::optional<GoogleSpreadsheet::Data> GoogleSpreadsheet::ParseData(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  const auto sheets = j.find("sheets");
  const auto version = j.find("version");
  const auto build = j.find("build");
  const auto date = j.find("buildDate");
  // All four fields are required with the right type; one missing field makes the whole text
  // invalid, for downloads and offline files alike.
  if (sheets == j.end() || !sheets->is_object() || version == j.end() || !version->is_string() || build == j.end() ||
      !build->is_number_integer() || date == j.end() || !date->is_string())
    return std::nullopt;
  Data d;
  d.sheets = *sheets;
  d.version = version->get<std::string>();
  const auto b = build->get<int64_t>();
  // The range is checked before the value is narrowed to int: a build of 3000000000 is refused
  // instead of turning into another number.
  if (b < std::numeric_limits<int>::min() || b > std::numeric_limits<int>::max()) return std::nullopt;
  d.build = static_cast<int>(b);
  d.buildDate = date->get<std::string>();
  return d;
}

std::optional<GoogleSpreadsheet::Data> GoogleSpreadsheet::ReadOffline() {
  // The downloaded copy is tried before the one in the resources folder. A file that cannot be
  // read or parsed is logged and skipped, so a broken cache does not hide a good resource copy.
  for (const std::string& path : {CacheFilePath(), GetResourcesPath() + dataName + ".dat"}) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    std::string text, error;
    if (!SpreadsheetCache::ReadFile(path, text, error)) {
      LogLine(LogLevel::Error, "failed to deserialize. Reason: " + error);
      continue;
    }
    if (auto data = ParseData(text)) return data;
    LogLine(LogLevel::Error, "bad json format : " + Quote(text));
  }
  return std::nullopt;
}

// ---- lifecycle ----------------------------------------------------------------------------

void GoogleSpreadsheet::Start() {
  // The one line written whatever printDebug says.
  Log::Info("[GoogleSpreadsheets][" + dataName + "] Device id  : " + GetDeviceId());
  engine::DontDestroyOnLoad(gameObject());
  // Update walks this list while an answered caller may call GetData, which appends to it. An
  // append within the reserved room does not move the entries.
  timeouts_.reserve(4);
  if (checkDataOnStart) GetData(nullptr, nullptr);
  // The largest int stands for no periodic check.
  if (recheckDataEachSeconds != std::numeric_limits<int>::max()) StartRoutine(RecheckLoop());
}

void GoogleSpreadsheet::OnDestroy() {
  for (auto id : inFlight_) HttpClient::Get().Cancel(id);
  inFlight_.clear();
}

void GoogleSpreadsheet::Track(engine::net::HttpRequestId id) { inFlight_.push_back(id); }
void GoogleSpreadsheet::Untrack(engine::net::HttpRequestId id) { std::erase(inFlight_, id); }

void GoogleSpreadsheet::Update() {
  if (timeouts_.empty()) return;
  for (LocalTimeout& t : timeouts_) {
    if (t.fired) continue;
    // Unscaled time keeps the timeout running when game time is slowed or stopped.
    t.elapsed += engine::Time::unscaledDeltaTime;
    if (t.elapsed <= updatingDataTimeout) continue;
    t.fired = true;
    // A timeout belongs to its own request: one left over from an earlier request that has
    // long been answered must not end the request now under way.
    if (t.request == request_ && offlineForTimeout_) Answer(t.request, *offlineForTimeout_, "connection timed out (local)", false);
  }
  // Fired entries are removed after the loop, since erasing inside it would shift the elements
  // being walked.
  std::erase_if(timeouts_, [](const LocalTimeout& t) { return t.fired; });
}

engine::Routine GoogleSpreadsheet::RecheckLoop() {
  for (;;) {
    co_await engine::RealSeconds(recheckTickTime);
    const auto last = ReadCheckTicks(Store().GetString(Key("LastCheck")));
    const int64_t now = engine::Clock::UtcNowTicks();
    // LastCheck is kept in the preferences, so the interval runs on across restarts. With an
    // interval of 3600, a check 3599 seconds old waits for another tick and one 3600 seconds old
    // asks again. The call passes no callbacks, so it does not push out a caller who is already
    // waiting.
    if (!last || (now - *last) / engine::Clock::TicksPerSecond >= recheckDataEachSeconds) GetData(nullptr, nullptr);
  }
}

// ---- requests -----------------------------------------------------------------------------

void GoogleSpreadsheet::GetData(DataCallBack callBack, DataErrorCallBack errorCallBack) {
  if (obtainingData) {
    // A later caller takes the answer over; the earlier one is never answered.
    if (callBack || errorCallBack) {
      currentCallBack = std::move(callBack);
      currentErrorCallBack = std::move(errorCallBack);
    }
    return;
  }
  obtainingData = true;
  // The new number makes every earlier request outdated: its late replies can no longer end this
  // one or use its callbacks.
  const uint64_t request = ++request_;
  currentCallBack = std::move(callBack);
  currentErrorCallBack = std::move(errorCallBack);

  const std::string appVersion = engine::Platform::AppVersion();
  // After an application update the downloaded copy is dropped, so that it does not hide the data
  // in the resources folder.
  if (refreshTemporalDataOnApplicationUpdate && Store().GetString(Key("LastApplicationVersion")) != appVersion) {
    LogLine(LogLevel::Info,
            "using 'refresh temp data in application update' option. Application version change, removing temporal data.");
    DeleteData();
    Store().SetString(Key("LastApplicationVersion"), appVersion);
  }

  std::optional<Data> offline = ReadOffline();
  // Kept as a member because Update has to answer with it if the service is too slow.
  offlineForTimeout_ = offline;
  if (!offline) {
    LogLine(LogLevel::Warning, "There is no valid data version to check, downloading in force mode");
    // Without offline data there is nothing to fall back on, so the download is forced and
    // retried, and no local timeout is set.
    Download(request, invalidDataRetries, std::nullopt, true);
    return;
  }
  LogLine(LogLevel::Info, "checking if version " + offline->version + " is updated");
  // One timeout covers the check and the download after it. With a limit of 5 seconds, a check of
  // 3 and a download of 4, the caller gets the offline data just after second 5; the download goes
  // on, and at second 7 a changed version is announced through onNewVersionEvent.
  timeouts_.push_back({request, 0, false});
  CheckVersionData(
      offline->version,
      [this, request, offline](bool mustUpdate, bool forceUpdate) {
        // mustUpdate alone decides whether to download; forceUpdate without it has no effect.
        if (!mustUpdate) {
          Answer(request, *offline, "data ok", false);
          return;
        }
        LogLine(LogLevel::Warning, Str("trying to update data (", forceUpdate ? "forced" : "not forced", ")"));
        Download(request, invalidDataRetries, offline, forceUpdate);
      },
      [this, request, offline] { Answer(request, *offline, "unable to check data version. Trusting current data state.", false); });
}

void GoogleSpreadsheet::CheckVersionData(const std::string& version, CheckVersionCallBack callBack,
                                         CheckVersionErrorCallBack errorCallBack) {
  // Written before the request is sent, so a failed check also counts and the recheck loop waits a
  // full interval before the next one.
  Store().SetString(Key("LastCheck"), std::to_string(static_cast<uint64_t>(engine::Clock::UtcNowTicks()) | kUtcKindBit));
  RunCheck(version, std::move(callBack), std::move(errorCallBack));
}

void GoogleSpreadsheet::RunCheck(const std::string& version, CheckVersionCallBack callBack,
                                 CheckVersionErrorCallBack errorCallBack) {
  HttpRequest req;
  req.url = RequestUrl("CheckVersion", &version);
  // The callback needs the id that Send returns only after the callback has been built, so both
  // share this slot.
  auto id = std::make_shared<engine::net::HttpRequestId>(0);
  *id = HttpClient::Get().Send(std::move(req), [this, id, version, callBack, errorCallBack](const HttpResponse& r) {
    Untrack(*id);
    // The last online verdict for this version serves when the connection fails: a stored 1 for
    // MustUpdate still leads to a download attempt. An empty or malformed reply goes to the error
    // callback instead, which makes GetData trust its offline copy.
    bool must = Store().GetInt(Key("MustUpdate", version)) == 1;
    bool force = Store().GetInt(Key("ForceUpdate", version)) == 1;
    if (!r.ok) {
      LogLine(LogLevel::Error, "check online version connection error " + gameObject()->name() + " " + r.error);
      LogLine(LogLevel::Info, "checked offline version mustUpdate:" + Bool(must) + " forceUpdate:" + Bool(force));
    } else if (r.body.empty()) {
      LogLine(LogLevel::Info, "the check version response is empty");
      if (errorCallBack) errorCallBack();
      return;
    } else {
      nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
      if (j.is_discarded() || !j.is_object()) {
        LogLine(LogLevel::Info, "the check version json format is not correct : " + Quote(r.body));
        if (errorCallBack) errorCallBack();
        return;
      }
      // A missing or non-boolean field counts as false, so the text "true" in quotes does not ask
      // for an update.
      must = j.contains("mustUpdate") && j["mustUpdate"].is_boolean() && j["mustUpdate"].get<bool>();
      force = j.contains("forceUpdate") && j["forceUpdate"].is_boolean() && j["forceUpdate"].get<bool>();
      Store().SetInt(Key("MustUpdate", version), must ? 1 : 0);
      Store().SetInt(Key("ForceUpdate", version), force ? 1 : 0);
      LogLine(LogLevel::Info, "checked online version mustUpdate:" + Bool(must) + " forceUpdate:" + Bool(force));
    }
    if (callBack) callBack(must, force);
  });
  Track(*id);
}

void GoogleSpreadsheet::GetOnlineData(DataCallBack callBack, DataErrorCallBack errorCallBack) {
  // A request already under way keeps its number, so this download joins it and the first result
  // to arrive ends both. The callbacks are replaced in either case.
  if (!obtainingData) {
    obtainingData = true;
    ++request_;
  }
  currentCallBack = std::move(callBack);
  currentErrorCallBack = std::move(errorCallBack);
  // No retries, no offline copy and not forced: the first failure goes straight to Fail.
  Download(request_, 0, std::nullopt, false);
}

// Forced means that old data is not good enough: a failure is retried and finally reported as an
// error, even if an offline copy exists. Unforced, the first failure answers with that copy. With
// retriesLeft at 2, a forced download makes at most three attempts.
void GoogleSpreadsheet::Download(uint64_t request, int retriesLeft, std::optional<Data> offline, bool forced) {
  HttpRequest req;
  req.url = RequestUrl("GetData", nullptr);
  auto id = std::make_shared<engine::net::HttpRequestId>(0);
  *id = HttpClient::Get().Send(std::move(req), [this, id, request, retriesLeft, offline, forced](const HttpResponse& r) {
    Untrack(*id);
    std::optional<Data> fresh;
    if (!r.ok) {
      LogLine(LogLevel::Error, "Connection error : " + r.error);
    } else if (r.body.empty()) {
      LogLine(LogLevel::Error, "the data response is empty");
    } else if (!(fresh = ParseData(r.body))) {
      LogLine(LogLevel::Error, "the data json format is not correct : " + Quote(r.body));
    }
    if (fresh) {
      // The stored verdicts for this version are out of date once it has been downloaded; left in
      // place, they could ask for another update when a later check has no connection.
      Store().DeleteKey(Key("MustUpdate", fresh->version));
      Store().DeleteKey(Key("ForceUpdate", fresh->version));
      // The reply is stored as received, so ReadOffline later parses the same text. A failed save
      // does not hold back the answer.
      if (SaveData(r.body)) LogLine(LogLevel::Info, "saved data in Temporal folder");
      Answer(request, *fresh, "", !offline || offline->version != fresh->version);
      return;
    }
    if (forced) {
      if (retriesLeft < 1) Fail(request, "unable to update invalid data");
      else StartRoutine(RetryLater(request, retriesLeft - 1, offline, forced));
    } else if (offline) {
      Answer(request, *offline, "", false);
    } else {
      Fail(request, "");
    }
  });
  Track(*id);
}

// The offline data is taken by value, because the routine outlives the HTTP callback that started
// it.
engine::Routine GoogleSpreadsheet::RetryLater(uint64_t request, int retriesLeft, std::optional<Data> offline, bool forced) {
  co_await engine::RealSeconds(delayBetweenRetries);
  Download(request, retriesLeft, std::move(offline), forced);
}

void GoogleSpreadsheet::Answer(uint64_t request, const Data& data, const std::string& message, bool isNewVersion) {
  // Only the request under way may answer the caller or end the request; a late answer of an
  // earlier one can still announce a new version.
  // The request ends before the caller hears of it, so the caller may ask again at once.
  const bool current = request == request_;
  if (current) obtainingData = false;
  if (current && currentCallBack) {
    if (!message.empty()) LogLine(LogLevel::Info, message);
    // Moved out and cleared before the call, because the caller may start a new request inside it
    // and set new callbacks, which clearing afterwards would wipe out.
    DataCallBack callBack = std::move(currentCallBack);
    currentCallBack = nullptr;
    currentErrorCallBack = nullptr;
    callBack(data);
  } else if (isNewVersion) {
    // Reached when no caller took the data, as with the periodic recheck or after a timeout. A
    // caller who was just answered gets no event in addition.
    onNewVersionEvent.Raise(data);
  }
}

void GoogleSpreadsheet::Fail(uint64_t request, const std::string& message) {
  // A failure of an earlier request must not end the current one or reach its caller.
  if (request != request_) return;
  obtainingData = false;
  if (currentErrorCallBack) {
    if (!message.empty()) LogLine(LogLevel::Info, message);
    DataErrorCallBack errorCallBack = std::move(currentErrorCallBack);
    currentCallBack = nullptr;
    currentErrorCallBack = nullptr;
    errorCallBack();
  }
}

}  // namespace game::Vellox
