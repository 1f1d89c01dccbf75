// SPDX-License-Identifier: MIT
// Copying a save folder's store to and from a single file: `deckguard save export FILE` and
// `deckguard save import FILE`.
//
// An exported file is itself a store file (progress and settings tables, no write-ahead log
// beside it), written under a temporary name next to FILE and renamed into place, so FILE is
// either the old one or the whole new one.
//
// An import first checks that the file is a sound store of this game holding progress, and
// refuses anything else without touching the save folder. It then takes the folder's lock
// (refusing while the game runs on it), keeps the current save as
// progress.db.before-import-<n>, and renames the checked copy over progress.db: at every
// moment the folder holds either the old save or the imported one.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

struct SaveTransferResult {
  bool ok = false;
  std::string message;  // what was done, or why nothing was
};

SaveTransferResult exportSave(const std::filesystem::path& saveFolder, const std::filesystem::path& file);
SaveTransferResult importSave(const std::filesystem::path& saveFolder, const std::filesystem::path& file);

}  // namespace platform
