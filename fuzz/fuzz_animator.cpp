// SPDX-License-Identifier: MIT
// The animator controller loader on arbitrary bytes.
#include "FuzzInput.h"
#include "platform/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::AnimatorController::load(deckguard::fuzz::writeInput("fuzzed.json", data, size));
  return 0;
}
