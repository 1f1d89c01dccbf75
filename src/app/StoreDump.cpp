// SPDX-License-Identifier: MIT
#include "app/StoreDump.h"

#include <fstream>

#include "platform/store/StoreFile.h"

namespace deckguard::app {

nlohmann::json storeToJson(const platform::KeyValueStore& store) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : store.values()) {
    nlohmann::json v;
    std::visit([&v](const auto& x) { v = x; }, value);
    out[key] = {{"type", platform::toString(platform::typeOf(value))}, {"value", v}};
  }
  return out;
}

bool dumpDurableStore(const std::string& dataDir, const std::string& outFile, std::string& error) {
  // A fresh open reads what the file holds, not what some run kept in memory.
  platform::StoreFile file(dataDir);
  std::ofstream out(outFile, std::ios::out | std::ios::trunc);
  if (!out) {
    error = "cannot write " + outFile;
    return false;
  }
  out << storeToJson(file.progress()).dump(2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace deckguard::app
