// The client of one remote data sheet. It answers from its cache file (or the copy shipped in
// the assets) at once when the service is slow or away, asks the service whether that copy is
// out of date, downloads a new one when told to, and announces a newer copy that arrives after
// the caller was answered. Every 60 s it checks again once 4 hours have passed.
// The service address, its password and the data name are settings ("spreadsheet_settings.json"
// in the assets); the address and password are never logged.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/net/http_client.h"

namespace game::Vellox {

class GoogleSpreadsheet : public engine::Component {
 public:
  struct Data {
    nlohmann::json sheets = nlohmann::json::object();
    std::string version;
    int build = 0;
    std::string buildDate;
  };
  using DataCallBack = std::function<void(const Data&)>;
  using DataErrorCallBack = std::function<void()>;
  using CheckVersionCallBack = std::function<void(bool mustUpdate, bool forceUpdate)>;
  using CheckVersionErrorCallBack = std::function<void()>;
  using DataEvent = engine::Event<const Data&>;

  // --- settings ------------------------------------------------------------------------
  std::string webServiceUrl;
  std::string dataName = "data";
  bool checkDataOnStart = true;
  float updatingDataTimeout = 4;
  int invalidDataRetries = 2;
  float delayBetweenRetries = 5;
  int recheckDataEachSeconds = 14400;  // the largest int switches the recheck loop off
  float recheckTickTime = 60;
  bool refreshTemporalDataOnApplicationUpdate = true;
  bool printDebug = false;
  bool overrideResourcesInEditorPlay = true;  // editor-time options, not read while playing
  bool alwaysUseOnlineData = false;
  DataEvent onNewVersionEvent;
  std::string resourcesFolder;  // where the shipped copies are; empty: the assets' folder

  bool obtainingData = false;

  // Reads the settings file; a missing or broken one logs an error and leaves the defaults
  // (no address: every request fails at once and the offline copy answers).
  bool LoadSettings(const std::string& path);
  void SetPassword(std::string password) { password_ = std::move(password); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void GetData(DataCallBack callBack, DataErrorCallBack errorCallBack);
  void CheckVersionData(const std::string& version, CheckVersionCallBack callBack, CheckVersionErrorCallBack errorCallBack);
  void GetOnlineData(DataCallBack callBack, DataErrorCallBack errorCallBack);
  std::string GetDeviceId() const;

  // --- helpers ------------------------------------------------------------------------
  bool SaveData(const std::string& text);
  void DeleteData();
  bool CheckIfOfflineCacheExist() const;
  std::string GetResourcesPath() const;  // the shipped copies' folder in the assets
  std::string CacheFilePath() const;
  std::string GetSpreadsheetIdUrl() const;

  // A data reply: an object with "sheets" (object), "version" (string), "build" (integer)
  // and "buildDate" (text); anything else is not data.
  static std::optional<Data> ParseData(const std::string& text);
  // The request address for an action ("CheckVersion" with a version, "GetData", ...). Every
  // value is percent-encoded. Never log it: it carries the password.
  std::string RequestUrl(const std::string& action, const std::string* version) const;
  static bool IsPlainFileName(const std::string& name);

 private:
  struct LocalTimeout {
    uint64_t request = 0;
    float elapsed = 0;
    bool fired = false;
  };

  void LogLine(engine::LogLevel level, const std::string& message) const;
  std::string Key(const std::string& prefix, const std::string& version = "") const;
  std::optional<Data> ReadOffline();
  void RunCheck(const std::string& version, CheckVersionCallBack callBack, CheckVersionErrorCallBack errorCallBack);
  void Download(uint64_t request, int retriesLeft, std::optional<Data> offline, bool forced);
  void Answer(uint64_t request, const Data& data, const std::string& message, bool isNewVersion);
  void Fail(uint64_t request, const std::string& message);
  engine::Routine RetryLater(uint64_t request, int retriesLeft, std::optional<Data> offline, bool forced);
  engine::Routine RecheckLoop();
  void Track(engine::net::HttpRequestId id);
  void Untrack(engine::net::HttpRequestId id);

  std::string password_;
  DataCallBack currentCallBack;
  DataErrorCallBack currentErrorCallBack;
  uint64_t request_ = 0;  // the GetData now under way (or the last one)
  std::optional<Data> offlineForTimeout_;
  std::vector<LocalTimeout> timeouts_;
  std::vector<engine::net::HttpRequestId> inFlight_;
};

}  // namespace game::Vellox
