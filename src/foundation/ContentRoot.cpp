// SPDX-License-Identifier: MIT
#include "foundation/ContentRoot.h"

#include <cstdlib>

namespace deckguard {

std::filesystem::path contentRoot() {
  if (const char* env = std::getenv("DECKGUARD_CONTENT"); env != nullptr && *env != '\0') return env;
  return DECKGUARD_CONTENT_DIR;
}

}  // namespace deckguard
