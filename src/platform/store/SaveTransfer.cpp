// SPDX-License-Identifier: MIT
#include "platform/store/SaveTransfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <variant>

#include <fmt/format.h>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreLock.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A folder that is removed with everything in it when this goes out of scope.
class ScratchFolder {
 public:
  explicit ScratchFolder(fs::path path) : path_(std::move(path)) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    created_ = fs::create_directory(path_, ec);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool created() const { return created_; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  bool created_ = false;
};

void copyValues(const KeyValueStore& from, KeyValueStore& to) {
  // A named key rather than a structured binding: clang before 16 (the fuzz build) cannot
  // capture a binding in a lambda.
  for (const auto& entry : from.values()) {
    const auto& key = entry.first;
    std::visit(
        [&to, &key](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::int32_t>) to.SetInt(key, v);
          if constexpr (std::is_same_v<V, float>) to.SetFloat(key, v);
          if constexpr (std::is_same_v<V, bool>) to.SetBool(key, v);
          if constexpr (std::is_same_v<V, std::string>) to.SetString(key, v);
        },
        entry.second);
  }
}

// Makes a rename into `folder` durable.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path freeName(const fs::path& base) {
  for (int n = 1;; ++n) {
    fs::path candidate = base;
    candidate += fmt::format("-{}", n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

// Writes the values of `source` as a fresh store file at `target` (a path in an existing
// folder), atomically.
SaveTransferResult writeStoreFile(StoreFile& source, const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  ScratchFolder scratch(folder / fmt::format(".deckguard-export-{}", ::getpid()));
  if (!scratch.created()) return {false, fmt::format("cannot write into {}", folder.string())};
  {
    StoreFile copy(scratch.path());
    if (!copy.isDurable()) return {false, fmt::format("cannot write into {}: {}", folder.string(), copy.problem())};
    copyValues(source.progress(), copy.progress());
    copyValues(source.settings(), copy.settings());
    if (!copy.progress().Flush() || !copy.settings().Flush()) {
      return {false, fmt::format("cannot write into {}: {}", folder.string(), copy.unsavedReason())};
    }
  }  // closing the last connection folds the write-ahead log into the file
  std::error_code ec;
  fs::rename(scratch.path() / StoreFile::kFileName, target, ec);
  if (ec) return {false, fmt::format("cannot write {}: {}", target.string(), ec.message())};
  syncFolder(folder);
  return {true, {}};
}

}  // namespace

SaveTransferResult exportSave(const fs::path& saveFolder, const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(saveFolder / StoreFile::kFileName, ec)) {
    return {false, fmt::format("there is no save in {}", saveFolder.string())};
  }
  StoreFile save(saveFolder, StoreFile::Access::ReadOnly);
  if (!save.hasReadTheFile()) return {false, fmt::format("the save cannot be read: {}", save.problem())};
  SaveTransferResult written = writeStoreFile(save, file);
  if (!written.ok) return written;
  return {true, fmt::format("exported {} progress keys to {}", save.progress().values().size(), file.string())};
}

SaveTransferResult importSave(const fs::path& saveFolder, const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {false, fmt::format("{} is not a file", file.string())};
  fs::create_directories(saveFolder, ec);

  // Check a private copy, so that what is renamed into place is exactly what was checked.
  ScratchFolder scratch(saveFolder / fmt::format(".deckguard-import-{}", ::getpid()));
  if (!scratch.created()) return {false, fmt::format("cannot write into {}", saveFolder.string())};
  const fs::path checked = scratch.path() / StoreFile::kFileName;
  fs::copy_file(file, checked, ec);
  if (ec) return {false, fmt::format("cannot read {}: {}", file.string(), ec.message())};
  std::size_t keys = 0;
  {
    StoreFile candidate(scratch.path(), StoreFile::Access::ReadOnly);
    if (!candidate.hasReadTheFile() || !candidate.problem().empty()) {
      return {false, fmt::format("{} is not a Deckguard save: {}", file.string(), candidate.problem())};
    }
    keys = candidate.progress().values().size();
    if (keys == 0) return {false, fmt::format("{} is not a Deckguard save: it holds no progress", file.string())};
  }

  const fs::path live = saveFolder / StoreFile::kFileName;
  const bool hadSave = fs::exists(live, ec);
  // Fold the current save's write-ahead log into its file, so that the file alone is the save.
  if (hadSave) {
    StoreFile current(saveFolder);
    if (!current.isDurable()) return {false, fmt::format("the save folder is not writable: {}", current.problem())};
  }
  StoreLock lock;
  if (lock.acquire(saveFolder) == StoreLock::Result::HeldElsewhere) {
    return {false, "the game is running on this save folder; quit it first"};
  }
  fs::path kept;
  if (hadSave && fs::exists(live, ec)) {
    kept = freeName(saveFolder / "progress.db.before-import");
    // A second name for the current file: the folder never lacks a progress.db.
    fs::create_hard_link(live, kept, ec);
    if (ec) fs::copy_file(live, kept, ec);
    if (ec) return {false, fmt::format("cannot keep the current save aside: {}", ec.message())};
  }
  fs::rename(checked, live, ec);
  if (ec) return {false, fmt::format("cannot put the imported save in place: {}", ec.message())};
  syncFolder(saveFolder);
  return {true, kept.empty() ? fmt::format("imported {} progress keys", keys)
                             : fmt::format("imported {} progress keys; the previous save is kept as {}", keys,
                                           kept.filename().string())};
}

}  // namespace platform
