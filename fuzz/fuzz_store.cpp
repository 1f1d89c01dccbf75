// SPDX-License-Identifier: MIT
// The store opener on an arbitrary progress.db: open it as the game does, read every key of
// both tables, then change one and flush, as the game does on its first change. Each input
// starts from a folder of its own so a file moved aside by one input never meets the next.
#include <filesystem>

#include "FuzzInput.h"
#include "platform/store/StoreFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path folder = deckguard::fuzz::processTempFolder() / "store";
  fs::remove_all(folder);
  fs::create_directories(folder);
  deckguard::fuzz::writeInput("store/progress.db", data, size);
  platform::StoreFile store(folder);
  std::size_t seen = 0;
  for (auto* table : {&store.progress(), &store.settings()})
    for (const auto& entry : table->values()) seen += entry.first.size();
  store.progress().SetInt("fuzz_seen", static_cast<int>(seen));
  (void)store.progress().Flush();
  return 0;
}
