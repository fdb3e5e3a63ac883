// Key/value store of 32-bit integers and strings for the player's saved progress.
// Changes live in memory until Save(), which writes them all in one SQLite transaction
// (rollback journal, synchronous=FULL: a commit that returned survives a crash or power cut).
// A file that is not a readable store is moved aside to "<file>.corrupt-<UTC timestamp>"
// and the store starts fresh. A store another process holds is waited for and retried; one
// written by a newer version is left untouched. Either way the store then works in memory
// and never writes over the file, and the player is told (PlayerNotice).
// Depends on engine/core (log, notices) and engine/platform (clock).
// SQLite is included only in the .cpp.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class PreferenceStore {
 public:
  PreferenceStore() = default;
  ~PreferenceStore();  // closes the file; does not save
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // --- lifecycle -------------------------------------------------------------------------
  // Opens (or creates) the store file, creating its folders. Unsaved changes made before
  // the call are kept and applied over the file's contents. On failure the store keeps
  // working in memory, the error is logged and false is returned.
  bool Open(const std::string& filePath);
  bool IsOpen() const;
  // The file in use; empty while the store works in memory only.
  std::string Path() const;

  // Writes every key changed or deleted since the last Save in one transaction.
  // In memory only (never opened): writes nothing and returns true. On failure logs an
  // error, keeps the changes pending for the next Save and returns false.
  bool Save();

  // --- queries ---------------------------------------------------------------------------
  // A key holds one type; asking for the other type gives the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // --- mutation (in memory until Save) ---------------------------------------------------
  void SetInt(const std::string& key, int value);  // replaces a string under the same key
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // How long Open waits for a store another process holds: each try waits up to
  // `busyTimeoutMs`, then `pauseMs` before the next, `tries` in all. Tests shorten it.
  struct OpenWait {
    int tries = 4;
    int busyTimeoutMs = 2000;
    int pauseMs = 500;
  };
  static void SetOpenWait(const OpenWait& wait);
  static OpenWait DefaultOpenWait();

  // --- the game's store ------------------------------------------------------------------
  // Process-wide store. Until OpenMain it works in memory only.
  static PreferenceStore& Main();
  static void OpenMain(const std::string& filePath);

 private:
  using Value = std::variant<int, std::string>;

  enum class OpenFault { None, Unreadable, Busy, Newer, Other };
  bool OpenDatabase(const std::string& filePath, std::map<std::string, Value>& outEntries,
                    std::string& outError, OpenFault& outFault);
  bool OpenWithRetries(const std::string& filePath, std::map<std::string, Value>& outEntries,
                       std::string& outError, OpenFault& outFault);
  void CloseDatabase();
  bool MoveAside(const std::string& filePath, const std::string& reason);
  void Set(const std::string& key, Value value);

  mutable std::mutex mutex_;
  std::map<std::string, Value> entries_;
  std::set<std::string> dirty_;  // changed or deleted since the last Save
  bool wipeAll_ = false;         // DeleteAll since the last Save: clear the table first
  sqlite3* db_ = nullptr;
  std::string path_;
  std::string failedPath_;  // last Open that failed, for the Save error
};

}  // namespace engine
