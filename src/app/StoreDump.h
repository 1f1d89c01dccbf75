// SPDX-License-Identifier: MIT
// `--dump-store`: the durable keys of a data folder, read back from disk, as
// {"key": {"type": "int", "value": 5}, ...}.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"

namespace deckguard::app {

nlohmann::json storeToJson(const platform::KeyValueStore& store);
bool dumpDurableStore(const std::string& dataDir, const std::string& outFile, std::string& error);

}  // namespace deckguard::app
