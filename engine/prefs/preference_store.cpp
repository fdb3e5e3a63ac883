// SQLite back end of PreferenceStore (see preference_store.h).
// File layout: one table prefs(key TEXT PRIMARY KEY, kind INTEGER, value), kind 0 = int,
// 1 = string; the header's application_id marks the file as ours, user_version is the
// schema version. Keys and values are always bound as parameters.
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <climits>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/player_notice.h"
#include "engine/platform/clock.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr int kApplicationId = 0x47525031;  // "GRP1"
// Opening accepts exactly this number. A greater one leaves the file untouched, but a smaller one
// counts as a wrong schema and gets the file moved aside, so raising it needs an upgrade step for
// saves already on disk.
constexpr int kSchemaVersion = 1;
// A save during play waits at most this long for another reader before it fails (and is retried
// at the next save); opening waits longer (OpenWait), since nothing can start without it.
constexpr int kSaveBusyTimeoutMs = 1000;
constexpr int kKindInt = 0;
constexpr int kKindString = 1;
// Files SQLite keeps beside the store; they go wherever the store goes.
constexpr const char* kSidecarSuffixes[] = {"-journal", "-wal", "-shm"};

// Finalizes on scope exit, so early returns leak nothing.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

// These codes mean the bytes are not a store we can read; anything else (locked, no
// permission, disk error) may pass, so the file must be left alone.
bool IsUnreadableCode(int rc) {
  // SQLite's extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
  // 0xFF is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Another connection holds the file; worth waiting for.
bool IsBusyCode(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Guards the wait settings, which all stores share. Open takes it while holding mutex_, so no code
// may take a store's mutex_ while holding this one.
std::mutex& WaitMutex() {
  static std::mutex mutex;
  return mutex;
}

PreferenceStore::OpenWait& CurrentWait() {
  static PreferenceStore::OpenWait wait;
  return wait;
}

// What the player reads on the home screen.
constexpr const char* kNoticeUnopened =
    "Your saved progress could not be loaded. Nothing you earn in this session will be saved; "
    "close any other copy of the game and start it again.";
constexpr const char* kNoticeNewer =
    "Your progress was saved by a newer version of the game. This version is older than the save, "
    "so it leaves the save as it is and keeps nothing of this session. Update the game to go on.";
constexpr const char* kNoticeMovedAside =
    "Your saved progress was damaged and could not be read. The damaged file was kept aside and a "
    "new save was started.";
constexpr const char* kNoticeSaveFailed =
    "Your progress could not be saved. The game keeps trying; the log file in the data folder says why.";

// The text is fetched before its length, so the length counts the UTF-8 form; SQL NULL becomes an
// empty string.
std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

// SQLITE_STATIC makes SQLite keep the pointer and no copy, so text must stay alive and unchanged
// until the statement has been stepped. Save binds strings held in dirty_ and entries_ under
// mutex_.
void BindString(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a statement that returns at most one integer (pragmas); -1 on no row.
int QueryInt(sqlite3* db, const char* sql, int& outRc) {
  // Failure shows in outRc, not in the result: -1 comes back for an empty result, with SQLITE_OK,
  // as well as for an error.
  Statement s(db, sql);
  outRc = s.stmt ? sqlite3_step(s.stmt) : sqlite3_errcode(db);
  if (outRc == SQLITE_ROW) {
    outRc = SQLITE_OK;
    return sqlite3_column_int(s.stmt, 0);
  }
  if (outRc == SQLITE_DONE) outRc = SQLITE_OK;
  return -1;
}

// Appends the UTC time to the second and, when that name is taken, a counter starting at 2, so a
// damaged file kept earlier is not overwritten.
std::string CorruptName(const std::string& filePath) {
  const CivilDate d = Clock::DateFromTicks(Clock::UtcNowTicks());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day,
                d.hour, d.minute, d.second);
  std::string name = filePath + ".corrupt-" + stamp;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = Str(filePath, ".corrupt-", stamp, "-", n);
  return name;
}

}  // namespace

// Only closes the file. Changes made since the last successful Save are dropped, so the owner must
// save before letting the store go.
PreferenceStore::~PreferenceStore() { CloseDatabase(); }

// --- lifecycle ---------------------------------------------------------------------------

bool PreferenceStore::Open(const std::string& filePath) {
  // Held for the whole call, pauses between tries included, so getters and setters on other
  // threads wait until opening has ended.
  std::lock_guard<std::mutex> lock(mutex_);
  CloseDatabase();
  path_.clear();
  // Set before the first step that can fail and cleared only on success, so each early return
  // leaves it in place. Save uses it to tell a store that failed to open from one never given a
  // file.
  failedPath_ = filePath;

  std::error_code ec;
  const fs::path parent = fs::path(filePath).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  if (ec) {
    Log::Error(Str("prefs: cannot create folder ", parent.string(), " for ", filePath, ": ",
                   ec.message(), "; keeping preferences in memory"));
    return false;
  }

  std::map<std::string, Value> loaded;
  std::string error;
  OpenFault fault = OpenFault::None;
  bool ok = OpenWithRetries(filePath, loaded, error, fault);
  // Only a file whose content cannot be read is replaced. A busy or newer file skips this branch,
  // since moving it could take away an intact save.
  if (!ok && fault == OpenFault::Unreadable) {
    if (!MoveAside(filePath, error)) {
      PlayerNotice::Post("prefs-unopened", kNoticeUnopened);
      return false;
    }
    PlayerNotice::Post("prefs-moved-aside", kNoticeMovedAside);
    loaded.clear();
    ok = OpenWithRetries(filePath, loaded, error, fault);
  }
  if (!ok) {
    // The file stays as it is: nothing of this session is written over it.
    Log::Error(Str("prefs: cannot open ", filePath, ": ", error,
                   "; keeping preferences in memory and saving nothing"));
    PlayerNotice::Post(fault == OpenFault::Newer ? "prefs-newer" : "prefs-unopened",
                       fault == OpenFault::Newer ? kNoticeNewer : kNoticeUnopened);
    return false;
  }

  // Changes not yet saved are newer than the file; keep them on top.
  if (wipeAll_) loaded.clear();
  // Example: the file holds a=5 and b=1, and before opening a was set to 8 and b deleted; loaded
  // ends as a=8 with no b. dirty_ is kept, so the next Save writes both changes to the file.
  for (const std::string& key : dirty_) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      loaded[key] = it->second;
    } else {
      loaded.erase(key);
    }
  }
  sqlite3_busy_timeout(db_, kSaveBusyTimeoutMs);
  entries_ = std::move(loaded);
  path_ = filePath;
  failedPath_.clear();
  return true;
}

bool PreferenceStore::OpenWithRetries(const std::string& filePath,
                                      std::map<std::string, Value>& outEntries,
                                      std::string& outError, OpenFault& outFault) {
  const OpenWait wait = [] {
    std::lock_guard<std::mutex> lock(WaitMutex());
    return CurrentWait();
  }();
  for (int attempt = 1;; ++attempt) {
    outEntries.clear();
    if (OpenDatabase(filePath, outEntries, outError, outFault)) return true;
    // With tries = 3 there are at most three attempts and two pauses; with 1 or less, a single
    // attempt. Each attempt may also wait inside SQLite for the busy timeout, so the two waits add
    // up.
    if (outFault != OpenFault::Busy || attempt >= wait.tries) return false;
    Log::Warning(Str("prefs: ", filePath, " is held by another process (", outError, "); try ",
                     attempt, " of ", wait.tries, ", waiting"));
    std::this_thread::sleep_for(std::chrono::milliseconds(wait.pauseMs));
  }
}

// Checks that the file is a readable store of this schema before it loads a row. On success db_
// stays open for Save; on failure it is closed and null, and outFault tells Open and
// OpenWithRetries whether to retry, move the file aside or give up.
bool PreferenceStore::OpenDatabase(const std::string& filePath,
                                   std::map<std::string, Value>& outEntries,
                                   std::string& outError, OpenFault& outFault) {
  outFault = OpenFault::None;
  int rc = sqlite3_open_v2(filePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  // The message is taken first because closing the handle discards it. A Statement in the
  // enclosing scope may still be alive at that point; sqlite3_close_v2 allows this and frees the
  // connection once the statement is finalized.
  auto fail = [&](int code, const std::string& what) {
    outError = what.empty() ? std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code))
                            : what;
    outFault = IsUnreadableCode(code) ? OpenFault::Unreadable
               : IsBusyCode(code)     ? OpenFault::Busy
                                      : OpenFault::Other;
    CloseDatabase();
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc, "");
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    sqlite3_busy_timeout(db_, CurrentWait().busyTimeoutMs);
  }

  // A rollback journal with synchronous=FULL: a returned commit is on disk, and the store
  // stays a single file that can be moved aside whole.
  rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr,
                    nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, "");
  {
    Statement check(db_, "PRAGMA quick_check");
    rc = check.stmt ? sqlite3_step(check.stmt) : sqlite3_errcode(db_);
    if (rc != SQLITE_ROW) return fail(rc, "");
    std::string verdict = ColumnString(check.stmt, 0);
    if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + verdict);
  }

  const int appId = QueryInt(db_, "PRAGMA application_id", rc);
  if (rc != SQLITE_OK) return fail(rc, "");
  const int version = QueryInt(db_, "PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return fail(rc, "");
  const int tables = QueryInt(db_, "SELECT count(*) FROM sqlite_master", rc);
  if (rc != SQLITE_OK) return fail(rc, "");

  // No tables and no foreign id means a new or still empty file. An id of 0 with tables present is
  // some other database and falls through to the schema check below.
  if (tables == 0 && (appId == 0 || appId == kApplicationId)) {
    // Table, id and version are committed together, so an interrupted creation leaves an empty
    // file that takes this branch again.
    const std::string create = Str(
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
        " value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=", kApplicationId, ";"
        "PRAGMA user_version=", kSchemaVersion, ";"
        "COMMIT;");
    rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "");
    return true;
  }

  if (appId == kApplicationId && version > kSchemaVersion) {
    // Moving it aside would look like lost progress to whoever goes back one version.
    fail(SQLITE_OK, Str("the store has schema version ", version, ", newer than this version of the game reads (",
                        kSchemaVersion, "): this version is older than the save; left it as it is"));
    // fail() has set Other, as SQLITE_OK is neither unreadable nor busy. Newer replaces it, so
    // Open leaves the file in place and picks the matching notice.
    outFault = OpenFault::Newer;
    return false;
  }
  if (appId != kApplicationId || version != kSchemaVersion) {
    return fail(SQLITE_FORMAT, Str("wrong schema (application id ", appId, ", version ",
                                   version, ")"));
  }
  Statement select(db_, "SELECT key, kind, value FROM prefs");
  if (!select.stmt) {
    rc = sqlite3_errcode(db_);
    // A missing table or column is a schema fault, not a passing condition.
    return fail(rc == SQLITE_ERROR ? SQLITE_FORMAT : rc, Str("wrong schema (",
                                                             sqlite3_errmsg(db_), ")"));
  }
  while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
    std::string key = ColumnString(select.stmt, 0);
    const int kind = sqlite3_column_int(select.stmt, 1);
    // The type is read before the value, because SQLite leaves a column's type undefined once a
    // conversion has taken place.
    const int type = sqlite3_column_type(select.stmt, 2);
    const sqlite3_int64 number = sqlite3_column_int64(select.stmt, 2);
    // Kind and stored type have to agree. An integer outside int, such as 2147483648, is skipped,
    // not cut down; the row stays in the file until its key is changed or everything is deleted.
    if (kind == kKindInt && type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
      outEntries[std::move(key)] = static_cast<int>(number);
    } else if (kind == kKindString && type == SQLITE_TEXT) {
      outEntries[std::move(key)] = ColumnString(select.stmt, 2);
    } else {
      Log::Warning(Str("prefs: skipping bad row '", key, "' (kind ", kind, ") in ", filePath));
    }
  }
  if (rc != SQLITE_DONE) return fail(rc, "");
  return true;
}

void PreferenceStore::CloseDatabase() {
  // sqlite3_close_v2 accepts a null handle and a handle whose open failed.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PreferenceStore::MoveAside(const std::string& filePath, const std::string& reason) {
  const std::string target = CorruptName(filePath);
  std::error_code ec;
  fs::rename(filePath, target, ec);
  if (ec) {
    Log::Error(Str("prefs: ", filePath, " is not a readable store (", reason,
                   ") and cannot be moved to ", target, ": ", ec.message(),
                   "; keeping preferences in memory"));
    return false;
  }
  // A stale journal left beside the new file would be played back into it.
  for (const char* suffix : kSidecarSuffixes) {
    // The suffix goes after the new name, so SQLite still finds the journal beside the file that
    // was moved.
    if (fs::exists(filePath + suffix, ec)) fs::rename(filePath + suffix, target + suffix, ec);
  }
  Log::Error(Str("prefs: ", filePath, " is not a readable store (", reason, "); moved it to ",
                 target, " and started fresh"));
  return true;
}

bool PreferenceStore::IsOpen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return db_ != nullptr;
}

std::string PreferenceStore::Path() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

bool PreferenceStore::Save() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!db_) {
    if (failedPath_.empty()) return true;  // in memory by design
    Log::ErrorOnce("prefs-unopened:" + failedPath_,
                   Str("prefs: not saved, ", failedPath_, " could not be opened"));
    return false;
  }
  if (dirty_.empty() && !wipeAll_) return true;

  // The error text is read before ROLLBACK, which would replace it. Autocommit is off only inside
  // a transaction, so nothing is rolled back when BEGIN itself failed. dirty_ and wipeAll_ keep
  // their content, and the next Save tries the same changes again.
  auto fail = [&](const char* step) {
    Log::Error(Str("prefs: saving ", dirty_.size(), " keys to ", path_, " failed at ", step,
                   ": ", sqlite3_errmsg(db_)));
    PlayerNotice::Post("prefs-save-failed", kNoticeSaveFailed);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };

  // IMMEDIATE takes the write lock at once, so another writer is met here, before a row is
  // touched.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("begin");
  }
  // The wipe comes before the writes: after DeleteAll and then SetInt, the table is emptied and
  // the new key inserted. The other order would delete the new value.
  if (wipeAll_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail("delete all");
  }
  {
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)");
    Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.stmt || !erase.stmt) return fail("prepare");
    for (const std::string& key : dirty_) {
      auto it = entries_.find(key);
      // A changed key that is missing from entries_ was deleted, so its row is removed.
      sqlite3_stmt* stmt = it == entries_.end() ? erase.stmt : upsert.stmt;
      // Both statements are reused from key to key, and SQLite refuses new bindings until a
      // stepped statement is reset.
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
      BindString(stmt, 1, key);
      if (it != entries_.end()) {
        if (const int* number = std::get_if<int>(&it->second)) {
          sqlite3_bind_int(stmt, 2, kKindInt);
          sqlite3_bind_int(stmt, 3, *number);
        } else {
          sqlite3_bind_int(stmt, 2, kKindString);
          BindString(stmt, 3, std::get<std::string>(it->second));
        }
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) return fail("write");
    }
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
  // Forgotten only once COMMIT has succeeded; clearing earlier would lose the changes if it
  // failed.
  dirty_.clear();
  wipeAll_ = false;
  return true;
}

// --- queries -----------------------------------------------------------------------------

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  // Values are not converted between kinds: GetInt on a key holding the string "12" gives the
  // default.
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.count(key) != 0;
}

// --- mutation ----------------------------------------------------------------------------

void PreferenceStore::Set(const std::string& key, Value value) {
  // Works before Open too: the change waits in memory and is laid over the file's content on
  // opening. Only Save writes it to disk.
  std::lock_guard<std::mutex> lock(mutex_);
  entries_[key] = std::move(value);
  dirty_.insert(key);
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.erase(key);
  // Marked even when absent: before Open the key may still be waiting in the file.
  dirty_.insert(key);
}

void PreferenceStore::DeleteAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.clear();
  // The wipe covers changes still pending; keys set after this call gather in dirty_ anew and
  // outlive it.
  dirty_.clear();
  wipeAll_ = true;
}

// --- the game's store --------------------------------------------------------------------

PreferenceStore& PreferenceStore::Main() {
  static PreferenceStore store;
  return store;
}

void PreferenceStore::OpenMain(const std::string& filePath) { Main().Open(filePath); }

// An open already under way keeps the tries and pause it copied at its start, but reads the busy
// timeout afresh at each attempt.
void PreferenceStore::SetOpenWait(const OpenWait& wait) {
  std::lock_guard<std::mutex> lock(WaitMutex());
  CurrentWait() = wait;
}

PreferenceStore::OpenWait PreferenceStore::DefaultOpenWait() { return OpenWait{}; }

}  // namespace engine
