// Stand-in for the analytics SDK's remote configuration: the values come from
// "remote_config.json" (an object of keys) in the data folder when the player has one, else
// from the assets. Fetch and activate answer on a later frame on the main thread, as the real
// service does. Tests point it at their own file or make the fetch fail.
// Depends on engine/platform (folders, clock) and sdk/main_thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sdk {

enum class RemoteConfigFetchStatus { Success, Failure, Pending };

struct RemoteConfig {
  // `completed` is false when the fetch task did not finish (see SetFetchIncomplete).
  static void FetchAsync(double cacheExpirationSeconds, std::function<void(bool completed)> done);
  static RemoteConfigFetchStatus LastFetchStatus();
  static int64_t FetchTimeTicks();  // UTC ticks of the last successful fetch, 0 before
  static void ActivateAsync(std::function<void()> done);
  // The activated value: a string as it is, any other JSON value as its text, "" when missing.
  static std::string GetString(const std::string& key);

  // --- tests ------------------------------------------------------------------------------
  static void SetSourceFile(std::string path);  // "" restores the data folder, then the assets
  static void SetFetchFails(bool fails);
  static void SetFetchIncomplete(bool incomplete);
  static void Reset();
};

}  // namespace sdk
