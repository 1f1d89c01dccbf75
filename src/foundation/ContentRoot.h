// SPDX-License-Identifier: MIT
// Where the game's content/ folder is: $DECKGUARD_CONTENT when set; else, for an installed game,
// <prefix>/share/deckguard/content beside the binary's <prefix>/bin; else the source tree's
// content/ folder that the build was configured from.
#pragma once

#include <filesystem>

namespace deckguard {

std::filesystem::path contentRoot();

}  // namespace deckguard
