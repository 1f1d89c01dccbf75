// SPDX-License-Identifier: MIT
#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

StoreLock::Result StoreLock::acquire(const std::filesystem::path& directory) {
  if (held()) return Result::Acquired;
  const std::filesystem::path file = directory / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that this user may only read still takes a lock.
  if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error_ = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return Result::Failed;
  }
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int reason = errno;
    ::close(fd);
    if (reason == EWOULDBLOCK) return Result::HeldElsewhere;
    error_ = "cannot lock " + file.string() + ": " + std::strerror(reason);
    return reason == ENOLCK || reason == EOPNOTSUPP || reason == ENOSYS ? Result::Unsupported : Result::Failed;
  }
  fd_ = fd;
  error_.clear();
  return Result::Acquired;
}

void StoreLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor of the open file drops its lock
  fd_ = -1;
}

}  // namespace platform
