// SPDX-License-Identifier: MIT
// `--dump-store`: the durable keys of a data folder, read back from disk, as
// {"key": {"type": "int", "value": 5}, ...}. Keys and texts hold whatever bytes were saved;
// bytes that are not valid UTF-8 are written as U+FFFD, so the dump is always valid JSON.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"

namespace deckguard::app {

nlohmann::json storeToJson(const platform::KeyValueStore& store);
// storeToJson as indented JSON text.
std::string storeDumpText(const platform::KeyValueStore& store);
// Writes the store of `dataDir`, opened to read only (nothing in the folder is created,
// changed or locked), to `outFile`. False (with `error`) when the store cannot be read or
// `outFile` cannot be written.
bool dumpDurableStore(const std::string& dataDir, const std::string& outFile, std::string& error);

}  // namespace deckguard::app
