// SPDX-License-Identifier: MIT
#include "foundation/ContentRoot.h"

#include <cstdlib>
#include <system_error>

namespace deckguard {

namespace {

// The content of an installed game, found from the running binary's path; empty when the
// binary does not sit in an installed prefix (a build tree).
std::filesystem::path installedContent() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::filesystem::path content = exe.parent_path().parent_path() / "share" / "deckguard" / "content";
  if (!std::filesystem::exists(content / "monsters.json", error)) return {};
  return content;
}

}  // namespace

std::filesystem::path contentRoot() {
  if (const char* env = std::getenv("DECKGUARD_CONTENT"); env != nullptr && *env != '\0') return env;
  // The binary does not move while it runs, so one look is enough.
  static const std::filesystem::path installed = installedContent();
  if (!installed.empty()) return installed;
  return DECKGUARD_CONTENT_DIR;
}

}  // namespace deckguard
