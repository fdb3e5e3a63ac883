/*
 * Checks where the platform layer keeps its data, how it makes and keeps a device id, how its
 * temporary folder comes and goes, and its default screen and network values. Platform is static,
 * so its folder setting and cached id outlast a single call; the tests call SetDataFolder again to
 * drop the cache, and the fixture sets the folder once more at the end. File tests work under a
 * fresh directory per test.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied because setenv may invalidate what
  // getenv returned, while name is kept as a bare pointer and must outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "platform-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so pattern holds the real path
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    Platform::SetDataFolder("");
    fs::remove_all(root_);
  }
  std::string Dir(const std::string& name) const { return (root_ / name).string(); }

  fs::path root_;
};

// Reads up to the first white space, so a trailing newline is ignored; a missing file gives an
// empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  in >> text;
  return text;
}

// The expected order is the override, then XDG_DATA_HOME if it is an absolute path, then
// .local/share under HOME.
TEST_F(PlatformTest, DataFolderResolution) {
  const std::string xdg = Dir("xdg");
  const std::string home = Dir("home");
  struct Case {
    const char* name;
    std::string override, xdg, home, expected;
  } cases[] = {
      {"override wins", Dir("custom"), xdg, home, Dir("custom") + "/"},
      {"xdg", "", xdg, home, xdg + "/getaway-run/"},
      {"relative xdg ignored", "", "relative/dir", home, home + "/.local/share/getaway-run/"},
      {"no xdg", "", "", home, home + "/.local/share/getaway-run/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables stay set until the end of the pass, so they hold whether the path is resolved
    // in SetDataFolder or in DataFolder.
    ScopedEnv envXdg("XDG_DATA_HOME", c.xdg.empty() ? nullptr : c.xdg.c_str());
    ScopedEnv envHome("HOME", c.home.c_str());
    Platform::SetDataFolder(c.override);
    EXPECT_EQ(Platform::DataFolder(), c.expected);
    // The test creates none of these folders, so their existence shows that Platform does.
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST_F(PlatformTest, DeviceIdIsRandomAndKept) {
  const std::regex hex32("[0-9a-f]{32}");
  Platform::SetDataFolder(Dir("a"));
  const std::string id = Platform::DeviceId();
  EXPECT_TRUE(std::regex_match(id, hex32)) << id;
  EXPECT_EQ(Platform::DeviceId(), id);
  EXPECT_EQ(ReadFile(Dir("a/device-id")), id);

  // Setting the folder again forgets the cached id, as a restart would.
  Platform::SetDataFolder(Dir("a"));
  // With the cache dropped, the same id can come back only from the file.
  EXPECT_EQ(Platform::DeviceId(), id);

  Platform::SetDataFolder(Dir("b"));
  const std::string other = Platform::DeviceId();
  EXPECT_TRUE(std::regex_match(other, hex32)) << other;
  EXPECT_NE(other, id);

  // A damaged id file is replaced by a fresh, valid id.
  std::ofstream(Dir("b/device-id")) << "not-an-id";
  Log::SetStderrMuted(true);
  // Without this call the cached id would be returned and the damaged file not read.
  Platform::SetDataFolder(Dir("b"));
  const std::string replaced = Platform::DeviceId();
  Log::SetStderrMuted(false);
  EXPECT_TRUE(std::regex_match(replaced, hex32)) << replaced;
  EXPECT_EQ(ReadFile(Dir("b/device-id")), replaced);
}

TEST_F(PlatformTest, TemporaryFolderIsPerProcess) {
  const std::string temp = Platform::TemporaryFolder();
  EXPECT_TRUE(fs::is_directory(temp));
  EXPECT_EQ(Platform::TemporaryFolder(), temp);
  // parent_path counts a trailing slash as a step of its own, so the two calls climb one level if
  // temp ends in a slash and two if it does not.
  EXPECT_EQ(fs::path(temp).parent_path().parent_path(), fs::temp_directory_path());
  Platform::RemoveTemporaryFolder();
  EXPECT_FALSE(fs::exists(temp));
  const std::string next = Platform::TemporaryFolder();
  // Removing the folder also forgets its path, so the next call makes a new one under another
  // name.
  EXPECT_NE(next, temp);
  Platform::RemoveTemporaryFolder();
}

// These values hold with nothing configured. The camera tests build on the 1280 x 720 screen.
TEST_F(PlatformTest, Defaults) {
  EXPECT_EQ(Platform::ScreenWidth(), 1280);
  EXPECT_EQ(Platform::ScreenHeight(), 720);
  EXPECT_FLOAT_EQ(Platform::ScreenDpi(), 96.0f);
  EXPECT_TRUE(Platform::IsNetworkReachable());
  EXPECT_EQ(Platform::Kind(), PlatformKind::Desktop);
  EXPECT_FALSE(Platform::AppVersion().empty());
}

}  // namespace
}  // namespace engine
