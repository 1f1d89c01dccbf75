// SPDX-License-Identifier: MIT
// Mounts that only this test process sees: a tiny tmpfs to fill up, a folder made read-only
// with a read-only bind mount. The process first gets a mount namespace of its own (as
// root, or inside a user namespace of its own where the kernel allows one), so nothing
// mounted here is seen by any other process, and everything goes when the process ends.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::testing {

class ScratchMounts {
 public:
  ScratchMounts() = default;
  ~ScratchMounts() {
    for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }
  ScratchMounts(const ScratchMounts&) = delete;
  ScratchMounts& operator=(const ScratchMounts&) = delete;

  // False, with `why`, when this machine lets the process have no mounts of its own.
  bool enter(std::string& why) {
    if (entered_) return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        why = std::string("no mount namespace of its own: ") + std::strerror(errno);
        return false;
      }
      if (!writeFile("/proc/self/setgroups", "deny") ||
          !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
          !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        why = "cannot map the user into its own user namespace";
        return false;
      }
    }
    // Nothing mounted from here on travels back to the namespace this one was copied from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why = std::string("cannot make the mounts private: ") + std::strerror(errno);
      return false;
    }
    entered_ = true;
    return true;
  }

  // A tmpfs of `bytes` at the folder `at`.
  bool mountTmpfs(const std::filesystem::path& at, std::size_t bytes, std::string& why) {
    if (!enter(why)) return false;
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("deckguard-test", at.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return false;
    }
    mounted_.push_back(at);
    return true;
  }

  // Makes `folder` read-only for everyone, this process's root included.
  bool makeReadOnly(const std::filesystem::path& folder, std::string& why) {
    if (!enter(why)) return false;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why = std::string("cannot bind-mount the folder: ") + std::strerror(errno);
      return false;
    }
    mounted_.push_back(folder);
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      why = std::string("cannot make the bind mount read-only: ") + std::strerror(errno);
      return false;
    }
    return true;
  }

  // Undoes the last mount at `at`.
  void unmount(const std::filesystem::path& at) {
    for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) {
      if (*it != at) continue;
      ::umount2(at.c_str(), MNT_DETACH);
      mounted_.erase(std::next(it).base());
      return;
    }
  }

 private:
  static bool writeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
  }

  bool entered_ = false;
  std::vector<std::filesystem::path> mounted_;
};

}  // namespace platform::testing
