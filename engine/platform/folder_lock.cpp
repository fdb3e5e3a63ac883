#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

struct LockState {
  std::mutex mutex;
  int fd = -1;
  std::string path;
};

LockState& State() {
  static LockState state;
  return state;
}

void CloseLocked(LockState& s) {
  if (s.fd >= 0) ::close(s.fd);  // closing the only descriptor drops the flock
  s.fd = -1;
  s.path.clear();
}

}  // namespace

FolderLockResult FolderLock::Acquire(const std::string& folder, std::string* outError) {
  LockState& s = State();
  std::lock_guard<std::mutex> guard(s.mutex);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  if (s.fd >= 0 && s.path == path) return FolderLockResult::Locked;
  CloseLocked(s);
  // O_CLOEXEC: a program the game starts (a browser, a mail client) must not keep the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (outError) *outError = Str("cannot create ", path, ": ", std::strerror(errno));
    return FolderLockResult::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      if (outError) *outError = Str(path, " is held by another process");
      return FolderLockResult::InUse;
    }
    if (outError) *outError = Str("cannot lock ", path, ": ", std::strerror(err));
    return FolderLockResult::Failed;
  }
  // The holder's process id, for whoever looks at the folder; the lock is what counts.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) < 0) {
    // Not worth a message: the lock itself is held.
  }
  s.fd = fd;
  s.path = path;
  return FolderLockResult::Locked;
}

void FolderLock::Release() {
  LockState& s = State();
  std::lock_guard<std::mutex> guard(s.mutex);
  CloseLocked(s);
}

}  // namespace engine
