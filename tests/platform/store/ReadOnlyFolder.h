// SPDX-License-Identifier: MIT
// Makes a folder read-only for this process and the processes it starts, and writable again
// when it goes: by mode bits for a user, by a read-only bind mount (ScratchMounts) for root,
// whom mode bits do not stop.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/store/ScratchMounts.h"

namespace platform::testing {

class ReadOnlyFolder {
 public:
  ReadOnlyFolder() = default;
  ~ReadOnlyFolder() { undo(); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // False, with `why`, when the folder cannot be made read-only here.
  bool apply(const std::filesystem::path& folder, std::string& why) {
    folder_ = folder;
    asRoot_ = ::geteuid() == 0;
    if (asRoot_) {
      if (!mounts_.makeReadOnly(folder, why)) return false;
    } else if (::chmod(folder.c_str(), 0555) != 0) {
      why = "cannot change the folder's mode";
      return false;
    }
    applied_ = true;
    const std::filesystem::path probe = folder / "probe";
    if (std::ofstream(probe)) {
      std::filesystem::remove(probe);
      why = "the folder is still writable";
      return false;
    }
    return true;
  }

  void undo() {
    if (!applied_) return;
    applied_ = false;
    if (asRoot_) {
      mounts_.unmount(folder_);
    } else {
      ::chmod(folder_.c_str(), 0755);
    }
  }

 private:
  ScratchMounts mounts_;
  std::filesystem::path folder_;
  bool asRoot_ = false;
  bool applied_ = false;
};

}  // namespace platform::testing
