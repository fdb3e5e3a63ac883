// The program as a player starts it: flags, signals, missing display, data folder, assets,
// screenshots and the scripts around it. Each test runs the real binary in a folder of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path kBinary = GETAWAY_BINARY;
const fs::path kBuildDir = kBinary.parent_path();
const fs::path kSourceDir = fs::path(GETAWAY_TEST_FIXTURES).parent_path().parent_path();

struct Outcome {
  int exitCode = -1;  // -1 when ended by a signal
  int signal = 0;
  std::string out, err;
};

// Runs a program with changes to the environment (a value of nullopt removes the variable).
// `onStderr` sees the standard error gathered so far and may act on the running child once
// (it returns true when done).
Outcome RunProgram(const std::vector<std::string>& args,
                   const std::map<std::string, std::optional<std::string>>& env = {},
                   std::function<bool(pid_t, const std::string&)> onStderr = nullptr) {
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  Outcome result;
  bool acted = onStderr == nullptr;
  // A program that never ends is a failure here, not a test left hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool killed = false;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  int open = 2;
  while (open > 0) {
    if (!killed && std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      killed = true;
      ADD_FAILURE() << args[0] << " still ran after 60 s";
    }
    if (poll(fds, 2, 1000) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
      if (i == 1 && !acted) acted = onStderr(pid, result.err);
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "program-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "tmp");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The environment of a headless run whose temporary folder is this test's own.
  std::map<std::string, std::optional<std::string>> PrivateTemp() const { return {{"TMPDIR", (root_ / "tmp").string()}}; }
  bool TempIsEmpty() const { return fs::is_empty(root_ / "tmp"); }

  fs::path root_;
};

TEST_F(ProgramTest, VersionPrintsTheNameAndVersion) {
  Outcome r = RunProgram({kBinary.string(), "--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string("getaway (Getaway Run) ") + GETAWAY_APP_VERSION + "\n");
}

// SIGINT or SIGTERM ends a headless run as a finished one: summary, exit 0, temporary data gone.
TEST_F(ProgramTest, StopSignalEndsAHeadlessRunInOrder) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    Outcome r = RunProgram({kBinary.string(), "--headless", "--autopilot"}, PrivateTemp(),
                           [signal](pid_t pid, const std::string& err) {
                             if (!Contains(err, "running until stopped")) return false;
                             usleep(200 * 1000);  // let some frames run
                             kill(pid, signal);
                             return true;
                           });
    EXPECT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_GT(summary["frames"].get<int>(), 0);
    EXPECT_TRUE(TempIsEmpty());
  }
  // Asked twice, it stops at once, without a summary.
  Outcome r = RunProgram({kBinary.string(), "--headless"}, PrivateTemp(), [](pid_t pid, const std::string& err) {
    if (!Contains(err, "running until stopped")) return false;
    kill(pid, SIGINT);
    kill(pid, SIGTERM);
    return true;
  });
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
}

TEST_F(ProgramTest, WindowRunStoppedBySigtermSavesAndReports) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "window tests run under a display (scripts/test uses xvfb-run)";
  const fs::path data = root_ / "data", summary = root_ / "summary.json";
  Outcome r = RunProgram({kBinary.string(), "--data-dir", data.string(), "--summary", summary.string()}, {},
                         [](pid_t pid, const std::string& err) {
                           if (!Contains(err, "window: ")) return false;
                           usleep(300 * 1000);
                           kill(pid, SIGTERM);
                           return true;
                         });
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(summary));
  EXPECT_TRUE(fs::exists(data / "prefs.db"));
}

TEST_F(ProgramTest, NoDisplayAndNoHeadlessSaysWhatToDo) {
  Outcome r = RunProgram({kBinary.string(), "--frames", "1"},
                         {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Contains(r.err, "no display")) << r.err;
  EXPECT_TRUE(Contains(r.err, "--headless")) << r.err;
  EXPECT_TRUE(Contains(r.err, "xvfb-run")) << r.err;
}

TEST_F(ProgramTest, UnusableDataFolderIsToldAtStartAndFailsTheRun) {
  const fs::path file = root_ / "a-file";
  std::ofstream(file) << "not a folder";
  Outcome r = RunProgram({kBinary.string(), "--headless", "--frames", "5", "--data-dir", (file / "data").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Contains(r.err, "progress will NOT be saved")) << r.err;
  EXPECT_TRUE(Contains(r.err, "nothing could be saved")) << r.err;
  EXPECT_TRUE(nlohmann::json::parse(r.out, nullptr, false).is_object()) << "the summary is still written";
}

// A writable folder whose store cannot be opened is not called unwritable: the player is sent
// after the store (another program holding it, a newer version's save), not the folder.
TEST_F(ProgramTest, UnopenableStoreInAWritableFolderIsNamedAsSuch) {
  const fs::path data = root_ / "data";
  fs::create_directories(data / "prefs.db");  // a folder where the store should be
  Outcome r = RunProgram({kBinary.string(), "--headless", "--frames", "5", "--data-dir", data.string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(Contains(r.err, "saved progress in " + data.string())) << r.err;
  EXPECT_TRUE(Contains(r.err, "could not be opened")) << r.err;
  EXPECT_TRUE(Contains(r.err, "progress will NOT be saved")) << r.err;
  EXPECT_FALSE(Contains(r.err, "cannot be written")) << r.err;
}

// A copy of the program elsewhere finds assets beside it, in an installed layout, or where
// GETAWAY_ASSETS says; with none it names the folders it tried.
TEST_F(ProgramTest, AssetsAreFoundBesideTheProgramOrNamedWhenMissing) {
  const fs::path bin = root_ / "bin", program = bin / "getaway";
  fs::create_directories(bin);
  fs::copy_file(kBinary, program);
  const std::vector<std::string> run = {program.string(), "--headless", "--frames", "2"};

  Outcome missing = RunProgram(run, {{"GETAWAY_ASSETS", std::nullopt}});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(Contains(missing.err, (bin / "assets").string())) << missing.err;
  EXPECT_TRUE(Contains(missing.err, "GETAWAY_ASSETS")) << missing.err;

  Outcome wrong = RunProgram(run, {{"GETAWAY_ASSETS", (root_ / "nowhere").string()}});
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_TRUE(Contains(wrong.err, (root_ / "nowhere").string())) << wrong.err;

  const fs::path installed = root_ / "share" / "getaway-run" / "assets";
  fs::create_directories(installed.parent_path());
  fs::copy(kSourceDir / "assets", installed, fs::copy_options::recursive);
  Outcome found = RunProgram(run, {{"GETAWAY_ASSETS", std::nullopt}});
  EXPECT_EQ(found.exitCode, 0) << found.err;
  fs::rename(installed, root_ / "elsewhere");
  Outcome named = RunProgram(run, {{"GETAWAY_ASSETS", (root_ / "elsewhere").string()}});
  EXPECT_EQ(named.exitCode, 0) << named.err;
}

TEST_F(ProgramTest, ScreenshotIsTheLastFrameWhateverEndsTheRun) {
  ASSERT_NE(getenv("DISPLAY"), nullptr) << "window tests run under a display (scripts/test uses xvfb-run)";
  const std::vector<std::vector<std::string>> limits = {{"--seconds", "0.5"}, {"--frames", "3"}, {}};
  for (const auto& limit : limits) {
    const fs::path shot = root_ / "shot.png";
    fs::remove(shot);
    std::vector<std::string> args = {kBinary.string(), "--screenshot", shot.string(),
                                     "--data-dir", (root_ / "data").string()};
    args.insert(args.end(), limit.begin(), limit.end());
    Outcome r = RunProgram(args);
    SCOPED_TRACE(limit.empty() ? "no limit" : limit[0]);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(shot, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  }
  Outcome headless = RunProgram({kBinary.string(), "--headless", "--screenshot", (root_ / "h.png").string()});
  EXPECT_EQ(headless.exitCode, 2);
  EXPECT_TRUE(Contains(headless.err, "--screenshot needs a window")) << headless.err;
  EXPECT_FALSE(fs::exists(root_ / "h.png"));
}

// scripts/play --headless ... > out.json: only the summary reaches standard output.
TEST_F(ProgramTest, PlayScriptPrintsOnlyTheSummary) {
  Outcome r = RunProgram({(kSourceDir / "scripts/play").string(), "--headless", "--frames", "2"},
                         {{"GETAWAY_BUILD_DIR", kBuildDir.string()}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(nlohmann::json::parse(r.out, nullptr, false).is_object()) << r.out;
}

// scripts/setup with stand-ins for the system tools: every package reads as missing.
TEST_F(ProgramTest, SetupPassesTheFrontendThroughSudoOrSaysWhatToRun) {
  const fs::path tools = root_ / "tools", log = root_ / "apt.log";
  fs::create_directories(tools);
  auto script = [&](const std::string& name, const std::string& body) {
    const fs::path p = tools / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
  };
  for (const char* real : {"grep", "env", "cat"}) fs::create_symlink(fs::path("/usr/bin") / real, tools / real);
  script("dpkg-query", "exit 1");
  script("id", "echo 1000");
  script("apt-get", "echo \"apt-get $* DEBIAN_FRONTEND=$DEBIAN_FRONTEND\" >> " + log.string());
  const std::string setup = (kSourceDir / "scripts/setup").string();

  Outcome noSudo = RunProgram({"/bin/bash", setup}, {{"PATH", tools.string()}});
  EXPECT_NE(noSudo.exitCode, 0);
  EXPECT_TRUE(Contains(noSudo.err, "apt-get install")) << noSudo.err;
  EXPECT_FALSE(fs::exists(log));

  // Like the real one, this sudo starts the command with a cleared environment.
  script("sudo", "exec /usr/bin/env -i PATH=\"$PATH\" \"$@\"");
  Outcome withSudo = RunProgram({"/bin/bash", setup}, {{"PATH", tools.string()}});
  EXPECT_EQ(withSudo.exitCode, 0) << withSudo.err;
  std::ifstream in(log);
  std::string line;
  int installs = 0;
  while (std::getline(in, line)) {
    EXPECT_TRUE(Contains(line, "DEBIAN_FRONTEND=noninteractive")) << line;
    installs += Contains(line, "apt-get install") ? 1 : 0;
  }
  EXPECT_EQ(installs, 1);
}

}  // namespace
