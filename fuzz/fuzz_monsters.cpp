// SPDX-License-Identifier: MIT
// The monster catalogue loader on arbitrary bytes.
#include <string>

#include "FuzzInput.h"
#include "battle/MonsterCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)deckguard::MonsterCatalog::load(deckguard::fuzz::writeInput("monsters.json", data, size), error);
  return 0;
}
