// SPDX-License-Identifier: MIT
#include "app/StoreDump.h"

#include <fstream>

#include "platform/store/StoreFile.h"

namespace deckguard::app {

// Builds one object per key. nlohmann's default object keeps its keys sorted, so the order of the
// dump does not depend on the order of the store.
nlohmann::json storeToJson(const platform::KeyValueStore& store) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : store.values()) {
    nlohmann::json v;
    // Assigns the held alternative itself, so a number stays a JSON number: 5, not "5".
    std::visit([&v](const auto& x) { v = x; }, value);
    out[key] = {{"type", platform::toString(platform::typeOf(value))}, {"value", v}};
  }
  return out;
}

std::string storeDumpText(const platform::KeyValueStore& store) {
  // The default error handler would throw on bytes that are not valid UTF-8.
  return storeToJson(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool dumpDurableStore(const std::string& dataDir, const std::string& outFile, std::string& error) {
  // A fresh open reads what the file holds, not what some run kept in memory.
  platform::StoreFile file(dataDir, platform::StoreFile::Access::ReadOnly);
  if (!file.hasReadTheFile()) {
    error = "cannot read the store in " + dataDir + ": " + file.problem();
    return false;
  }
  std::ofstream out(outFile, std::ios::out | std::ios::trunc);
  if (out) out << storeDumpText(file.progress()) << '\n';
  // Closing flushes the buffer, so a write error that shows only then, such as a full disk, is
  // seen by the test below. A failed open is caught there too.
  out.close();
  if (out.fail()) {
    error = "cannot write " + outFile;
    return false;
  }
  return true;
}

}  // namespace deckguard::app
