// SPDX-License-Identifier: MIT
// The time service's reply parser ("MM-DD-YYYY/HH:MM:SS") on arbitrary text.
#include <string_view>

#include "rewards/TimeAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)deckguard::TimeAnswer::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
