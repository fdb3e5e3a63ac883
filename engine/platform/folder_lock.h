// One process per data folder: an advisory lock (flock) on a lock file in the folder, held
// until the process ends. The system drops it when the process dies, even by SIGKILL, so a
// crash never leaves the folder locked. Depends on engine/core (log).
#pragma once

#include <string>

namespace engine {

enum class FolderLockResult { Locked, InUse, Failed };

struct FolderLock {
  // The lock file's name inside the folder.
  static constexpr const char* kFileName = "getaway.lock";

  // Takes the lock on `folder` (created if missing) without waiting. InUse: another process
  // holds it. Failed: the lock file cannot be made (outError says why). Taking it again in
  // the same process gives Locked; taking another folder's lock releases the first.
  static FolderLockResult Acquire(const std::string& folder, std::string* outError);
  // Drops the lock (the process's exit does the same).
  static void Release();
};

}  // namespace engine
