// SPDX-License-Identifier: MIT
// The level loader on arbitrary bytes, checked against the game's own monster catalogue.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "battle/LevelData.h"
#include "battle/MonsterCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace deckguard;
  static const MonsterCatalog catalog = [] {
    std::string error;
    auto loaded = MonsterCatalog::load(fuzz::contentFolder() / "monsters.json", error);
    if (!loaded) std::abort();  // the checkout's own catalogue must load
    return std::move(*loaded);
  }();
  std::string error;
  (void)LevelData::loadLevel(fuzz::writeInput("level_01.json", data, size), catalog, error);
  return 0;
}
