// SPDX-License-Identifier: MIT
// The save folder's lock: an exclusive flock on `progress.db.lock`, held while a StoreFile
// may write, so that a second copy of the game on the same folder learns that the folder is
// in use instead of writing over the first one's progress.
//
// The lock belongs to the open file description, so two StoreFiles of one process exclude
// each other like two processes do, and the kernel drops it when the process dies (a killed
// game never leaves a stale lock). The lock file itself stays in the folder; it holds nothing.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class StoreLock {
 public:
  static constexpr const char* kFileName = "progress.db.lock";

  enum class Result {
    Acquired,       // this object holds the lock (also when it already did)
    HeldElsewhere,  // another process or another StoreFile holds it
    Unsupported,    // the file system has no locks: nothing can be held, error() says why
    Failed,         // the lock file cannot be opened (read-only folder, no such folder, ...)
  };

  StoreLock() = default;
  ~StoreLock() { release(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Tries once, without waiting, to take the lock of the folder `directory`. On Failed and
  // Unsupported, error() says why.
  Result acquire(const std::filesystem::path& directory);
  void release();
  bool held() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace platform
