// Desktop implementation of Platform (see platform.h). POSIX: mkdtemp, getpwuid.
#include "engine/platform/platform.h"

#include <sys/stat.h>

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kAppFolderName = "getaway-run";
constexpr const char* kDeviceIdFile = "device-id";
constexpr size_t kDeviceIdHexDigits = 32;
// A folder holding this file is taken for the game's assets.
constexpr const char* kAssetsMarkerFile = "catalogue.json";

// The mutex guards the strings; the atomics are read and written without it.
struct PlatformState {
  std::mutex mutex;
  std::string dataFolderOverride;
  std::string createdDataFolder;  // last data folder known to exist
  std::string tempFolder;
  std::string deviceIdFolder;  // folder the cached id was read from
  std::string deviceId;
  std::atomic<int> screenWidth{1280};
  std::atomic<int> screenHeight{720};
  std::atomic<float> screenDpi{96.0f};
  std::atomic<bool> networkReachable{true};
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

// An empty string stays empty, because it stands for "not set" here; a slash would turn it into
// the root folder.
std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// HOME counts only when absolute; otherwise the user's password database entry is used. Empty
// means neither gave a folder.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

// A folder that already exists is a success, since create_directories reports no error for it.
bool MakeFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Log::ErrorOnce("platform-mkdir:" + dir,
                   Str("platform: cannot create folder ", dir, ": ", ec.message()));
    return false;
  }
  return true;
}

// Exit handlers and static destructors run in reverse order of registration. The state is already
// constructed when this handler is registered, so it is still alive when the handler runs.
void RemoveTemporaryFolderAtExit() { Platform::RemoveTemporaryFolder(); }

// The caller must hold s.mutex, as for DataFolderLocked. The mutex is not recursive, so code
// holding it must call these functions and not the public ones that lock.
std::string TemporaryFolderLocked(PlatformState& s) {
  if (!s.tempFolder.empty()) return s.tempFolder;
  // The folder lives as long as the process, however it ends normally.
  static const bool removedAtExit = std::atexit(RemoveTemporaryFolderAtExit) == 0;
  (void)removedAtExit;
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "getaway-run-XXXXXX").string();
  // mkdtemp creates the folder and replaces the X characters in place, so pattern then holds the
  // real name.
  if (mkdtemp(pattern.data())) {
    s.tempFolder = WithSlash(pattern);
  } else {
    // mkdtemp failing means the temp dir is unusable; a pid-named folder is the best left.
    s.tempFolder = WithSlash((base / Str("getaway-run-", getpid())).string());
    Log::Error(Str("platform: mkdtemp in ", base.string(), " failed; using ", s.tempFolder));
    MakeFolder(s.tempFolder);
  }
  return s.tempFolder;
}

// The first that applies wins: the override, XDG_DATA_HOME, the home folder, then the temporary
// folder, whose contents are removed at normal exit.
std::string DataFolderLocked(PlatformState& s) {
  std::string dir = s.dataFolderOverride;
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && xdg[0] == '/') {
      dir = WithSlash(xdg) + kAppFolderName + "/";
    } else if (std::string home = HomeFolder(); !home.empty()) {
      dir = WithSlash(home) + ".local/share/" + kAppFolderName + "/";
    } else {
      dir = TemporaryFolderLocked(s) + "data/";
      Log::WarningOnce("platform-nohome",
                       Str("platform: no home folder; saving data in ", dir));
    }
  }
  // Creation is skipped while the path stays the same. After a failure createdDataFolder is left
  // alone, so the next call tries again; the path is returned either way, so it may name a folder
  // that does not exist.
  if (dir != s.createdDataFolder && MakeFolder(dir)) s.createdDataFolder = dir;
  return dir;
}

bool IsDeviceId(const std::string& text) {
  if (text.size() != kDeviceIdHexDigits) return false;
  // The cast is needed because isxdigit is undefined for negative char values.
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string MakeDeviceId() {
  std::random_device device;
  std::ostringstream out;
  out << std::hex;
  // Four 32-bit words of eight digits each give the 32 digits IsDeviceId requires. Writing digit
  // by digit from the top keeps leading zeros, which streaming the whole word would drop.
  for (int i = 0; i < 4; ++i) {
    uint32_t word = device();
    for (int shift = 28; shift >= 0; shift -= 4) out << ((word >> shift) & 0xF);
  }
  return out.str();
}

std::string ReadDeviceId(const std::string& file) {
  std::ifstream in(file);
  if (!in) return "";
  std::string text;
  in >> text;  // skips the surrounding whitespace an editor may add
  // Lowered to the form MakeDeviceId writes, so an id retyped in capitals is still the same id.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!IsDeviceId(text)) {
    Log::Warning(Str("platform: ", file, " does not hold a device id; making a new one"));
    return "";
  }
  return text;
}

void WriteDeviceId(const std::string& file, const std::string& id) {
  // Write then rename, so a crash never leaves half an id behind.
  const std::string temp = Str(file, ".tmp-", getpid());
  {
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
    // Flushing brings a write error, such as a full disk, into the stream state before it is
    // tested. The enclosing block then closes the file before the rename.
    out.flush();
    if (!out) {
      Log::Warning(Str("platform: cannot write ", temp, "; the device id lasts this run only"));
      return;
    }
  }
  std::error_code ec;
  // The temporary file sits in the same folder as the target, so the rename stays on one file
  // system and replaces an old file in one step.
  fs::rename(temp, file, ec);
  if (ec) {
    Log::Warning(Str("platform: cannot write ", file, ": ", ec.message(),
                     "; the device id lasts this run only"));
    fs::remove(temp, ec);
  }
}

}  // namespace

namespace {
PlatformKind g_kind = PlatformKind::Desktop;
}  // namespace

PlatformKind Platform::Kind() { return g_kind; }
void Platform::SetKindForTests(PlatformKind kind) { g_kind = kind; }

namespace {
std::atomic<bool> g_quitRequested{false};
}  // namespace

// Only raises a flag, which stays up until ClearQuitRequest; the code that runs the loop has to
// poll QuitRequested.
void Platform::RequestQuit() { g_quitRequested = true; }
namespace {
std::atomic<int> gTargetFrameRate{0};
}  // namespace

void Platform::SetTargetFrameRate(int fps) { gTargetFrameRate = fps; }
int Platform::TargetFrameRate() { return gTargetFrameRate; }

bool Platform::QuitRequested() { return g_quitRequested; }
void Platform::ClearQuitRequest() { g_quitRequested = false; }

std::string Platform::AppVersion() { return GETAWAY_APP_VERSION; }

int Platform::ScreenWidth() { return State().screenWidth; }
int Platform::ScreenHeight() { return State().screenHeight; }
float Platform::ScreenDpi() { return State().screenDpi; }

void Platform::SetScreen(int widthPx, int heightPx, float dpi) {
  State().screenWidth = widthPx;
  State().screenHeight = heightPx;
  State().screenDpi = dpi;
}

std::string Platform::DataFolder() {
  PlatformState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return DataFolderLocked(s);
}

// Unlike DataFolder there is no temporary fallback: an empty result means no cache folder could be
// found or made, and callers must handle it. No lock is taken, as no shared state is touched.
std::string Platform::CacheFolder() {
  std::string dir;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/')  // a relative value is to be ignored, as for the data folder
    dir = WithSlash(xdg) + kAppFolderName + "/";
  else if (std::string home = HomeFolder(); !home.empty())
    dir = WithSlash(home) + ".cache/" + kAppFolderName + "/";
  if (!dir.empty() && !MakeFolder(dir)) dir.clear();
  return dir;
}

// Hashes the size and modification time of the executable once per process, so a rebuilt program
// normally gets another value. 0 means the file could not be examined.
uint64_t Platform::ProgramIdentity() {
  static const uint64_t id = [] {
    // By the path the link names: a program run under a tool (valgrind) is then still itself,
    // where /proc/self/exe itself would be the tool's.
    std::error_code ec;
    const std::string program = fs::read_symlink("/proc/self/exe", ec).string();
    struct stat st {};
    // The link itself is tried only when the named path fails, for instance because the file was
    // deleted while running. If the first stat succeeds, the second is not called and st keeps its
    // result.
    if ((ec || stat(program.c_str(), &st) != 0) && stat("/proc/self/exe", &st) != 0) return uint64_t{0};
    const uint64_t parts[3] = {static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_mtim.tv_sec),
                               static_cast<uint64_t>(st.st_mtim.tv_nsec)};
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Feeds the 24 bytes in one at a time, lowest byte of each number first. The unsigned product
    // wraps modulo 2^64, as the hash intends.
    for (uint64_t part : parts)
      for (int i = 0; i < 8; ++i) h = (h ^ ((part >> (8 * i)) & 0xff)) * 1099511628211ull;
    return h;
  }();
  return id;
}

void Platform::SetDataFolder(const std::string& dir) {
  PlatformState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // An empty dir removes the override and brings back the default choice.
  s.dataFolderOverride = WithSlash(dir);
  // The cached id belongs to the former folder; the next DeviceId call reads or makes the one for
  // the new folder.
  s.deviceIdFolder.clear();
  s.deviceId.clear();
}

std::vector<std::string> Platform::AssetsFolderCandidates() {
  const char* env = std::getenv("GETAWAY_ASSETS");
  if (env && *env) return {WithSlash(env)};  // an explicit choice is the only one tried
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  // For a program at /opt/game/bin/run the candidates are /opt/game/bin/assets/,
  // /opt/game/share/getaway-run/assets/ and /opt/game/assets/, in that order.
  const fs::path dir = program.parent_path();
  // The build folder, an installed layout, then the test and tool programs one folder down.
  return {
      WithSlash((dir / "assets").string()),
      WithSlash((dir.parent_path() / "share" / kAppFolderName / "assets").string()),
      WithSlash((dir.parent_path() / "assets").string()),
  };
}

std::string Platform::AssetsFolder() {
  for (const std::string& dir : AssetsFolderCandidates()) {
    std::error_code ec;
    // The error_code overload does not throw, so a folder that is missing or unreadable is simply
    // passed over.
    if (fs::is_regular_file(dir + kAssetsMarkerFile, ec)) return dir;
  }
  return "";
}

std::string Platform::TemporaryFolder() {
  PlatformState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return TemporaryFolderLocked(s);
}

void Platform::RemoveTemporaryFolder() {
  PlatformState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Makes a second call harmless, such as the one at exit after an explicit removal.
  if (s.tempFolder.empty()) return;
  std::error_code ec;
  fs::remove_all(s.tempFolder, ec);
  if (ec) Log::Warning(Str("platform: cannot remove ", s.tempFolder, ": ", ec.message()));
  // Cleared even if the removal failed, so a later TemporaryFolder call makes a fresh folder.
  s.tempFolder.clear();
}

std::string Platform::DeviceId() {
  PlatformState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::string folder = DataFolderLocked(s);
  // The cache is tied to the folder, so a data folder that changes through the environment also
  // leads to a new read.
  if (!s.deviceId.empty() && s.deviceIdFolder == folder) return s.deviceId;
  const std::string file = folder + kDeviceIdFile;
  std::string id = ReadDeviceId(file);
  if (id.empty()) {
    id = MakeDeviceId();
    // A failed write is only logged; the id is still cached below, so it stays the same for this
    // run.
    WriteDeviceId(file, id);
  }
  s.deviceIdFolder = folder;
  s.deviceId = id;
  return id;
}

// Nothing is probed: this is the last value given to SetNetworkReachable, and true until then.
bool Platform::IsNetworkReachable() { return State().networkReachable; }

void Platform::SetNetworkReachable(bool reachable) { State().networkReachable = reachable; }

}  // namespace engine
