/*
 * Exercises the preference store against real SQLite files: values changed in memory reach the
 * file on Save, and a later store on the same path must read them back. Failures are provoked from
 * outside, by killing a child process, damaging the file, holding a lock or raising the file's
 * version. Two outcomes are kept apart: an unreadable file is moved aside and replaced, while a
 * locked or newer one is left untouched and the store refuses to save. Clock source, open wait,
 * player notices and the main store are static, so tests that change the first three set them
 * back.
 */
#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
// Only to write foreign SQLite files for the corrupt-file cases and to hold a lock.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/player_notice.h"
#include "engine/platform/clock.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace engine {
namespace {

// Records what is logged while alive; stderr is muted since the errors are expected.
class LogCapture {
 public:
  // The listener captures this, so the object must stay where it is until the destructor removes
  // the listener by its token.
  LogCapture() {
    Log::SetStderrMuted(true);
    token_ = Log::AddListener([this](LogLevel level, const std::string& text) {
      if (level == LogLevel::Error) errors.push_back(text);
    });
  }
  ~LogCapture() {
    Log::RemoveListener(token_);
    Log::SetStderrMuted(false);
  }
  std::vector<std::string> errors;

 private:
  int token_ = 0;
};

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The folders nested/dir do not exist yet, so Open has to create them along with the file.
    file_ = (root_ / "nested/dir/prefs.db").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  std::string file_;
};

// Binary mode and stream iterators keep every byte, zeros and line ends included, so two results
// can be compared as file contents. A missing file reads as empty.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper but not the
// test that called it.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Keys and values that would break a store pasting text into SQL.
const std::string kOddKeys[] = {
    "it's", "say \"hi\"", "x'); DROP TABLE prefs; --", "", "nul\0inside"s, "m\xC3\xBCnze %_*",
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopen) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.Path(), file_);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    // Values are built from the keys, so quotes, SQL text and the zero byte pass through both
    // columns. The key with the zero byte is a std::string literal of ten bytes; as a plain C
    // string it would end after "nul".
    for (const std::string& key : kOddKeys) store.SetString(key, key + "'; --");
    store.SetString("was int", "x");
    store.SetInt("was int", 5);  // replaced before the first save
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  for (const std::string& key : kOddKeys) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetString(key), key + "'; --");
  }
  EXPECT_EQ(store.GetInt("was int"), 5);
  // A key holds one value of one type: the later SetInt replaced the string, so reading it as a
  // string gives the default.
  EXPECT_EQ(store.GetString("was int", "def"), "def");
}

TEST_F(PreferenceStoreTest, TypeReplacementAndDeletesAreSaved) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("coins", 10);
    store.SetString("name", "Ann");
    store.SetInt("gone", 1);
    store.SetInt("also gone", 1);
    ASSERT_TRUE(store.Save());
    // The keys are already in the file with the other type, so this save has to replace stored
    // rows and not just add new ones.
    store.SetString("coins", "many");
    store.SetInt("name", 3);
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file_));
    // The defaults passed below are -1 and "def", so those values mean missing or of the other
    // type. Despite its name, "also gone" still exists here; it goes with DeleteAll further down.
    struct Case {
      const char* key;
      int intValue;
      std::string stringValue;
      bool has;
    } cases[] = {
        {"coins", -1, "many", true},
        {"name", 3, "def", true},
        {"gone", -1, "def", false},
        {"also gone", 1, "def", true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(store.GetInt(c.key, -1), c.intValue);
      EXPECT_EQ(store.GetString(c.key, "def"), c.stringValue);
      EXPECT_EQ(store.HasKey(c.key), c.has);
    }
    // Set after DeleteAll must still be written by the same save.
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("coins"));
    store.SetInt("fresh", 7);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_FALSE(store.HasKey("also gone"));
  EXPECT_EQ(store.GetInt("fresh"), 7);
}

TEST_F(PreferenceStoreTest, SavedValuesSurviveSigkillUnsavedDoNot) {
  {
    // The parent's copy of a value: the child must not need the parent's memory.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("before", 1);
    ASSERT_TRUE(store.Save());
  }
  // The first store is closed before the fork, because an SQLite connection must not be carried
  // into a child process.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    PreferenceStore store;
    // The child leaves through _exit, which skips the exit handlers and buffers it shares with the
    // test runner. The codes 1 to 3 tell the parent which step failed.
    if (!store.Open(file_)) _exit(1);
    store.SetInt("saved", 42);
    store.SetString("text", "kept");
    store.DeleteKey("before");
    if (!store.Save()) _exit(2);
    // Changes a saved value as well as adding a key, so the parent can tell that 42 was not
    // overwritten by the unsaved 99.
    store.SetInt("saved", 99);
    store.SetInt("unsaved", 1);
    // SIGKILL cannot be caught and runs no destructors, so nothing in the child gets a chance to
    // write the pending changes.
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  LogCapture log;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("saved"), 42);
  EXPECT_EQ(store.GetString("text"), "kept");
  EXPECT_FALSE(store.HasKey("before"));
  EXPECT_FALSE(store.HasKey("unsaved"));
  // A killed writer must not make the file look corrupt, which would be logged as an error.
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferenceStoreTest, UnreadableFilesAreMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"garbage", [](const std::string& f) { std::ofstream(f) << std::string(5000, 'Z'); }},
      {"truncated header",
       [](const std::string& f) {
         { PreferenceStore s; s.Open(f); s.SetInt("k", 1); s.Save(); }
         // The SQLite header is 100 bytes long, so 60 bytes leave it incomplete. The store sits in
         // its own block so that it is closed before the file is cut.
         fs::resize_file(f, 60);
       }},
      {"truncated pages",
       [](const std::string& f) {
         { PreferenceStore s; s.Open(f);
           // 500 entries spread over several pages, so half the file keeps an intact header but
           // lacks pages it refers to.
           for (int i = 0; i < 500; ++i) s.SetString("key" + std::to_string(i), "value");
           s.Save(); }
         fs::resize_file(f, fs::file_size(f) / 2);
       }},
      {"other table", [](const std::string& f) { RunSql(f, "CREATE TABLE scores(v);"); }},
      {"other columns",
       [](const std::string& f) {
         // A user_version of 1 keeps this case apart from a newer store, where 2 makes Open refuse
         // and leave the file in place.
         RunSql(f, "CREATE TABLE prefs(name, v); PRAGMA application_id=1196576817;"
                   "PRAGMA user_version=1;");
       }},
  };
  // A fixed clock names the moved file predictably.
  Clock::SetSource([] { return Clock::TicksFromDate(2021, 6, 5, 4, 3, 2); }, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(fs::path(file_).parent_path());
    c.make(file_);
    // Read before Open, which puts a fresh store at this path; the moved file must match these
    // bytes.
    const std::string bytes = ReadBytes(file_);
    const std::string moved = file_ + ".corrupt-20210605-040302";
    {
      LogCapture log;
      PreferenceStore store;
      EXPECT_TRUE(store.Open(file_));
      // ASSERT, since the next lines index the first error.
      ASSERT_EQ(log.errors.size(), 1u);
      EXPECT_NE(log.errors[0].find(file_), std::string::npos) << log.errors[0];
      EXPECT_NE(log.errors[0].find(moved), std::string::npos) << log.errors[0];
      EXPECT_EQ(ReadBytes(moved), bytes);
      // The "truncated header" case had saved this key, so finding it would mean that old data
      // leaked into the fresh store.
      EXPECT_FALSE(store.HasKey("k"));
      store.SetInt("k", 5);
      EXPECT_TRUE(store.Save());
      EXPECT_TRUE(log.errors.size() == 1u);
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_EQ(reopened.GetInt("k"), 5);
    // Removes the moved file too. The clock stands still, so the next case produces the same moved
    // name and would collide with it.
    fs::remove_all(root_ / "nested");
  }
  // The source is static, so without this later tests would still read the fixed time.
  Clock::ResetSource();
}

// SQLite treats a file of zero length as a valid empty database, so Open must not move it aside or
// log an error.
TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStoreNotCorrupt) {
  fs::create_directories(fs::path(file_).parent_path());
  std::ofstream(file_).close();
  LogCapture log;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file_));
  store.SetInt("k", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(log.errors.empty());
  // One directory entry means that no copy was moved aside and no journal was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file_).parent_path()), {}), 1);
}

TEST_F(PreferenceStoreTest, FailedSaveWritesNothingAndRetries) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file_));
  store.SetInt("a", 1);
  store.SetInt("b", 2);

  // A reader holding its shared lock makes the commit fail.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &reader), SQLITE_OK);
  // A plain BEGIN takes no lock in SQLite. The SELECT takes the shared one, and the open
  // transaction keeps it until COMMIT.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.errors.size(), 1u);
  }
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  {
    PreferenceStore other;
    ASSERT_TRUE(other.Open(file_));
    // Neither key may be there: the save is one transaction, so a failed commit leaves no
    // half-written set.
    EXPECT_FALSE(other.HasKey("a"));
    EXPECT_FALSE(other.HasKey("b"));
  }

  // Nothing is set again here, so success with both values shows that the failed save kept its
  // changes pending.
  ASSERT_TRUE(store.Save());
  PreferenceStore other;
  ASSERT_TRUE(other.Open(file_));
  EXPECT_EQ(other.GetInt("a"), 1);
  EXPECT_EQ(other.GetInt("b"), 2);
}

// Another process holding the store's write lock until the parent writes a byte to `release`
// (or for `holdMs` when it is >= 0). Returns once the lock is held.
class LockHolder {
 public:
  // A negative holdMs means holding until Release. The checks are EXPECT because gtest's ASSERT
  // macros cannot be used in a constructor.
  LockHolder(const std::string& file, int holdMs) : timed_(holdMs >= 0) {
    int ready[2], release[2];
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(pipe(release), 0);
    pid_ = fork();
    if (pid_ == 0) {
      sqlite3* db = nullptr;
      if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(1);
      // An exclusive transaction takes the lock at once, without waiting for a first write, so the
      // byte sent below proves that it is held.
      if (sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(2);
      char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(3);
      if (holdMs >= 0) {
        usleep(static_cast<useconds_t>(holdMs) * 1000);
      } else if (read(release[0], &byte, 1) < 0) {
        _exit(4);
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 instead of blocking for good.
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char byte = 0;
    EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the child could not lock the store";
    close(ready[0]);
  }
  ~LockHolder() { Release(); }
  void Release() {
    // Makes a second call harmless, as when a test calls Release and the destructor follows.
    if (pid_ <= 0) return;
    char byte = 1;
    // A timed holder reads nothing: a write to its closed pipe would raise SIGPIPE here.
    if (!timed_) {
      EXPECT_EQ(write(release_, &byte, 1), 1);
    }
    close(release_);
    int status = 0;
    // Waiting for the child's exit means that the lock is gone when Release returns.
    waitpid(pid_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    pid_ = -1;
  }

 private:
  bool timed_ = false;
  pid_t pid_ = -1;
  int release_ = -1;
};

// The store is closed on return, so callers can read the file's bytes or lock it without this
// connection in the way.
void WriteCoins(const std::string& file, int coins) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("Coin", coins);
  ASSERT_TRUE(store.Save());
}

// Notices are kept in one static list, so tests clear it first to avoid matching an older one.
bool HasNoticeWith(const std::string& words) {
  for (const std::string& n : PlayerNotice::All())
    if (n.find(words) != std::string::npos) return true;
  return false;
}

TEST_F(PreferenceStoreTest, StoreHeldAtStartIsWaitedFor) {
  WriteCoins(file_, 2208);
  PlayerNotice::Clear();
  // A second and a half is longer than one busy wait; the default wait rides it out.
  LockHolder holder(file_, 1500);
  PreferenceStore store;
  // The holder's constructor returns with the lock taken, so Open is sure to meet a locked file.
  // It must succeed once the 1.5 s are over, without telling the player.
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("Coin"), 2208);
  EXPECT_TRUE(PlayerNotice::All().empty());
}

TEST_F(PreferenceStoreTest, StoreHeldThroughoutIsNeverOverwrittenAndThePlayerIsTold) {
  WriteCoins(file_, 2208);
  const std::string bytes = ReadBytes(file_);
  PlayerNotice::Clear();
  // The wait is static, so the default is put back after the block, before the store is reopened.
  PreferenceStore::SetOpenWait({2, 100, 50});
  {
    LockHolder holder(file_, -1);
    LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file_));
    EXPECT_TRUE(HasNoticeWith("could not be loaded")) << ::testing::PrintToString(PlayerNotice::All());
    // The session plays on from nothing; its balance must not reach the file.
    store.SetInt("Coin", 15);
    EXPECT_FALSE(store.Save());
    holder.Release();
    // The lock is gone by now, yet Save must still fail: a store that could not load its file may
    // not write over it later, or 15 would replace 2208.
    EXPECT_FALSE(store.Save());
  }
  PreferenceStore::SetOpenWait(PreferenceStore::DefaultOpenWait());
  EXPECT_EQ(ReadBytes(file_), bytes);
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(file_));
  EXPECT_EQ(reopened.GetInt("Coin"), 2208);
  PlayerNotice::Clear();
}

TEST_F(PreferenceStoreTest, StoreOfANewerVersionIsLeftInPlace) {
  WriteCoins(file_, 2208);
  // Raises the version in a file that is otherwise valid, so the refusal below is due to the
  // version alone.
  RunSql(file_, "PRAGMA user_version=2;");
  const std::string bytes = ReadBytes(file_);
  PlayerNotice::Clear();
  {
    LogCapture log;
    PreferenceStore store;
    EXPECT_FALSE(store.Open(file_));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("older than the save"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(HasNoticeWith("older than the save"));
    store.SetInt("Coin", 0);
    EXPECT_FALSE(store.Save());
  }
  EXPECT_EQ(ReadBytes(file_), bytes);
  // Unlike a corrupt file, a newer one gets no moved copy beside it, so the directory still holds
  // a single entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file_).parent_path()), {}), 1);
  PlayerNotice::Clear();
}

TEST_F(PreferenceStoreTest, MainStoreIsMemoryOnlyUntilOpened) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("old", 1);
    store.SetInt("changed", 1);
    store.SetInt("deleted", 1);
    ASSERT_TRUE(store.Save());
  }
  // Main is one instance for the whole process, so the empty path checked below requires that
  // nothing opened it earlier in the run.
  PreferenceStore& main = PreferenceStore::Main();
  EXPECT_EQ(&main, &PreferenceStore::Main());
  {
    LogCapture log;
    main.SetInt("changed", 2);
    main.DeleteKey("deleted");
    // Without a file Save reports success and logs nothing, but the changes stay pending, as the
    // merge after OpenMain shows.
    EXPECT_TRUE(main.Save());
    EXPECT_TRUE(main.Path().empty());
    EXPECT_TRUE(log.errors.empty());
  }
  // Changes made before opening are still pending and win over the file.
  PreferenceStore::OpenMain(file_);
  EXPECT_EQ(main.Path(), file_);
  EXPECT_EQ(main.GetInt("old"), 1);
  EXPECT_EQ(main.GetInt("changed"), 2);
  // The file still has this key, so the pending deletion has to be remembered and not just applied
  // in memory.
  EXPECT_FALSE(main.HasKey("deleted"));
  ASSERT_TRUE(main.Save());

  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(file_));
  EXPECT_EQ(reopened.GetInt("changed"), 2);
  EXPECT_FALSE(reopened.HasKey("deleted"));
}

}  // namespace
}  // namespace engine
