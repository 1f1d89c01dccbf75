// SPDX-License-Identifier: MIT
// The sim script parser on arbitrary text, its clicks checked against the game's shipped
// script vocabulary (content/layouts/controls.json of the checkout).
#include <cstdlib>
#include <string>
#include <utility>

#include "FuzzInput.h"
#include "app/SimScript.h"
#include "screens/ControlNames.h"

namespace {

// Read once: the vocabulary is the same for every input.
const deckguard::screens::ControlNames& shippedNames() {
  static const deckguard::screens::ControlNames names = [] {
    std::string error;
    auto loaded =
        deckguard::screens::ControlNames::load(deckguard::fuzz::contentFolder() / "layouts" / "controls.json", error);
    if (!loaded) std::abort();  // a broken checkout, not a finding
    return std::move(*loaded);
  }();
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)deckguard::app::parseScript(text, shippedNames(), error);
  return 0;
}
