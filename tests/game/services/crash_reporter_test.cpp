/*
 * Runs the crash reporter in a temporary data folder against a loopback HTTP server. One test
 * drives HandleLog and reads the file it leaves behind. The other plants a report and calls
 * initExceptionHandling twice, first with a port that refuses connections and then with a live
 * server, to check the posted form and the moment the file goes away.
 */
#include "game/services/crash_reporter.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "tests/support/loopback_http_server.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "crash-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and root may be
    // taken from pattern only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    engine::World::Get().Reset();
    engine::Platform::SetDataFolder(root.string());
    reporter = engine::GameObject::Create("CrashReporter")->AddComponent<CrashReporter>();
    reporter->devKey = "0123456789abcdef0123456789abcdef";
    reporter->userKey = "fedcba9876543210fedcba9876543210";
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::net::HttpClient::Get().CancelAll();
    engine::Platform::SetDataFolder("");
    fs::remove_all(root);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WaitForPosts() {
    // The deadline turns a request that never finishes into failed expectations instead of a hung
    // test.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::net::HttpClient::Get().PendingCount() > 0 && std::chrono::steady_clock::now() < guard) {
      engine::net::HttpClient::Get().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  fs::path root;
  CrashReporter* reporter = nullptr;
};

TEST_F(CrashReporterTest, KeepsOnlyTheFirstExceptionOfARun) {
  reporter->HandleLog("just a warning", "", CrashReporter::LogType::Warning);
  EXPECT_FALSE(fs::exists(CrashReporter::CrashFilePath()));
  reporter->HandleLog("null reference", "at Car.Update()", CrashReporter::LogType::Exception);
  reporter->HandleLog("second", "at Other()", CrashReporter::LogType::Exception);
  // The file holds the type, the message and the stack of the first exception; the second neither
  // replaces it nor adds to it.
  EXPECT_EQ(Read(CrashReporter::CrashFilePath()), "Exception: null reference\nat Car.Update()");
}

TEST_F(CrashReporterTest, PostsAtTheNextStartAndDeletesOnlyAfterASuccessfulPost) {
  // The first line takes 16 bytes, so the file is 16 bytes over the cap. The temporary stream
  // closes at the end of the statement, which puts the bytes on disk before the reporter looks for
  // them.
  std::ofstream(CrashReporter::CrashFilePath()) << "Exception: boom\n" << std::string(CrashReporter::kMaxReportBytes, 'x');
  reporter->endpoint = "http://127.0.0.1:" + std::to_string(testing_support::LoopbackHttpServer::RefusingPort()) + "/api/api_post.php";
  reporter->initExceptionHandling();
  WaitForPosts();
  EXPECT_TRUE(fs::exists(CrashReporter::CrashFilePath())) << "a failed post keeps the report";

  testing_support::LoopbackHttpServer server;
  server.Route("/api/api_post.php", 200, "https://paste.example/abc");
  reporter->endpoint = server.Url("/api/api_post.php");
  reporter->initExceptionHandling();
  WaitForPosts();
  ASSERT_EQ(server.RequestCount(), 1u);
  const std::string body = server.Requests()[0].body;
  // Searching backwards from position 0 makes this a prefix test, so whatever follows the dash in
  // the paste name is left open.
  EXPECT_EQ(body.rfind("api_option=paste&api_dev_key=0123456789abcdef0123456789abcdef&api_paste_private=1&api_paste_name=Crash%20Report%20-%20", 0), 0u);
  EXPECT_NE(body.find("&api_paste_expire_date=1M&api_paste_code=Exception%3A%20boom%0Axxx"), std::string::npos);
  EXPECT_NE(body.find("&api_user_key=fedcba9876543210fedcba9876543210"), std::string::npos);
  // The report is capped: the head of the file, not all of it.
  EXPECT_LT(body.size(), CrashReporter::kMaxReportBytes + 1000);
  EXPECT_FALSE(fs::exists(CrashReporter::CrashFilePath()));
}

}  // namespace
}  // namespace game
