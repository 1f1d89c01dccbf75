// SPDX-License-Identifier: MIT
// The sim script parser on arbitrary text.
#include <string>

#include "app/SimScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)deckguard::app::parseScript(text, error);
  return 0;
}
