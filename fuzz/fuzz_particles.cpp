// SPDX-License-Identifier: MIT
// The particle settings loader on arbitrary bytes.
#include "FuzzInput.h"
#include "platform/particles/ParticleSettingsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::ParticleSettingsLoader::loadFile(deckguard::fuzz::writeInput("fuzzed.json", data, size));
  return 0;
}
