// SPDX-License-Identifier: MIT
// Reading content files, for the game's loaders: the engine's one content reader
// (platform/content), under the names the game's code uses. A JSON file parsed with a clear
// error, and typed fields read with the place they came from, so that a broken file is
// reported by file, record and field and is never more than an error.
#pragma once

#include "platform/content/ContentFields.h"
#include "platform/content/ContentFile.h"

namespace deckguard::content {

using platform::content::ContentError;
using platform::content::Fields;
using platform::content::parseJson;
using platform::content::readJsonFile;

}  // namespace deckguard::content
