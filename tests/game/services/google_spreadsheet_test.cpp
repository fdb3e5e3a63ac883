/*
 * Tests the spreadsheet cache format and the sheet component's choice between the network, its
 * cache file and a shipped copy. A typical test calls Make, then WriteCache if a cache should
 * exist, then Ask, and steps time until a callback fires. Time::SetRealtimeSource ties real-time
 * waits to stepped frames, so timeouts and retry gaps of several seconds pass quickly and can be
 * measured in unscaledTime. The loopback server decides how each action is answered, and the
 * captured log shows which path was taken.
 */
#include "game/services/google_spreadsheet.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "game/services/spreadsheet_cache.h"
#include "tests/support/loopback_http_server.h"

namespace game::Vellox {
namespace {

using testing_support::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;
namespace fs = std::filesystem;

// Builds a service reply around the given version, which is pasted in unescaped and so must not
// contain quotes. Without the date the text is still valid JSON, but the sheet does not accept it
// as data, which is how a later test makes downloads fail.
std::string DataReply(const std::string& version, bool withDate = true) {
  return R"({"sheets":{"shop":[1,2]},"version":")" + version + R"(","build":7)" +
         (withDate ? R"(,"buildDate":"2026-12-01T10:00:00Z")" : "") + "}";
}

TEST(SpreadsheetCacheTest, RoundTripAndMalformedFiles) {
  // The 300 extra characters push the length past 127, the most one 7-bit group can hold, so the
  // prefix needs a second byte.
  const std::string text = DataReply("3") + std::string(300, 'x');  // a length of two 7-bit groups
  std::string out, error;
  const std::string bytes = SpreadsheetCache::Encode(text);
  ASSERT_TRUE(SpreadsheetCache::Decode(bytes, out, error)) << error;
  EXPECT_EQ(out, text);
  // What an older, longer record left behind after the end record is ignored.
  ASSERT_TRUE(SpreadsheetCache::Decode(bytes + "leftover of an older record", out, error));
  EXPECT_EQ(out, text);

  std::string overLong = SpreadsheetCache::Encode("abc");
  overLong[22] = 0x7F;  // the length byte: 127 bytes claimed, 3 present
  // These five bytes decode to 4294967295: four groups of seven set bits, then four more from
  // 0x0F. Only one byte of text follows, so Decode must reject the length and not try to read or
  // reserve that much.
  std::string hugeLength = bytes.substr(0, 22) + std::string("\xFF\xFF\xFF\xFF\x0F", 5) + "x";
  std::string otherRecord = bytes;
  otherRecord[17] = 9;  // not a string record
  // Besides the altered records, the list holds an empty input, one cut off at 10 bytes and one
  // that lacks only its last byte.
  const std::string cases[] = {"", bytes.substr(0, 10), bytes.substr(0, bytes.size() - 1), overLong, hugeLength, otherRecord};
  for (const std::string& bad : cases) EXPECT_FALSE(SpreadsheetCache::Decode(bad, out, error)) << bad.size();
}

TEST(SpreadsheetCacheTest, DataNamesMustBePlainFileNames) {
  // A single dot inside a name is accepted, while two in a row are refused even in the middle, as
  // in a..b below.
  for (const char* ok : {"data", "shop-2027", "a_b.c"}) EXPECT_TRUE(GoogleSpreadsheet::IsPlainFileName(ok)) << ok;
  for (const char* bad : {"", "..", "../x", "a/b", "/etc/passwd", "a..b", "x y"})
    EXPECT_FALSE(GoogleSpreadsheet::IsPlainFileName(bad)) << bad;
}

class GoogleSpreadsheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.running());
    std::string pattern = (fs::temp_directory_path() / "sheet-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    engine::World::Get().Reset();
    engine::Platform::SetDataFolder((root / "data").string());
    engine::PreferenceStore::Main().DeleteAll();
    // Real-time waits follow the stepped frames.
    engine::Time::SetRealtimeSource([] { return static_cast<double>(engine::Time::unscaledTime); });
    logToken = engine::Log::AddListener([this](engine::LogLevel, const std::string& t) { log.push_back(t); });
    fs::create_directories(root / "resources");
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::net::HttpClient::Get().CancelAll();
    // The listener captures this fixture, so it must be removed before the log vector it writes to
    // is destroyed.
    engine::Log::RemoveListener(logToken);
    engine::Time::SetRealtimeSource(nullptr);
    engine::PreferenceStore::Main().DeleteAll();
    engine::Platform::SetDataFolder("");
    fs::remove_all(root);
  }

  // Leaves dataName at its default, data, which the tests count on in data.dat, in the log prefix
  // and in keys such as MustUpdatedata3. After a World reset it must be called again, because the
  // sheet pointer refers to an object of the old world.
  GoogleSpreadsheet* Make(bool checkOnStart = false) {
    auto* o = engine::GameObject::Create("Sheet");
    sheet = o->AddComponent<GoogleSpreadsheet>();
    sheet->webServiceUrl = server.Url("/sheet");
    sheet->SetPassword("secret pass");
    sheet->resourcesFolder = (root / "resources").string() + "/";
    sheet->checkDataOnStart = checkOnStart;
    sheet->printDebug = true;
    return sheet;
  }
  // Needs Make first, since the path and the key come from the sheet. A failed ASSERT returns from
  // this helper only, so the calling test would carry on without a usable cache.
  void WriteCache(const std::string& version) {
    std::string error;
    ASSERT_TRUE(SpreadsheetCache::WriteFile(sheet->CacheFilePath(), DataReply(version), error)) << error;
    // The application version is the one seen before, so the cache is kept.
    engine::PreferenceStore::Main().SetString("LastApplicationVersion" + sheet->dataName, engine::Platform::AppVersion());
  }
  void WriteFallback(const std::string& version) {
    std::ofstream(root / "resources" / "data.dat", std::ios::binary) << SpreadsheetCache::Encode(DataReply(version));
  }
  // Steps frames of 0.1 s (polling the network) until `done` or `seconds` of stepped time,
  // with a wall-clock guard.
  template <typename Pred>
  void StepUntil(Pred done, double seconds) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    for (double t = 0; t < seconds && !done() && std::chrono::steady_clock::now() < guard; t += 0.1) {
      // Give the loopback server a moment so a quick reply lands within one stepped frame.
      for (int i = 0; i < 20 && engine::net::HttpClient::Get().PendingCount() > 0; ++i) {
        engine::net::HttpClient::Get().Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(250));
      }
      engine::World::Get().RunFrame(0.1f);
    }
  }
  void Step(double seconds) {
    // The predicate is never true, so the full stepped time passes. Tests use this to show that
    // nothing more happens after an answer.
    StepUntil([] { return false; }, seconds);
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : log)
      if (l == "[GoogleSpreadsheets][data] " + text) return true;
    return false;
  }
  size_t Requests(const std::string& action) const {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.query.find("action=" + action) != std::string::npos;
    return n;
  }

  struct Calls {
    int data = 0, errors = 0, newVersions = 0;
    std::string version;
    // Stepped time of the latest callback, or -1 before any. Tests compare it with absolute
    // limits, which works because the clock starts again when the world is reset.
    double at = -1;
  };
  // The callbacks keep a reference to calls, so it must outlive any answer that can still arrive.
  void Ask(Calls& calls) {
    sheet->GetData(
        [&calls](const GoogleSpreadsheet::Data& d) {
          ++calls.data;
          calls.version = d.version;
          calls.at = engine::Time::unscaledTime;
        },
        [&calls] {
          ++calls.errors;
          calls.at = engine::Time::unscaledTime;
        });
  }

  LoopbackHttpServer server;
  fs::path root;
  GoogleSpreadsheet* sheet = nullptr;
  int logToken = 0;
  std::vector<std::string> log;
};

TEST_F(GoogleSpreadsheetTest, QueriesEscapeEveryValue) {
  Make();
  // The stored id contains an ampersand and an equals sign. Unescaped, it would add a second
  // action parameter to the query.
  engine::PreferenceStore::Main().SetString("GoogleSpreadsheetsUserId", "dev&action=GetData x");
  const std::string version = "1.2&b";
  EXPECT_EQ(sheet->RequestUrl("CheckVersion", &version),
            server.Url("/sheet") + "?pass=secret%20pass&device=dev%26action%3DGetData%20x&version=1.2%26b&action=CheckVersion");
  // A null version leaves the version parameter out altogether instead of sending it empty.
  EXPECT_EQ(sheet->RequestUrl("GetData", nullptr),
            server.Url("/sheet") + "?pass=secret%20pass&device=dev%26action%3DGetData%20x&action=GetData");
  // The password belongs in the request URL but must not appear in any log line.
  for (const auto& l : log) EXPECT_EQ(l.find("secret"), std::string::npos) << l;
}

TEST_F(GoogleSpreadsheetTest, NoDataAndNoNetworkTriesThreeTimesFiveSecondsApartThenFails) {
  Reply closed;
  closed.mode = Reply::Mode::CloseWithoutReply;
  server.Route("/sheet", closed);
  Make();
  Calls calls;
  Ask(calls);
  StepUntil([&] { return calls.errors > 0; }, 20);
  EXPECT_EQ(calls.errors, 1);
  EXPECT_EQ(calls.data, 0);
  EXPECT_EQ(Requests("GetData"), 3u);
  // Three tries have two gaps of 5 s between them, so the error comes at about 10 s; a further
  // wait after the last try would move it to 15 s.
  EXPECT_GE(calls.at, 10.0);
  EXPECT_LT(calls.at, 11.0);
  EXPECT_TRUE(Logged("unable to update invalid data"));
  EXPECT_FALSE(sheet->obtainingData);
}

TEST_F(GoogleSpreadsheetTest, CacheUpToDateIsDeliveredAndTheLaterTimeoutDoesNothing) {
  server.RouteWhenQueryHas("/sheet", "action=CheckVersion", 200, R"({"mustUpdate":false})");
  Make();
  WriteCache("3");
  Calls calls;
  Ask(calls);
  StepUntil([&] { return calls.data > 0; }, 3);
  EXPECT_EQ(calls.version, "3");
  EXPECT_LT(calls.at, 1.0);
  EXPECT_TRUE(Logged("data ok"));
  // Steps past the 4 s local timeout of the request answered above, which must neither deliver the
  // data again nor log a timeout.
  Step(6);
  EXPECT_EQ(calls.data, 1);
  EXPECT_FALSE(Logged("connection timed out (local)"));
  EXPECT_EQ(Requests("GetData"), 0u);
  // The default of -1 tells a stored 0 from a key that was never written. The key is made of
  // MustUpdate, the data name and the cached version.
  EXPECT_EQ(engine::PreferenceStore::Main().GetInt("MustUpdatedata3", -1), 0);
}

TEST_F(GoogleSpreadsheetTest, SlowServiceGivesTheCacheAfterFourSecondsThenAnnouncesTheNewVersion) {
  Reply held;
  // The check gets no reply until Release is called, so only the local timeout can answer the
  // caller in the meantime.
  held.mode = Reply::Mode::HoldThenSend;
  held.body = R"({"mustUpdate":true,"forceUpdate":false})";
  server.RouteWhenQueryHas("/sheet", "action=CheckVersion", held);
  server.RouteWhenQueryHas("/sheet", "action=GetData", 200, DataReply("4"));
  Make();
  WriteCache("3");
  Calls calls;
  sheet->onNewVersionEvent.Add([&calls](const GoogleSpreadsheet::Data& d) {
    ++calls.newVersions;
    // Overwrites the version that Ask recorded, so the check for version 3 has to come before
    // Release.
    calls.version = d.version;
  });
  Ask(calls);
  StepUntil([&] { return calls.data > 0; }, 6);
  EXPECT_EQ(calls.data, 1);
  EXPECT_EQ(calls.version, "3");
  EXPECT_GE(calls.at, 4.0);
  EXPECT_LT(calls.at, 4.5);
  EXPECT_TRUE(Logged("connection timed out (local)"));
  server.Release();
  StepUntil([&] { return calls.newVersions > 0; }, 3);
  EXPECT_EQ(calls.newVersions, 1);
  EXPECT_EQ(calls.version, "4");
  std::string text, error;
  // The caller was already served version 3, yet the late download must still replace the cache
  // file, byte for byte, for the next request.
  ASSERT_TRUE(SpreadsheetCache::ReadFile(sheet->CacheFilePath(), text, error));
  EXPECT_EQ(text, DataReply("4"));
}

// What the check says, and the download failing, against what the caller gets.
TEST_F(GoogleSpreadsheetTest, FailedDownloadsFallBackToTheCache) {
  // Each row gives the reply to the version check, the time limit for the answer and the log line
  // to look for, with an empty string meaning that none is checked. A forced update holds the
  // cache back until the 4 s timeout, hence 4.5, while the other rows deliver it within a second.
  struct Case {
    const char* check;
    double answeredBefore;
    const char* log;
  };
  const Case cases[] = {
      {R"({"mustUpdate":true,"forceUpdate":true})", 4.5, "connection timed out (local)"},
      {R"({"mustUpdate":true})", 1.0, ""},
      {"", 1.0, "unable to check data version. Trusting current data state."},
      {"not json", 1.0, "unable to check data version. Trusting current data state."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    server.ClearRoutes();
    server.RouteWhenQueryHas("/sheet", "action=CheckVersion", 200, c.check);
    // The reply has status 200 but no build date, so the download fails on its content and not on
    // the connection.
    server.RouteWhenQueryHas("/sheet", "action=GetData", 200, DataReply("4", /*withDate=*/false));
    engine::World::Get().Reset();
    log.clear();
    Make();
    WriteCache("3");
    Calls calls;
    Ask(calls);
    StepUntil([&] { return calls.data > 0; }, 5);
    EXPECT_EQ(calls.data, 1);
    EXPECT_EQ(calls.version, "3");
    EXPECT_LT(calls.at, c.answeredBefore);
    if (*c.log) {
      EXPECT_TRUE(Logged(c.log));
    }
    Step(12);  // every retry has failed by now: nobody is left to tell
    EXPECT_EQ(calls.errors, 0);
    EXPECT_EQ(calls.data, 1);
    EXPECT_FALSE(sheet->obtainingData);
  }
}

TEST_F(GoogleSpreadsheetTest, TransportErrorInTheCheckKeepsTheStoredAnswers) {
  Make();
  sheet->webServiceUrl = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusingPort()) + "/sheet";
  WriteCache("3");
  // Only the must-update answer is stored for version 3. The missing force answer reads as False,
  // so the cache is delivered at once while an update is still attempted.
  engine::PreferenceStore::Main().SetInt("MustUpdatedata3", 1);
  Calls calls;
  Ask(calls);
  StepUntil([&] { return calls.data > 0; }, 5);
  EXPECT_TRUE(Logged("checked offline version mustUpdate:True forceUpdate:False"));
  EXPECT_TRUE(Logged("trying to update data (not forced)"));
  EXPECT_EQ(calls.version, "3");
  EXPECT_LT(calls.at, 1.0);
}

TEST_F(GoogleSpreadsheetTest, ApplicationUpdateDropsTheCacheForTheShippedCopy) {
  server.RouteWhenQueryHas("/sheet", "action=CheckVersion", 200, "{}");
  Make();
  // The cache is newer than the shipped copy, so receiving version 2 can only mean that the cache
  // was dropped.
  WriteCache("3");
  WriteFallback("2");
  // Must follow WriteCache, which stores the current application version under this same key and
  // would hide the update.
  engine::PreferenceStore::Main().SetString("LastApplicationVersiondata", "0.0.1");
  Calls calls;
  Ask(calls);
  StepUntil([&] { return calls.data > 0; }, 3);
  EXPECT_EQ(calls.version, "2");
  EXPECT_FALSE(fs::exists(sheet->CacheFilePath()));
  EXPECT_EQ(engine::PreferenceStore::Main().GetString("LastApplicationVersiondata"), engine::Platform::AppVersion());
}

TEST_F(GoogleSpreadsheetTest, AStaleTimeoutCannotEndALaterRequest) {
  Reply held;
  held.mode = Reply::Mode::HoldThenSend;
  server.RouteWhenQueryHas("/sheet", "action=CheckVersion", 200, "{}");
  Make();
  WriteCache("3");
  Calls first, second;
  Ask(first);
  StepUntil([&] { return first.data > 0; }, 2);
  ASSERT_EQ(first.data, 1);
  // Puts the second request about 1 s after the first. The first timeout, due at 4 s, then falls
  // inside the second request, whose own timeout comes at about 5 s.
  Step(1);
  server.ClearRoutes();
  server.RouteWhenQueryHas("/sheet", "action=CheckVersion", held);
  const double secondAsked = engine::Time::unscaledTime;
  Ask(second);
  // The first request's timeout comes due about 3 s into the second one: it must not answer it.
  StepUntil([&] { return second.data > 0; }, 6);
  EXPECT_EQ(second.data, 1);
  // With the check held back, only the second request's own timeout may answer it. An answer after
  // about 3 s would have come from the first request's timer.
  EXPECT_GE(second.at - secondAsked, 4.0);
  server.Release();
}

}  // namespace
}  // namespace game::Vellox
